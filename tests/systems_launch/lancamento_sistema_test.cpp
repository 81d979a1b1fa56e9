// Systems of the built-in catalogue launched, found running and brought to the front for
// real: stand-in programs open the catalogue's windows on an X server.
#include "lancamento_teste.h"

#include "platform/windows.h"
#include "systems/sistemas_especiais.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QThread>
#include <QWidget>
#include <csignal>
#include <xcb/xcb.h>

namespace {

class LancamentoSistema : public LancamentoTeste
{
protected:
    void SetUp() override
    {
        if (!TemDisplay())
            GTEST_SKIP() << "no X display";
        FTela = std::make_unique<TelaPropria>();
        if (!FTela->Pronta())
            GTEST_SKIP() << "needs Xvfb";
        LancamentoTeste::SetUp();
    }
    void TearDown() override
    {
        LancamentoTeste::TearDown();
        FTela.reset(); // whatever stand-in is left loses its display and ends
    }

    std::unique_ptr<TelaPropria> FTela;
};

TEST_F(LancamentoSistema, InstalledSystemStartsOnceAndIsFocusedWhileItsWindowIsOpen)
{
    CarregarCatalogo();
    const ISistemaLocalPtr protocolo = FCatalogo->SistemasLocais()->PorCodigo(6);
    const ISistemaLocalPtr portal = FCatalogo->SistemasLocais()->PorCodigo(kCodigoPortal);
    ASSERT_TRUE(protocolo && portal);
    EXPECT_FALSE(protocolo->Instalado());
    protocolo->Executar(); // nothing to start
    EXPECT_FALSE(protocolo->Executando());

    // Installed while the hub runs: the next rebuild of the lists finds it, in the same object.
    InstalarSubstituto(QStringLiteral("KVProtocolo"), QStringLiteral("KVProtocolo"), JanelaPrincipal(6, ptWindows));
    InstalarSubstituto(QStringLiteral("KVPortal"), QStringLiteral("KVPortal"),
                       JanelaPrincipal(kCodigoPortal, ptWindows));
    CarregarCatalogo();
    ASSERT_EQ(FCatalogo->SistemasLocais()->PorCodigo(6), protocolo);
    EXPECT_TRUE(protocolo->Instalado());
    EXPECT_TRUE(portal->Instalado());

    AbrirSistema(*protocolo);
    ASSERT_TRUE(Esperar([&] { return protocolo->Executando(); })) << "its window never appeared";
    AbrirSistema(*portal);
    ASSERT_TRUE(Esperar([&] { return portal->Executando(); }));
    const platform::WindowHandle janelaProtocolo = JanelasDe(protocolo).front()->Handle();
    const platform::WindowHandle janelaPortal = JanelasDe(portal).front()->Handle();
    ASSERT_NE(janelaProtocolo, 0u);
    EXPECT_NE(janelaProtocolo, janelaPortal);

    // Found as soon as it exists; it can take the focus once shown (the hub's main window
    // waits after a launch for the same reason).
    EXPECT_TRUE(Esperar([&] { return portal->Focar(); }));
    EXPECT_EQ(platform::ActiveWindow(), janelaPortal);
    // Chosen again while running: brought to the front, not started a second time.
    AbrirSistema(*protocolo);
    EXPECT_EQ(platform::ActiveWindow(), janelaProtocolo);
    AbrirSistema(*protocolo);
    QThread::msleep(1000); // room for a second start to show up, were there one
    ASSERT_EQ(FInicios->Linhas().size(), 2) << FInicios->Linhas().join(u'|').toStdString();
    EXPECT_TRUE(FInicios->Linhas().front().endsWith(u' ' + JanelaPrincipal(6, ptWindows).Titulo));

    // Its program ended: no longer running, and the next choice starts it again.
    for (qint64 pid : FInicios->Pids())
        ::kill(static_cast<pid_t>(pid), SIGTERM);
    EXPECT_TRUE(Esperar([&] { return !protocolo->Executando() && !portal->Executando(); }))
        << "the stand-ins did not end on SIGTERM";
    EXPECT_FALSE(protocolo->Focar());
    AbrirSistema(*protocolo);
    EXPECT_TRUE(Esperar([&] { return protocolo->Executando(); }));
    EXPECT_EQ(FInicios->Linhas().size(), 3);
    EXPECT_TRUE(FInicios->Linhas().back().endsWith(u' ' + JanelaPrincipal(6, ptWindows).Titulo));
}

TEST_F(LancamentoSistema, ASystemWithoutItsInstallationFileIsNotInstalled)
{
    const JanelaCatalogo janela{QStringLiteral("TfrmPrincipalKVHonorarios"), QString::fromUtf8("KVHonorários")};
    InstalarSubstituto(QStringLiteral("KVHonorarios"), QStringLiteral("KVHonorarios"), janela);
    CarregarCatalogo();
    ISistemaLocalPtr honorarios = FCatalogo->SistemasLocais()->PorCodigo(5);
    ASSERT_TRUE(honorarios && honorarios->Executavel());
    EXPECT_FALSE(honorarios->Instalado()) << "KVHonorarios.lic is missing";

    FRaiz.WriteFile(QStringLiteral("opt/Kavelin Zizavidadav/KVHonorarios/KVHonorarios.lic"), "licença");
    EXPECT_TRUE(honorarios->Instalado());
    // The window the catalogue describes is the one the stand-in opens (accents included).
    EXPECT_EQ(JanelaPrincipal(5, ptWindows).Classe, janela.Classe);
    EXPECT_EQ(JanelaPrincipal(5, ptWindows).Titulo, janela.Titulo);
    honorarios->Executar();
    EXPECT_TRUE(Esperar([&] { return honorarios->Executando(); }));
    // Its cloud counterpart is another system: an open local window is not it running.
    const ISistemaNuvemPtr nuvem = FCatalogo->SistemasNuvem()->PorCodigo(5);
    ASSERT_TRUE(nuvem);
    EXPECT_FALSE(nuvem->Executando());
}

// The hub's own windows carry the hub's catalogue class and title; they are real Qt
// windows of this process on the shared server (the one Qt talks to).
class JanelasDoHub : public LancamentoTeste
{
protected:
    void SetUp() override
    {
        if (!TemDisplay() || QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "no X display";
        LancamentoTeste::SetUp();
    }
};

// Names the native window as the hub's are named (WM_CLASS "TApplication").
void DefinirClasse(QWidget &janela, const QByteArray &classe)
{
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    ASSERT_TRUE(x11);
    const QByteArray valor = "kvtrivenor" + QByteArray(1, '\0') + classe + QByteArray(1, '\0');
    xcb_change_property(x11->connection(), XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(janela.winId()),
                        XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8, static_cast<uint32_t>(valor.size()), valor.constData());
    xcb_flush(x11->connection());
}

TEST_F(JanelasDoHub, OwnWindowsNeverCountAsAnotherHubButAnotherProcesssDoes)
{
    CarregarCatalogo();
    const ISistemaLocalPtr hub = FCatalogo->KVTrivenor();
    ASSERT_TRUE(hub);
    const JanelaCatalogo janela = JanelaPrincipal(kCodigoKVTrivenor, ptWindows);
    ASSERT_EQ(janela.Classe, QStringLiteral("TApplication"));

    QWidget principal;
    principal.setWindowTitle(janela.Titulo);
    DefinirClasse(principal, janela.Classe.toUtf8());
    principal.show();
    QWidget login;
    login.setWindowTitle(QStringLiteral("KV Trivenor"));
    DefinirClasse(login, janela.Classe.toUtf8());
    login.show();
    const std::string classe = janela.Classe.toStdString();
    ASSERT_TRUE(Esperar([&] {
        QCoreApplication::processEvents();
        return platform::FindTopLevelWindow(classe, janela.Titulo.toStdString()) != 0 &&
               platform::FindTopLevelWindow(classe, "KV Trivenor") != 0;
    })) << "the test's own windows never appeared";
    EXPECT_FALSE(hub->Executando());
    EXPECT_FALSE(hub->Focar());

    // Another hub: the same class and title from another program.
    const QString programa = InstalarSubstituto(QStringLiteral("OutroHub"), QStringLiteral("KVTrivenor"), janela);
    QProcess outro;
    outro.start(programa, {QStringLiteral("--sair-apos=60")});
    ASSERT_TRUE(Esperar([&] { return hub->Executando(); })) << "another hub's window was not recognised";
    EXPECT_NE(static_cast<WId>(JanelasDe(hub).front()->Handle()), principal.winId());
    outro.terminate();
    EXPECT_TRUE(outro.waitForFinished(10000));
    EXPECT_EQ(outro.exitStatus(), QProcess::NormalExit) << "SIGTERM ends the stand-in cleanly";
    EXPECT_FALSE(hub->Executando());
}

} // namespace
