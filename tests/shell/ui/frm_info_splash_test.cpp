/*
 * Builds the information window and the splash screen for real and checks what they show: version
 * labels taken from a given version or from the hub's own build, fixed sizes and label positions,
 * hover pictures, and the ways to close. Each test first calls janela_teste::PrepararAparencia,
 * and some save a capture under a name.
 */
#include "shell/ui/frm_info.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/janela_teste.h"
#include "shell/versao_hub.h"

#include <QLabel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

TEST(JanelaInformacao, ShowsMajorDotMinorAndTheEditionText)
{
    janela_teste::PrepararAparencia();
    TVersaoExecutavel versao;
    versao.Major = 3;
    versao.Minor = 12;
    versao.Release = 0;
    versao.Build = 5;
    // The version label shows only Major.Minor ("3.12"), so Release and Build never appear there.
    // The edition label shows the given text unchanged.
    TfrmInfo info(nullptr, versao, QStringLiteral("3.12.0.5"));
    EXPECT_EQ(info.RotuloVersao()->text(), QStringLiteral("3.12"));
    EXPECT_EQ(info.RotuloEdicao()->text(), QStringLiteral("3.12.0.5"));
    EXPECT_EQ(info.size(), QSize(601, 379));
    EXPECT_EQ(info.RotuloVersao()->pos(), QPoint(115, 113));
    EXPECT_EQ(info.RotuloEdicao()->pos(), QPoint(259, 113));
}

TEST(JanelaInformacao, TheHubsOwnVersionComesFromItsBuild)
{
    janela_teste::PrepararAparencia();
    // With no arguments, the labels come from the KV_VERSION macros and from VersaoArquivoHub.
    TfrmInfo info;
    EXPECT_EQ(info.RotuloVersao()->text(), QStringLiteral("%1.%2").arg(KV_VERSION_MAJOR).arg(KV_VERSION_MINOR));
    EXPECT_EQ(info.RotuloEdicao()->text(), VersaoArquivoHub());
    ASSERT_TRUE(janela_teste::Exibir(&info));
    janela_teste::Capturar(&info, QStringLiteral("informacao"));
}

TEST(JanelaInformacao, HoverShowsTheOnPicturesTheBackgroundHidesThemAndEscapeCloses)
{
    janela_teste::PrepararAparencia();
    TfrmInfo info;
    ASSERT_TRUE(janela_teste::Exibir(&info));
    // Hovering a button's Off picture shows its On picture. Moving over the background at (300,
    // 250) hides it again.
    QTest::mouseMove(info.BotaoSaibaMais().Off, QPoint(10, 10));
    EXPECT_TRUE(info.BotaoSaibaMais().On->isVisible());
    janela_teste::Capturar(&info, QStringLiteral("informacao-saiba-mais"));
    QTest::mouseMove(&info, QPoint(300, 250));
    EXPECT_FALSE(info.BotaoSaibaMais().On->isVisible());

    QTest::mouseMove(info.BotaoFechar().Off, QPoint(5, 5));
    ASSERT_TRUE(info.BotaoFechar().On->isVisible());
    // The click goes to the On picture, which is the one visible while hovered. Escape is then
    // checked on a fresh showing.
    QTest::mouseClick(info.BotaoFechar().On, Qt::LeftButton);
    EXPECT_FALSE(info.isVisible());

    ASSERT_TRUE(janela_teste::Exibir(&info));
    QTest::keyClick(&info, Qt::Key_Escape);
    EXPECT_FALSE(info.isVisible());
}

TEST(JanelaSplash, BorderlessWithItsPicture)
{
    janela_teste::PrepararAparencia();
    TfrmSplash splash;
    EXPECT_EQ(splash.size(), QSize(600, 249));
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("Aguarde..."));
    // The splash has no frame, only its picture, at 600 by 249.
    EXPECT_TRUE(splash.windowFlags() & Qt::FramelessWindowHint);
    ASSERT_TRUE(janela_teste::Exibir(&splash));
    janela_teste::Capturar(&splash, QStringLiteral("splash"));
}

} // namespace
