// The hub as a program of its own on the X server: its windows carry the catalogue's class,
// and SIGTERM (the desktop's logout) ends it cleanly.
#include "lancamento_teste.h"

#include "platform/windows.h"
#include "support/hub_processo_teste.h"
#include "systems/catalogo_padrao.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <csignal>

namespace {

// A window of that process with the class and one of the titles, or 0.
platform::WindowHandle JanelaDoProcesso(qint64 pid, const QString &classe, const QStringList &titulos)
{
    for (const QString &titulo : titulos)
        for (const platform::WindowHandle janela :
             platform::FindTopLevelWindows(classe.toStdString(), titulo.toStdString()))
            if (platform::WindowProcessId(janela) == static_cast<uint32_t>(pid))
                return janela;
    return 0;
}

TEST(HubProcesso, ItsWindowsCarryTheCataloguesClassAndSigtermEndsIt)
{
    if (!TemDisplay() || QGuiApplication::platformName() != QLatin1String("xcb"))
        GTEST_SKIP() << "no X display";
    const QString classe = ClasseJanelaKVTrivenor();
    ASSERT_EQ(classe, QStringLiteral("TApplication"));

    TempRoot raiz;
    QProcess hub;
    ASSERT_TRUE(IniciarHubTeste(hub, raiz.Path(), QStringLiteral("xcb")));

    // The splash, a start-up box or the main window: whichever is up, it names the hub.
    const QStringList titulos{QStringLiteral("Aguarde..."), QStringLiteral("KVTrivenor"),
                              QStringLiteral("KV Trivenor")};
    EXPECT_TRUE(Esperar([&] { return JanelaDoProcesso(hub.processId(), classe, titulos) != 0; }, 60000))
        << "no window of the hub with the class " << classe.toStdString();

    ::kill(static_cast<pid_t>(hub.processId()), SIGTERM);
    const bool terminou = hub.waitForFinished(60000);
    if (!terminou)
        hub.kill();
    EXPECT_TRUE(terminou) << "SIGTERM did not end the hub";
    EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
}

} // namespace
