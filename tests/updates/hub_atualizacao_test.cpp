// The hub as a program: its update thread starts after the main window, and quitting while
// the published list is still on its way ends the program at once, cleanly.
#include "support/hub_processo_teste.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>

namespace {

TEST(HubAtualizacao, EncerrarDuranteDownloadLentoTerminaLogoESemFalhas)
{
    TServidorSite site;
    ASSERT_TRUE(site.Ativo());
    const QString lista = QStringLiteral("/atualizacoes/kvtrivenor/atualizacoes.xml");
    site.Publicar(lista, "<atualizacoes/>");
    site.DefinirCenario(lista, {{"delay", 120}});

    TempRoot raiz;
    raiz.WriteFile(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor/kvtrivenor.ini"),
                   QStringLiteral("[Atualizacoes]\nSite=%1\n").arg(site.Base()).toUtf8());
    QProcess hub;
    ASSERT_TRUE(IniciarHubTeste(hub, raiz.Path(), QStringLiteral("offscreen")));

    // The thread asked for the list: the hub is in its loop with a transfer under way.
    QElapsedTimer relogio;
    relogio.start();
    while (!site.Requisicoes().contains(QStringLiteral("GET ") + lista) && relogio.elapsed() < 60000)
        QThread::msleep(100);
    ASSERT_TRUE(site.Requisicoes().contains(QStringLiteral("GET ") + lista));

    relogio.restart();
    ::kill(static_cast<pid_t>(hub.processId()), SIGTERM);
    const bool terminou = hub.waitForFinished(30000);
    if (!terminou)
        hub.kill();
    ASSERT_TRUE(terminou);
    // Well below the list's delay: the transfer was aborted, not waited for.
    EXPECT_LT(relogio.elapsed(), 20000);
    EXPECT_EQ(hub.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(hub.exitCode(), 0);
    const QByteArray erros = hub.readAllStandardError();
    EXPECT_FALSE(erros.contains("Sanitizer")) << erros.toStdString();
}

} // namespace
