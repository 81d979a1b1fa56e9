// The office search at the first start, against a database server that accepts and never
// answers: the search waits on its own thread, so the window's loop keeps running (a timer
// keeps firing) while each connection waits for its time limit.
#include "customer_reconfiguration/demo_reconfiguracao.h"

#include "customer/ui/procura_cliente_progresso.h"
#include "databases/ouvinte_mudo_teste.h"
#include "shell/ui/janela_teste.h"

#include <QElapsedTimer>
#include <QTimer>

namespace {

class ProcuraClienteLinha : public DemoReconfiguracao
{
};

TEST_F(ProcuraClienteLinha, TheWindowKeepsRunningWhileAConnectionWaits)
{
    janela_teste::PrepararAparencia();
    Preparar(false, {2, 3});
    OuvinteMudo mudo;
    ASSERT_GT(mudo.Porta(), 0);
    ApontarEscritaPara(mudo.Porta(), 2);

    int batidas = 0;
    QTimer relogio;
    QObject::connect(&relogio, &QTimer::timeout, [&batidas] { ++batidas; });
    relogio.start(50);
    QElapsedTimer tempo;
    tempo.start();
    ProcurarClienteComProgresso(*Cliente());
    const qint64 decorrido = tempo.elapsed();
    relogio.stop();

    ASSERT_GE(decorrido, 1900) << "no connection waited for its time limit";
    // Processing only between systems gave one tick per system at most (about a dozen).
    EXPECT_GE(batidas, decorrido / 50 / 3) << batidas << " ticks in " << decorrido << " ms";
    EXPECT_GT(batidas, 20);
    EXPECT_EQ(Cliente()->Codigo(), 2718) << "nothing answered: the office stays";
}

} // namespace
