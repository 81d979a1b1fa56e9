// Two real hubs in one session, on a desktop with a window manager: the first is minimised,
// the second ends quietly and the first comes back from the task bar.
#include "platform/windows.h"
#include "x11_test_support.h"

#include "support/hub_processo_teste.h"
#include "support/temp_root.h"
#include "systems/catalogo_padrao.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

// The condition is tried before the clock is read, so a condition already true returns at once;
// otherwise it is retried every 50 ms.
bool Esperar(const std::function<bool()> &Condicao, int Milissegundos)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!Condicao()) {
        if (relogio.elapsed() > Milissegundos)
            return false;
        QThread::msleep(50);
    }
    return true;
}

// The hub's windows (the main window, and the login over it) of that process.
std::vector<platform::WindowHandle> JanelasDoHub(qint64 Pid)
{
    // Only windows of that process that are viewable at this moment are kept.
    std::vector<platform::WindowHandle> janelas;
    for (const platform::WindowHandle janela :
         platform::FindTopLevelWindows(ClasseJanelaKVTrivenor().toStdString(), "KVTrivenor"))
        if (platform::WindowProcessId(janela) == static_cast<uint32_t>(Pid) && StateOf(janela).viewable)
            janelas.push_back(janela);
    return janelas;
}

void Encerrar(QProcess &Hub)
{
    if (Hub.state() == QProcess::NotRunning)
        return;
    ::kill(static_cast<pid_t>(Hub.processId()), SIGTERM);
    if (!Hub.waitForFinished(30000))
        Hub.kill();
}

TEST(HubSegundaInstancia, TheSecondHubEndsQuietlyAndTheMinimisedFirstComesBack)
{
    ManagedDisplay tela;
    if (!tela.Ready())
        GTEST_SKIP() << "needs Xvfb and openbox";
    TempRoot raiz;
    QProcess primeiro;
    ASSERT_TRUE(IniciarHubTeste(primeiro, raiz.Path(), QStringLiteral("xcb")));
    // The main window and the login over it (two windows) once start-up is over.
    std::vector<platform::WindowHandle> janelas;
    // Up to 60 s, since the hub is counted only once both of its windows are viewable.
    ASSERT_TRUE(Esperar(
        [&] {
            janelas = JanelasDoHub(primeiro.processId());
            return janelas.size() >= 2;
        },
        60000))
        << "the first hub never showed its main window and login";
    for (const platform::WindowHandle janela : janelas) {
        if (StateOf(janela).viewable) {
            ASSERT_TRUE(Iconify(janela));
        }
    }
    // A WM_STATE of 3 is the iconic state of the window manager protocol.
    for (const platform::WindowHandle janela : janelas)
        ASSERT_EQ(StateOf(janela).wmState, 3u) << "minimised";

    // Same root as the first hub, so it finds that one running and must end with code 0.
    QProcess segundo;
    ASSERT_TRUE(IniciarHubTeste(segundo, raiz.Path(), QStringLiteral("xcb")));
    const bool terminou = segundo.waitForFinished(60000);
    // Killed after 60 s so the test cannot hang; the exit checks below then fail.
    if (!terminou)
        segundo.kill();
    EXPECT_TRUE(terminou) << "the second hub did not end";
    EXPECT_EQ(segundo.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(segundo.exitCode(), 0);

    // A window that no longer exists passes, otherwise it must be viewable in the normal state
    // (1); the line after still requires the first window to exist.
    for (const platform::WindowHandle janela : janelas)
        EXPECT_TRUE(Esperar(
            [&] {
                const WindowState estado = StateOf(janela);
                return !estado.exists || (estado.viewable && estado.wmState == 1);
            },
            10000))
            << "window " << janela << " of the first hub is still minimised";
    EXPECT_TRUE(StateOf(janelas.front()).exists);
    Encerrar(primeiro);
    // Runs after the first hub has been ended, and adds the last 3000 bytes of every log under the
    // root and of its standard error.
    if (HasFailure()) {
        QDirIterator logs(raiz.Path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        while (logs.hasNext()) {
            QFile log(logs.next());
            if (log.open(QIODevice::ReadOnly))
                ADD_FAILURE() << log.fileName().toStdString() << ":\n" << log.readAll().right(3000).toStdString();
        }
        ADD_FAILURE() << "first hub: " << primeiro.readAllStandardError().right(3000).toStdString();
    }
}

} // namespace
