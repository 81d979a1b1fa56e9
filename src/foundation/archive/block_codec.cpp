#include "foundation/archive/block_codec.h"

#include "foundation/archive/archive_format.h"

#include <libdeflate.h>

namespace arquivo_bck {

int NivelBloco(int nivelComponente)
{
    switch (nivelComponente) {
    case 0:
        return 1;
    case 1:
        return 0;
    case 3:
        return 12;
    default:
        return 6;
    }
}

CompressorBloco::CompressorBloco(int nivel) : FNivel(nivel)
{
    if (FNivel > 0)
        FCompressor = libdeflate_alloc_compressor(FNivel);
}

CompressorBloco::~CompressorBloco() { libdeflate_free_compressor(FCompressor); }

int CompressorBloco::Comprimir(const char *dados, int tamanho, char *saida)
{
    if (tamanho <= 0 || tamanho > kTamanhoBloco)
        return kFalha;
    if (FNivel == 0) // a deflate stream of stored blocks is always longer than the slice
        return -tamanho;
    if (!FCompressor)
        return kFalha;
    // Room for one byte less than the slice: 0 back means the stream is not smaller.
    const size_t n = libdeflate_zlib_compress(FCompressor, dados, size_t(tamanho), saida, size_t(tamanho) - 1);
    return n > 0 ? int(n) : -tamanho;
}

DescompressorBloco::DescompressorBloco() : FDescompressor(libdeflate_alloc_decompressor()) {}

DescompressorBloco::~DescompressorBloco() { libdeflate_free_decompressor(FDescompressor); }

int DescompressorBloco::Descomprimir(const char *dados, int tamanho, char *saida)
{
    if (!FDescompressor || tamanho <= 0)
        return -1;
    // Anything but a complete stream whose Adler-32 matches, inflating to at most 16,384
    // bytes, is damage.
    size_t produzidos = 0;
    if (libdeflate_zlib_decompress(FDescompressor, dados, size_t(tamanho), saida, kTamanhoBloco, &produzidos)
        != LIBDEFLATE_SUCCESS)
        return -1;
    return int(produzidos);
}

} // namespace arquivo_bck
