// The title the window manager shows is the window's own title: the toolkit must not add
// the program's name to it ("KVTrivenor - Backup ... — KVTrivenor" cut the long titles).
#include "app/inicializacao.h"
#include "platform/named_lock.h"
#include "platform/windows.h"
#include "support/hub_processo_teste.h"
#include "support/temp_root.h"
#include "systems/catalogo_padrao.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

bool JanelaDoProcesso(qint64 pid, const QString &titulo)
{
    for (const platform::WindowHandle janela :
         platform::FindTopLevelWindows(ClasseJanelaKVTrivenor().toStdString(), titulo.toStdString()))
        if (platform::WindowProcessId(janela) == static_cast<uint32_t>(pid))
            return true;
    return false;
}

TEST(HubTitulos, TheWindowManagerGetsTheTitleAsWritten)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        GTEST_SKIP() << "no X display";
    TempRoot raiz;
    // The installer's lock held: the hub's box then carries the software house's caption,
    // shown after the application title is set.
    auto instalador = platform::NamedLock::Probe(kMutexInstalacao, platform::LockScope::Machine);
    ASSERT_TRUE(instalador);
    QProcess hub;
    ASSERT_TRUE(IniciarHubTeste(hub, raiz.Path(), QStringLiteral("xcb")));

    const QString titulo = QStringLiteral("Kavelin Dizazuda Rezorodarido");
    QDeadlineTimer prazo(60000);
    bool achada = false;
    while (!(achada = JanelaDoProcesso(hub.processId(), titulo)) && !prazo.hasExpired() &&
           hub.state() == QProcess::Running)
        QThread::msleep(50);
    EXPECT_TRUE(achada) << "no window titled exactly \"" << titulo.toStdString() << "\"";
    EXPECT_FALSE(JanelaDoProcesso(hub.processId(), titulo + QStringLiteral(" — KVTrivenor")));

    ::kill(static_cast<pid_t>(hub.processId()), SIGTERM);
    EXPECT_TRUE(hub.waitForFinished(30000));
}

} // namespace
