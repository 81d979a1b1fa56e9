/*
 * Reads and writes the container's fixed-width integers lowest byte first, raw byte runs and
 * length-checked texts over a QIODevice. LeitorBinario turns any short read, negative length or
 * jump past the end into FalhaFormato. EscritorBinario gathers small writes in its buffer and
 * hands them on when the next one would not fit, throwing FalhaEscrita when the device takes fewer
 * bytes than given. LeitorFatias reads ahead in buffer-sized pieces and serves consecutive slices
 * from them.
 */
#include "foundation/archive/archive_io.h"

#include <algorithm>
#include <cstring>

namespace arquivo_bck {

int32_t LeitorBinario::Int32()
{
    unsigned char b[4];
    Bytes(reinterpret_cast<char *>(b), 4);
    // Byte 0 is the lowest: the bytes 01 02 00 00 give 0x0201, that is 513.
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

int64_t LeitorBinario::Int64()
{
    unsigned char b[8];
    Bytes(reinterpret_cast<char *>(b), 8);
    uint64_t v = 0;
    // Starts from the last, most significant byte and shifts each earlier one in below it.
    for (int i = 7; i >= 0; --i)
        v = v << 8 | b[i];
    return static_cast<int64_t>(v);
}

void LeitorBinario::Bytes(char *destino, int64_t tamanho)
{
    if (!FDispositivo || tamanho < 0)
        throw FalhaFormato("leitura");
    int64_t lidos = 0;
    while (lidos < tamanho) {
        const qint64 n = FDispositivo->read(destino + lidos, tamanho - lidos);
        // A read returning zero or -1 before the count is reached means the data ends early;
        // looping covers devices that deliver fewer bytes per call.
        if (n <= 0)
            throw FalhaFormato("dados truncados");
        lidos += n;
    }
}

QByteArray LeitorBinario::Texto(int32_t tamanho, int32_t maximo)
{
    if (tamanho < 0 || tamanho > maximo || tamanho > Restante())
        throw FalhaFormato("tamanho de texto inválido");
    QByteArray texto(tamanho, Qt::Uninitialized);
    Bytes(texto.data(), tamanho);
    return texto;
}

void LeitorBinario::Pular(int64_t tamanho)
{
    if (!FDispositivo || tamanho < 0 || tamanho > Restante() || !FDispositivo->seek(FDispositivo->pos() + tamanho))
        throw FalhaFormato("salto além do fim");
}

int64_t LeitorBinario::Restante() const
{
    if (!FDispositivo)
        return 0;
    return FDispositivo->size() - FDispositivo->pos();
}

EscritorBinario::EscritorBinario(QIODevice *dispositivo, int64_t tamanhoBuffer)
    : FDispositivo(dispositivo), FCapacidade(std::max<int64_t>(0, tamanhoBuffer))
{
    if (FCapacidade > 0)
        FBuffer = std::make_unique_for_overwrite<char[]>(size_t(FCapacidade));
}

EscritorBinario::~EscritorBinario()
{
    try {
        Descarregar();
    } catch (const FalhaEscrita &) {
        // Already failed or stopped; the caller has recorded what matters.
    }
}

void EscritorBinario::Int32(int32_t valor)
{
    const uint32_t v = static_cast<uint32_t>(valor);
    const char b[4] = {char(v & 0xFF), char(v >> 8 & 0xFF), char(v >> 16 & 0xFF), char(v >> 24 & 0xFF)};
    Bytes(b, 4);
}

void EscritorBinario::Int64(int64_t valor)
{
    uint64_t v = static_cast<uint64_t>(valor);
    char b[8];
    for (char &c : b) {
        c = char(v & 0xFF);
        v >>= 8;
    }
    Bytes(b, 8);
}

void EscritorBinario::Bytes(const char *dados, int64_t tamanho)
{
    // A run that would overflow the buffer first pushes out what is queued, so the device still
    // receives the bytes in the order they were given.
    if (FUsado + tamanho > FCapacidade)
        Descarregar();
    // With capacity 0, or a run at least as large as the buffer, the bytes bypass it after the
    // flush above.
    if (tamanho >= FCapacidade) {
        Gravar(dados, tamanho);
        return;
    }
    std::memcpy(FBuffer.get() + FUsado, dados, size_t(tamanho));
    FUsado += tamanho;
}

void EscritorBinario::Descarregar()
{
    const int64_t usado = FUsado;
    FUsado = 0; // written or failed: never handed over twice
    if (usado > 0)
        Gravar(FBuffer.get(), usado);
}

void EscritorBinario::Gravar(const char *dados, int64_t tamanho)
{
    if (!FDispositivo || FDispositivo->write(dados, tamanho) != tamanho)
        throw FalhaEscrita("escrita");
}

LeitorFatias::LeitorFatias(QIODevice &dispositivo, int64_t tamanhoBuffer)
    : FDispositivo(dispositivo), FCapacidade(std::max<int64_t>(1, tamanhoBuffer)),
      FBuffer(std::make_unique_for_overwrite<char[]>(size_t(FCapacidade)))
{
}

int64_t LeitorFatias::Ler(char *destino, int64_t tamanho)
{
    int64_t entregues = 0;
    while (entregues < tamanho) {
        // The read-ahead is refilled only once every buffered byte has been handed out; a
        // zero-byte read ends the loop with a short count.
        if (FInicio == FFim) {
            const qint64 n = FDispositivo.read(FBuffer.get(), FCapacidade);
            if (n < 0)
                return -1;
            if (n == 0)
                break;
            FInicio = 0;
            FFim = n;
        }
        const int64_t parte = std::min(tamanho - entregues, FFim - FInicio);
        std::memcpy(destino + entregues, FBuffer.get() + FInicio, size_t(parte));
        FInicio += parte;
        entregues += parte;
    }
    return entregues;
}

} // namespace arquivo_bck
