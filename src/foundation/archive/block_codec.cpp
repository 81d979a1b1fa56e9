#include "foundation/archive/block_codec.h"

#include "foundation/archive/archive_format.h"

namespace arquivo_bck {

int NivelZlib(int nivelComponente)
{
    switch (nivelComponente) {
    case 0:
        return Z_BEST_SPEED;
    case 1:
        return Z_NO_COMPRESSION;
    case 3:
        return Z_BEST_COMPRESSION;
    default:
        return Z_DEFAULT_COMPRESSION;
    }
}

CompressorBloco::CompressorBloco(int nivelZlib)
{
    FIniciado = deflateInit2(&FStream, nivelZlib, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY) == Z_OK;
}

CompressorBloco::~CompressorBloco()
{
    if (FIniciado)
        deflateEnd(&FStream);
}

int CompressorBloco::Comprimir(const char *dados, int tamanho, char *saida)
{
    if (!FIniciado || tamanho <= 0 || tamanho > kTamanhoBloco || deflateReset(&FStream) != Z_OK)
        return kFalha;
    FStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
    FStream.avail_in = static_cast<uInt>(tamanho);
    FStream.next_out = reinterpret_cast<Bytef *>(saida);
    FStream.avail_out = kTamanhoBloco;
    switch (deflate(&FStream, Z_FINISH)) {
    case Z_STREAM_END:
        return static_cast<int>(FStream.total_out);
    case Z_OK:
    case Z_BUF_ERROR:
        return -tamanho; // would not fit in one buffer: store the slice as it is
    default:
        return kFalha;
    }
}

DescompressorBloco::DescompressorBloco()
{
    FIniciado = inflateInit2(&FStream, 15) == Z_OK;
}

DescompressorBloco::~DescompressorBloco()
{
    if (FIniciado)
        inflateEnd(&FStream);
}

int DescompressorBloco::Descomprimir(const char *dados, int tamanho, char *saida)
{
    if (!FIniciado || tamanho <= 0 || inflateReset(&FStream) != Z_OK)
        return -1;
    FStream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(dados));
    FStream.avail_in = static_cast<uInt>(tamanho);
    FStream.next_out = reinterpret_cast<Bytef *>(saida);
    FStream.avail_out = kTamanhoBloco;
    // Anything but a complete stream within the buffer (including data that would inflate
    // past 16,384 bytes) is damage.
    if (inflate(&FStream, Z_NO_FLUSH) != Z_STREAM_END)
        return -1;
    return static_cast<int>(FStream.total_out);
}

} // namespace arquivo_bck
