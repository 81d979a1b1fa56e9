// The progress window of the office search at the first start: the kit's frameless look,
// beside the splash rather than over it, and a gauge that moves while the search blocks.
#include "customer/ui/procura_cliente_progresso.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/frm_splash.h"
#include "shell/ui/janela_teste.h"

#include <QLabel>
#include <QtTest/QTest>
#include <gtest/gtest.h>

TEST(JanelaProcuraCliente, FramelessBesideTheSplashAndItsGaugeMovesStepByStep)
{
    janela_teste::PrepararAparencia();
    TfrmSplash splash;
    splash.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&splash));

    TfrmProgresso janela(nullptr, {}, nullptr, 1, 0, 4, QStringLiteral("Buscando informações do Cliente..."));
    PrepararJanelaProcura(janela);
    EXPECT_TRUE(janela.windowFlags() & Qt::FramelessWindowHint);
    janela.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
    EXPECT_FALSE(janela.frameGeometry().intersects(splash.frameGeometry()))
        << "the progress window covers the splash";

    // Each step is shown at once: the labels and the painted picture change without the loop.
    const QImage antes = janela.grab().toImage();
    AvancarProcura(janela, 2);
    EXPECT_EQ(janela.RotuloPercentual()->text(), QStringLiteral("50%"));
    EXPECT_NE(janela.grab().toImage(), antes);
    janela_teste::Capturar(&janela, QStringLiteral("procura-cliente"));
}
