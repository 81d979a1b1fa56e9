// Bringing another program's window forward runs no event of this program's user interface
// meanwhile: a double-click or a timer cannot start something else in the middle of it.
#include "foundation/files/janela.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(JanelaSemEventos, FocarProcessesNoEventOfThisProgram)
{
    bool rodou = false;
    QTimer pendente; // goes with the test, so nothing of it runs later
    pendente.setSingleShot(true);
    QObject::connect(&pendente, &QTimer::timeout, [&rodou] { rodou = true; });
    pendente.start(0);
    TJanela janela("KvClasseInexistente", "Titulo");
    EXPECT_FALSE(janela.Focar());
    EXPECT_FALSE(rodou) << "a pending event ran inside Focar";
}
