#pragma once
// One block of a data chunk: a slice of at most 16,384 bytes deflated into a complete
// zlib stream, or stored raw when the stream would not fit in 16,384 bytes. Each codec
// keeps its zlib stream and resets it per block: the bytes equal those of a fresh
// deflateInit2 (window bits 15, memory level 8, default strategy) for every block.

#include <zlib.h>

namespace arquivo_bck {

// zlib level of a TCompressionLevel ordinal (fastest, none, default, max).
int NivelZlib(int nivelComponente);

class CompressorBloco
{
public:
    explicit CompressorBloco(int nivelZlib);
    ~CompressorBloco();
    CompressorBloco(const CompressorBloco &) = delete;
    CompressorBloco &operator=(const CompressorBloco &) = delete;

    static constexpr int kFalha = -0x7FFFFFFF - 1;
    // Compresses `tamanho` (1..16384) bytes into `saida` (16,384 bytes). Returns the
    // compressed length, -tamanho when the slice must be stored raw, or kFalha.
    int Comprimir(const char *dados, int tamanho, char *saida);

private:
    z_stream FStream{};
    bool FIniciado = false;
};

class DescompressorBloco
{
public:
    DescompressorBloco();
    ~DescompressorBloco();
    DescompressorBloco(const DescompressorBloco &) = delete;
    DescompressorBloco &operator=(const DescompressorBloco &) = delete;

    // Inflates one complete zlib stream into `saida` (16,384 bytes). Returns the bytes
    // produced, or -1 when the data is not one complete stream that fits.
    int Descomprimir(const char *dados, int tamanho, char *saida);

private:
    z_stream FStream{};
    bool FIniciado = false;
};

} // namespace arquivo_bck
