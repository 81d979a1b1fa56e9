// The hub program ends on SIGTERM and SIGINT whatever it shows: the splash, the start-up box
// that says the data folder cannot be made, the main window.
#include "platform/windows.h"
#include "support/hub_processo_teste.h"
#include "support/temp_root.h"
#include "systems/catalogo_padrao.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <functional>
#include <gtest/gtest.h>

namespace {

// The windows of the process with that title (the class is the hub's).
int JanelasDoProcesso(qint64 pid, const QString &titulo)
{
    int quantas = 0;
    for (const platform::WindowHandle janela :
         platform::FindTopLevelWindows(ClasseJanelaKVTrivenor().toStdString(), titulo.toStdString()))
        if (platform::WindowProcessId(janela) == static_cast<uint32_t>(pid))
            ++quantas;
    return quantas;
}

bool Esperar(const std::function<bool()> &condicao, int limiteMs)
{
    QDeadlineTimer prazo(limiteMs);
    while (!condicao()) {
        if (prazo.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

struct TEstado
{
    const char *Nome;
    // Prepares the root; the hub is in the state once Pronto holds.
    std::function<void(const TempRoot &)> Preparar;
    std::function<bool(qint64)> Pronto;
    int Sinal;
    int Codigo;
};

TEST(HubSinais, TheHubProgramEndsOnASignalInEachState)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    const QString titulo = QStringLiteral("KVTrivenor");
    const TEstado estados[] = {
        {"splash", [](const TempRoot &) {},
         [](qint64 pid) { return JanelasDoProcesso(pid, QStringLiteral("Aguarde...")) > 0; }, SIGTERM, 0},
        {"start-up box: the data folder cannot be made",
         [](const TempRoot &raiz) { raiz.WriteFile(QStringLiteral("var/lib/Kavelin Zizavidadav"), "um arquivo"); },
         [&](qint64 pid) { return JanelasDoProcesso(pid, titulo) > 0; }, SIGTERM, 1},
        // The login waits for the main window's first activation, which needs a window
        // manager; boxes and modal windows over it are ended in-process (test_app's death tests).
        {"main window", [](const TempRoot &) {},
         [&](qint64 pid) {
             return JanelasDoProcesso(pid, titulo) > 0 && JanelasDoProcesso(pid, QStringLiteral("Aguarde...")) == 0;
         },
         SIGINT, 0},
    };
    for (const TEstado &estado : estados) {
        SCOPED_TRACE(estado.Nome);
        TempRoot raiz;
        estado.Preparar(raiz);
        QProcess hub;
        ASSERT_TRUE(IniciarHubTeste(hub, raiz.Path(), QStringLiteral("xcb")));
        const bool pronto = Esperar([&] { return estado.Pronto(hub.processId()); }, 60000);
        EXPECT_TRUE(pronto) << "the hub never reached the state";

        ::kill(static_cast<pid_t>(hub.processId()), estado.Sinal);
        QElapsedTimer relogio;
        relogio.start();
        const bool terminou = hub.waitForFinished(20000);
        if (!terminou) {
            hub.kill();
            hub.waitForFinished(10000);
        }
        EXPECT_TRUE(terminou) << "the signal did not end the hub";
        EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
        if (pronto) {
            EXPECT_EQ(hub.exitCode(), estado.Codigo) << hub.readAllStandardError().toStdString();
        }
    }
}

} // namespace
