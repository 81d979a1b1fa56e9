#include "systems/leitor_catalogo.h"
#include "systems/lista_imagens.h"

#include <gtest/gtest.h>

namespace {

QImage Cheia(int lado, const QColor &cor)
{
    QImage imagem(lado, lado, QImage::Format_RGB888);
    imagem.fill(cor);
    return imagem;
}

} // namespace

TEST(ListaImagens, StoringAtAPositionPadsWithCopiesThenOnlyThatPositionIsReplaced)
{
    TListaImagens lista(96, 96);
    lista.Armazenar(20, Cheia(96, Qt::red));
    ASSERT_EQ(lista.Quantidade(), 21);
    for (int i = 0; i <= 20; ++i)
        EXPECT_EQ(lista.Imagem(i).pixel(5, 5), QColor(Qt::red).rgb()) << i;

    lista.Armazenar(3, Cheia(96, Qt::blue));
    EXPECT_EQ(lista.Quantidade(), 21);
    EXPECT_EQ(lista.Imagem(3).pixel(5, 5), QColor(Qt::blue).rgb());
    EXPECT_EQ(lista.Imagem(2).pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_EQ(lista.Imagem(4).pixel(5, 5), QColor(Qt::red).rgb());
    EXPECT_TRUE(lista.Imagem(21).isNull());
    EXPECT_TRUE(lista.Imagem(-1).isNull());
}

TEST(ListaImagens, WhiteIsTheTransparentColour)
{
    QImage imagem = Cheia(16, Qt::white);
    imagem.setPixelColor(3, 4, QColor(250, 255, 255)); // near white stays opaque
    imagem.setPixelColor(5, 6, Qt::black);
    TListaImagens lista(16, 16);
    lista.Armazenar(0, imagem);
    const QImage guardada = lista.Imagem(0);
    EXPECT_EQ(qAlpha(guardada.pixel(0, 0)), 0);
    EXPECT_EQ(guardada.pixel(3, 4), QColor(250, 255, 255).rgb());
    EXPECT_EQ(guardada.pixel(5, 6), QColor(Qt::black).rgb());
}

TEST(ListaImagens, LargePictureIsTheSmallOneStretchedOverA24BitBitmapFourPixelsLarger)
{
    QImage pequena = Cheia(96, Qt::white);
    for (int y = 0; y < 96; ++y)
        for (int x = 48; x < 96; ++x)
            pequena.setPixelColor(x, y, Qt::red);
    const QImage grande = DerivarImagemGrande(pequena);
    EXPECT_EQ(grande.size(), QSize(100, 100));
    EXPECT_EQ(grande.format(), QImage::Format_RGB888);
    // Stretched, not centred: the right half is red up to the last column.
    EXPECT_EQ(grande.pixelColor(99, 0), QColor(Qt::red));
    EXPECT_EQ(grande.pixelColor(99, 99), QColor(Qt::red));
    EXPECT_EQ(grande.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(grande.pixelColor(30, 50), QColor(Qt::white));
}

TEST(ListaImagens, PicturesOfAnotherSizeOrDepthAreStoredAtTheListsSizeIn24BitColour)
{
    // A 50 x 40 picture, left half blue and right half red, with a transparent corner,
    // a half-transparent pixel and an alpha channel (32-bit).
    QImage estranha(50, 40, QImage::Format_ARGB32);
    estranha.fill(Qt::blue);
    for (int y = 0; y < 40; ++y)
        for (int x = 25; x < 50; ++x)
            estranha.setPixelColor(x, y, Qt::red);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            estranha.setPixelColor(x, y, QColor(0, 255, 0, 0));
    const struct
    {
        int lado;
    } listas[] = {{96}, {100}, {16}};
    for (const auto &caso : listas) {
        SCOPED_TRACE(caso.lado);
        TListaImagens lista(caso.lado, caso.lado);
        lista.Armazenar(1, estranha);
        for (int i : {0, 1}) {
            const QImage guardada = lista.Imagem(i);
            EXPECT_EQ(guardada.size(), QSize(caso.lado, caso.lado));
            // The fully transparent corner was laid over white: transparent, not green.
            EXPECT_EQ(qAlpha(guardada.pixel(0, 0)), 0);
            EXPECT_EQ(guardada.pixelColor(caso.lado / 4, caso.lado - 1), QColor(Qt::blue));
            EXPECT_EQ(guardada.pixelColor(caso.lado - 1, caso.lado - 1), QColor(Qt::red));
        }
    }

    // The alpha channel is gone: a half-transparent black pixel is grey over white.
    QImage meio(16, 16, QImage::Format_ARGB32);
    meio.fill(QColor(0, 0, 0, 128));
    TListaImagens pequena(16, 16);
    pequena.Armazenar(0, meio);
    const QColor cinza = pequena.Imagem(0).pixelColor(8, 8);
    EXPECT_EQ(cinza.alpha(), 255);
    EXPECT_NEAR(cinza.red(), 127, 2);

    // The lists the window kit fills with its own icons keep the list's size too.
    TListaImagens arvore(16, 16);
    arvore.AdicionarMascarada(estranha, QColor(255, 0, 255));
    arvore.SubstituirMascarada(0, QImage(32, 32, QImage::Format_ARGB32), QColor(255, 0, 255));
    EXPECT_EQ(arvore.Imagem(0).size(), QSize(16, 16));
}
