#pragma once
// Layout constants of the archive container and the texts of its error codes.

#include <QString>
#include <cstdint>

namespace arquivo_bck {

// Largest slice of a file held by one block, compressed or raw.
inline constexpr int kTamanhoBloco = 16384;
// "EC2" and a zero byte open every data chunk.
inline constexpr char kMarcaChunk[4] = {'E', 'C', '2', '\0'};
// The name of the entry that carries the list of stored files.
inline constexpr const char *kNomeListaArquivos = "FILE:LIST";
// A continuation entry "NEXT:DISK" + three digits sends the reader to the next volume.
inline constexpr const char *kPrefixoProximoDisco = "NEXT:DISK";
// Target / source name that stands for the caller's stream.
inline constexpr const char *kNomeStream = ":STREAM";

// Version stamps, the last four bytes of a container (none for 5.10).
inline constexpr int32_t kCarimbo511 = 0x00005B00;
inline constexpr int32_t kCarimbo512 = 0x050C0000;
inline constexpr int32_t kCarimbo513 = 0x050D0000;

// Titles and names are never this long in a sound container; the cap keeps a damaged
// length field from sizing an allocation.
inline constexpr int32_t kTamanhoMaximoNome = 32 * 1024;
// The file list is decoded into memory; cap it so a hostile chunk cannot balloon.
inline constexpr int64_t kTamanhoMaximoLista = 64LL * 1024 * 1024;

enum CodigoErro : int32_t {
    erroLeitura = 1,
    erroSobrescrita = 2,
    erroLeituraTitulo = 3,
    erroEscrita = 4,
    erroTipoInvalido = 5,
    erroCompressao = 6,
    erroArquivoTemporario = 7,
};

QString TextoErro(int32_t codigo);

inline const QString TextoFalhaLeitura() { return QStringLiteral("Falha ao ler o arquivo."); }
inline const QString TextoTipoInvalido() { return QStringLiteral("Tipo de arquivo inválido."); }

} // namespace arquivo_bck
