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
