#include "foundation/archive/archive_io.h"

#include <cstring>

namespace arquivo_bck {

int32_t LeitorBinario::Int32()
{
    unsigned char b[4];
    Bytes(reinterpret_cast<char *>(b), 4);
    return static_cast<int32_t>(uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24);
}

int64_t LeitorBinario::Int64()
{
    unsigned char b[8];
    Bytes(reinterpret_cast<char *>(b), 8);
    uint64_t v = 0;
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
    if (!FDispositivo || FDispositivo->write(dados, tamanho) != tamanho)
        throw FalhaEscrita("escrita");
}

} // namespace arquivo_bck
