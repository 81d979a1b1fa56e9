// What every window shares through the application's look: hint timings.
#include "shell/ui/aplicacao.h"
#include "shell/ui/janela_teste.h"

#include <QHelpEvent>
#include <QLabel>
#include <QStyle>
#include <QToolTip>
#include <gtest/gtest.h>

TEST(Aparencia, HintsAppearAfter250MsAndStayASixtySecondsOnAnyControl)
{
    janela_teste::PrepararAparencia();
    // The wake-up delay comes from the application's style once PrepararAparencia has run, so
    // every window gets it.
    EXPECT_EQ(QApplication::style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay), 250);

    QWidget janela;
    auto *qualquer = new QLabel(QStringLiteral("rótulo"), &janela);
    qualquer->setToolTip(QStringLiteral("Dica curta"));
    auto *propria = new QLabel(QStringLiteral("outro"), &janela);
    propria->move(0, 40);
    propria->setToolTip(QStringLiteral("Dica com tempo próprio"));
    propria->setToolTipDuration(5000);
    ASSERT_TRUE(janela_teste::Exibir(&janela));

    // A ToolTip help event is sent straight to each label, as a hover would deliver it, so no real
    // pointer movement is needed.
    for (QLabel *controle : {qualquer, propria}) {
        QHelpEvent dica(QEvent::ToolTip, QPoint(2, 2), controle->mapToGlobal(QPoint(2, 2)));
        QApplication::sendEvent(controle, &dica);
    }
    EXPECT_TRUE(QToolTip::isVisible());
    // A control with no duration of its own gets kDuracaoDica. The other label, which set 5000 ms,
    // keeps its own value.
    EXPECT_EQ(qualquer->toolTipDuration(), kDuracaoDica);
    EXPECT_EQ(kDuracaoDica, 60000);
    EXPECT_EQ(propria->toolTipDuration(), 5000) << "a control's own duration wins";
    QToolTip::hideText();
}
