#pragma once
// One block of a data chunk: a slice of at most 16,384 bytes deflated into one complete
// zlib stream, or stored raw when that stream would not be smaller than the slice (so a
// block never grows beyond its four-byte length). Blocks are whole buffers, which
// libdeflate handles in one call, in zlib format: any zlib inflate reads them, and this
// reader reads the blocks zlib's deflate wrote. Each codec keeps its libdeflate state for
// every block it handles; the output depends only on the slice and the level.

struct libdeflate_compressor;
struct libdeflate_decompressor;

namespace arquivo_bck {

// Level of a TCompressionLevel ordinal (fastest, none, default, max) for CompressorBloco:
// 1, 0 (store), 6, 12.
int NivelBloco(int nivelComponente);

class CompressorBloco
{
public:
    // `nivel` 1..12 deflates; 0 stores every slice raw.
    explicit CompressorBloco(int nivel);
    ~CompressorBloco();
    CompressorBloco(const CompressorBloco &) = delete;
    CompressorBloco &operator=(const CompressorBloco &) = delete;

    static constexpr int kFalha = -0x7FFFFFFF - 1;
    // Compresses `tamanho` (1..16384) bytes into `saida` (16,384 bytes). Returns the
    // compressed length, -tamanho when the slice must be stored raw, or kFalha.
    int Comprimir(const char *dados, int tamanho, char *saida);

private:
    int FNivel;
    libdeflate_compressor *FCompressor = nullptr;
};

class DescompressorBloco
{
public:
    DescompressorBloco();
    ~DescompressorBloco();
    DescompressorBloco(const DescompressorBloco &) = delete;
    DescompressorBloco &operator=(const DescompressorBloco &) = delete;

    // Inflates one complete zlib stream into `saida` (16,384 bytes). Returns the bytes
    // produced, or -1 when the data is not one complete, intact stream that fits.
    int Descomprimir(const char *dados, int tamanho, char *saida);

private:
    libdeflate_decompressor *FDescompressor = nullptr;
};

} // namespace arquivo_bck
