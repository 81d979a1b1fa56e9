// The block codec against zlib itself: what it writes, zlib inflates; what zlib wrote, it
// reads; and damage never passes for data.
#include "archive_test_support.h"
#include "foundation/archive/archive_format.h"
#include "foundation/archive/backup_file.h"
#include "foundation/archive/block_codec.h"

#include <gtest/gtest.h>

using namespace arquivo_bck;
using namespace teste_bck;

namespace {

// Half compressible text and half random bytes (seed 3), so a full 16384-byte slice still shrinks,
// though less than plain text.
QByteArray Misto(int n)
{
    return Texto(n / 2) + Aleatorio(n - n / 2, 3);
}

} // namespace

// At each level, the compressor returns either a positive size below the input length, checked by
// inflating with plain zlib and with the codec's own reader, or the negated input length when the
// block is kept raw.
TEST(BlockCodec, WrittenBlocksAreZlibStreamsSmallerThanTheSliceOrStoredRaw)
{
    struct Entrada
    {
        const char *nome;
        QByteArray dados;
        bool comprime; // at every level but none
    };
    const Entrada entradas[] = {
        {"texto cheio", Texto(16384), true},
        {"zeros", QByteArray(16384, '\0'), true},
        {"texto curto", Texto(7232), true},
        {"misto", Misto(16384), true},
        {"aleatório cheio", Aleatorio(16384), false},
        {"aleatório curto", Aleatorio(100), false},
        {"um byte", QByteArray("x"), false},
    };
    for (TCompressionLevel nivel : {clFastest, clNone, clDefault, clMax}) {
        CompressorBloco compressor(NivelBloco(int(nivel)));
        DescompressorBloco descompressor;
        for (const Entrada &e : entradas) {
            SCOPED_TRACE(std::string(e.nome) + " nível " + std::to_string(int(nivel)));
            QByteArray saida(kTamanhoBloco, '\0');
            const int n = compressor.Comprimir(e.dados.constData(), int(e.dados.size()), saida.data());
            // Random data and the single byte do not shrink, so they are expected raw at every
            // level; clNone keeps every input raw.
            if (!e.comprime || nivel == clNone) {
                EXPECT_EQ(n, -int(e.dados.size()));
                continue;
            }
            ASSERT_GT(n, 0);
            EXPECT_LT(n, e.dados.size());
            saida.truncate(n);
            EXPECT_EQ(Inflar(saida), e.dados); // zlib's own inflate
            QByteArray lido(kTamanhoBloco, '\0');
            // Descomprimir returns the inflated length, which must equal the original size.
            ASSERT_EQ(descompressor.Descomprimir(saida.constData(), n, lido.data()), e.dados.size());
            EXPECT_EQ(lido.left(int(e.dados.size())), e.dados);
        }
    }
}

// Both an empty slice and one byte more than kTamanhoBloco give kFalha instead of a size.
TEST(BlockCodec, SlicesOutsideOneBlockAreRefused)
{
    CompressorBloco compressor(1);
    QByteArray dados(kTamanhoBloco + 1, 'a'), saida(kTamanhoBloco, '\0');
    EXPECT_EQ(compressor.Comprimir(dados.constData(), 0, saida.data()), CompressorBloco::kFalha);
    EXPECT_EQ(compressor.Comprimir(dados.constData(), kTamanhoBloco + 1, saida.data()), CompressorBloco::kFalha);
}

// Streams made by plain zlib at levels 0 through 9 must all read back intact, including level 0's
// stored-only blocks.
TEST(BlockCodec, ReadsTheStreamsZlibWritesAtEveryLevel)
{
    const QByteArray entradas[] = {Texto(16384), Misto(16384), Aleatorio(5000), QByteArray(16384, '\0'), "x"};
    DescompressorBloco descompressor;
    for (int nivel = 0; nivel <= 9; ++nivel) {
        for (const QByteArray &dados : entradas) {
            SCOPED_TRACE("zlib nível " + std::to_string(nivel) + ", " + std::to_string(dados.size()) + " bytes");
            const QByteArray z = Zlib(dados, nivel);
            QByteArray lido(kTamanhoBloco, '\0');
            ASSERT_EQ(descompressor.Descomprimir(z.constData(), int(z.size()), lido.data()), dados.size());
            EXPECT_EQ(lido.left(int(dados.size())), dados);
        }
    }
}

TEST(BlockCodec, DamagedStreamsAreRefusedAndTheNextBlockStillReads)
{
    const QByteArray bom = Zlib(Texto(16384));
    auto trocar = [&](int posicao) {
        QByteArray b = bom;
        b[posicao] = char(b[posicao] ^ 0x01);
        return b;
    };
    struct Caso
    {
        const char *nome;
        QByteArray bytes;
    };
    // The cases cover empty and truncated streams, a wrong Adler-32, a flipped data bit, a header
    // that fails its check, a header asking for a preset dictionary, a method other than deflate,
    // and a stream that inflates to one byte more than a block.
    const Caso casos[] = {
        {"vazio", QByteArray()},
        {"só o cabeçalho", bom.left(2)},
        {"sem o último byte", bom.left(bom.size() - 1)},
        {"pela metade", bom.left(bom.size() / 2)},
        {"Adler-32 trocado", trocar(int(bom.size()) - 1)},
        {"dados trocados", trocar(int(bom.size()) / 2)},
        {"cabeçalho que não confere", trocar(1)},
        {"dicionário prévio", QByteArray("\x78\x20", 2) + bom.mid(2)},
        {"não é deflate", QByteArray("\x79\x01\xFF\xFF\xFF\xFF", 6)},
        {"infla além de um bloco", Zlib(Texto(kTamanhoBloco + 1))},
    };
    DescompressorBloco descompressor;
    QByteArray lido(kTamanhoBloco, '\0');
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        // Each damaged stream must give -1 rather than a partial length.
        EXPECT_EQ(descompressor.Descomprimir(caso.bytes.constData(), int(caso.bytes.size()), lido.data()), -1);
        // Reading a good stream with the same decompressor right afterwards shows that a failure
        // leaves no state behind; since lido holds kTamanhoBloco bytes and must equal
        // Texto(16384), the block size here is 16384.
        ASSERT_EQ(descompressor.Descomprimir(bom.constData(), int(bom.size()), lido.data()), kTamanhoBloco);
        EXPECT_EQ(lido, Texto(16384));
    }
}
