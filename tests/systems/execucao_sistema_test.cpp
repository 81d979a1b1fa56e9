// Running, focusing and launching systems against real windows (Xvfb) and real programs.
#include "foundation/files/erros_arquivo.h"
#include "catalogo_teste.h"

#include "databases/model/banco_dados.h"
#include "foundation/files/pastas_aplicacao.h"
#include "platform/windows.h"
#include "systems/sistemas_especiais.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QThread>
#include <cstring>
#include <xcb/xcb.h>

namespace {

// Tests that need real X windows call this first and skip when DISPLAY is unset or empty, so the
// file's other tests still run headless.
bool TemDisplay()
{
    return !qEnvironmentVariableIsEmpty("DISPLAY");
}

// Polls the condition every 20 ms and returns true once it holds, or false once more than the
// limit (10000 ms by default) has passed. The condition is always checked before any sleep, so one
// that already holds returns at once.
bool Esperar(const std::function<bool()> &condicao, int milissegundos = 10000)
{
    QElapsedTimer relogio;
    relogio.start();
    while (!condicao()) {
        if (relogio.elapsed() > milissegundos)
            return false;
        QThread::msleep(20);
    }
    return true;
}

// A name no other test uses on the shared X server.
QString Unico(const char *base)
{
    // Adds the process id to the base, e.g. "KvSistemaTeste" in process 1234 gives
    // "KvSistemaTeste1234", so two test runs sharing an X server never see each other's windows.
    return QString::fromUtf8(base) + QString::number(QCoreApplication::applicationPid());
}

// A window of another process (the files helper), closed with the object.
class JanelaOutroProcesso
{
public:
    // Starts the helper with the class and title as its arguments, then waits up to 10 s for a
    // top-level window with that class and title. If none shows up, FHandle stays 0, and the tests
    // assert against that.
    JanelaOutroProcesso(const QString &classe, const QString &titulo)
    {
        FProcesso.start(QStringLiteral(KV_TEST_HELPERS_DIR "/kv_files_window"), {classe, titulo});
        Esperar([&] {
            // Windows owned by this process are skipped, so a JanelaPropria with the same class
            // and title is never taken. If several foreign windows match, the last one listed
            // wins.
            for (platform::WindowHandle w : platform::FindTopLevelWindows(classe.toStdString(), titulo.toStdString()))
                if (platform::WindowProcessId(w) != static_cast<uint32_t>(QCoreApplication::applicationPid()))
                    FHandle = w;
            return FHandle != 0;
        });
    }
    // The helper is killed and then waited for, so its window is gone before the next test looks
    // for windows with the same class.
    ~JanelaOutroProcesso()
    {
        FProcesso.kill();
        FProcesso.waitForFinished();
    }
    uint32_t Handle() const { return FHandle; }

private:
    QProcess FProcesso;
    uint32_t FHandle = 0;
};

// A top-level window of this very process that names it as owner, as Qt's windows do.
class JanelaPropria
{
public:
    // Opens a connection of its own to the default display. If the connection fails, the
    // constructor returns with FJanela still 0 and no window, which leaves Executando with nothing
    // to find.
    JanelaPropria(const QString &classe, const QString &titulo)
    {
        FConexao = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(FConexao))
            return;
        xcb_screen_t *tela = xcb_setup_roots_iterator(xcb_get_setup(FConexao)).data;
        FJanela = xcb_generate_id(FConexao);
        xcb_create_window(FConexao, XCB_COPY_FROM_PARENT, FJanela, tela->root, 0, 0, 50, 50, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, tela->root_visual, 0, nullptr);
        const std::string c = classe.toStdString();
        // WM_CLASS holds the instance name and the class name, each ending in a NUL. Both get the
        // same text, so a look-up by class matches whichever half it reads.
        const std::string wmClass = c + '\0' + c + '\0';
        xcb_change_property(FConexao, XCB_PROP_MODE_REPLACE, FJanela, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 8,
                            static_cast<uint32_t>(wmClass.size()), wmClass.data());
        const std::string t = titulo.toStdString();
        xcb_change_property(FConexao, XCB_PROP_MODE_REPLACE, FJanela, Atomo("_NET_WM_NAME"), Atomo("UTF8_STRING"), 8,
                            static_cast<uint32_t>(t.size()), t.data());
        const uint32_t pid = static_cast<uint32_t>(QCoreApplication::applicationPid());
        // _NET_WM_PID names this process, which is what makes the hub treat the window as its own.
        xcb_change_property(FConexao, XCB_PROP_MODE_REPLACE, FJanela, Atomo("_NET_WM_PID"), XCB_ATOM_CARDINAL, 32, 1,
                            &pid);
        xcb_map_window(FConexao, FJanela);
        xcb_flush(FConexao);
        // Mapping is asynchronous, so the constructor waits until the platform look-up can see the
        // window. Without the wait, the test that follows could pass without the window ever being
        // found.
        Esperar([&] { return !platform::FindTopLevelWindows(c, t).empty(); });
    }
    // Closing the connection lets the X server destroy the window, since windows belong to the
    // client that created them.
    ~JanelaPropria() { xcb_disconnect(FConexao); }

private:
    // Interns the atom by name, creating it if it does not exist yet. It returns XCB_NONE when the
    // reply fails, and the reply is freed in either case.
    xcb_atom_t Atomo(const char *nome)
    {
        xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(
            FConexao, xcb_intern_atom(FConexao, 0, static_cast<uint16_t>(std::strlen(nome)), nome), nullptr);
        const xcb_atom_t atomo = r ? r->atom : XCB_NONE;
        std::free(r);
        return atomo;
    }
    xcb_connection_t *FConexao = nullptr;
    xcb_window_t FJanela = 0;
};

// Builds a catalogue row by hand. For example, Linha(50, ptWindows) gives the label "Sis50", the
// folder "Sis" and the executable "Sis.exe".
TDadosSistema Linha(int codigo, TPlataforma plataforma, const QString &pasta = QStringLiteral("Sis"))
{
    TDadosSistema dados;
    dados.CodigoSistema = codigo;
    dados.Rotulo = QStringLiteral("Sis%1").arg(codigo);
    dados.Plataforma = plataforma;
    dados.Pasta = pasta;
    dados.Executavel = pasta + QStringLiteral(".exe");
    return dados;
}

// Appends a window descriptor to the tables shared through FAmbiente. A system built earlier still
// sees rows added later, as the first test shows when the result of Executando changes.
void Janela(TTabelasCatalogo &tabelas, int codigo, const QString &classe, const QString &titulo,
            TPlataforma plataforma)
{
    TDadosJanelaSistema j;
    j.CodigoSistema = codigo;
    j.Classe = classe;
    j.Titulo = titulo;
    j.Plataforma = plataforma;
    tabelas.Janelas.push_back(j);
}

class ExecucaoSistema : public CatalogoTeste
{
};

// A descriptor matches only when both its system code and its platform match the system's. So
// neither the DOS row for code 30 nor the Windows row for code 31 makes the Windows system 30 run.
TEST_F(ExecucaoSistema, OnlyDescriptorsOfTheSystemsOwnPlatformFindItRunning)
{
    if (!TemDisplay())
        GTEST_SKIP() << "no X display";
    const QString classe = Unico("KvSistemaTeste");
    JanelaOutroProcesso aberta(classe, QStringLiteral("Sistema 30"));
    ASSERT_NE(aberta.Handle(), 0u);

    Janela(TabelasCatalogo(), 30, classe, QStringLiteral("Sistema 30"), ptDOS);
    Janela(TabelasCatalogo(), 31, classe, QStringLiteral("Sistema 30"), ptWindows);
    TSistemaLocal sistema(Linha(30, ptWindows), FAmbiente);
    EXPECT_FALSE(sistema.Executando()) << "the descriptor is of another platform";
    EXPECT_FALSE(sistema.Focar());
    EXPECT_TRUE(sistema.Janelas().empty());

    // Janelas keeps every matching descriptor in table order. The one whose title finds no window
    // keeps handle 0.
    Janela(TabelasCatalogo(), 30, classe, QStringLiteral("Outro titulo"), ptWindows);
    Janela(TabelasCatalogo(), 30, classe, QStringLiteral("Sistema 30"), ptWindows);
    EXPECT_TRUE(sistema.Executando());
    ASSERT_EQ(sistema.Janelas().size(), 2u) << "every descriptor of the platform, found or not";
    EXPECT_EQ(sistema.Janelas()[0]->Handle(), 0u);
    EXPECT_EQ(sistema.Janelas()[1]->Handle(), aberta.Handle());
    EXPECT_TRUE(sistema.Focar());
    EXPECT_EQ(platform::ActiveWindow(), aberta.Handle());

    // The same code on the DOS platform matches the DOS row. Instalado is false because nothing
    // was installed under the folder "Sis".
    TSistema nenhum(Linha(30, ptDOS), FAmbiente);
    EXPECT_TRUE(nenhum.Executando()) << "the DOS descriptor does find it for the DOS system";
    EXPECT_FALSE(nenhum.Instalado());
}

TEST_F(ExecucaoSistema, TheHubsOwnWindowsNeverCountAsAnotherHub)
{
    if (!TemDisplay())
        GTEST_SKIP() << "no X display";
    const QString classe = Unico("KvHubTeste");
    Janela(TabelasCatalogo(), kCodigoKVTrivenor, classe, QStringLiteral("KVTrivenor"), ptWindows);
    TKVTrivenor hub(Linha(kCodigoKVTrivenor, ptWindows, QStringLiteral("KVTrivenor")), FAmbiente);

    // A window whose _NET_WM_PID is this process matches the hub's descriptor, yet Executando
    // stays false.
    JanelaPropria propria(classe, QStringLiteral("KVTrivenor"));
    EXPECT_FALSE(hub.Executando());

    // Another hub's window found after this one's: it counts.
    JanelaOutroProcesso outra(classe, QStringLiteral("KVTrivenor"));
    ASSERT_NE(outra.Handle(), 0u);
    EXPECT_TRUE(hub.Executando());
    EXPECT_EQ(hub.Janelas().front()->Handle(), outra.Handle());
}

// This test needs no display, because only the executable's path is compared.
TEST_F(ExecucaoSistema, TheHubsExecutableIsAlwaysTheRunningProgram)
{
    TKVTrivenor hub(Linha(kCodigoKVTrivenor, ptWindows, QStringLiteral("KVTrivenor")), FAmbiente);
    ASSERT_TRUE(hub.Executavel());
    EXPECT_EQ(QFileInfo(hub.Executavel()->Caminho()).canonicalFilePath(),
              QFileInfo(QCoreApplication::applicationFilePath()).canonicalFilePath());
    EXPECT_TRUE(hub.Instalado());
}

TEST_F(ExecucaoSistema, CloudWindowTitlesNameTheCustomerAndTheConfiguredServer)
{
    if (!TemDisplay())
        GTEST_SKIP() << "no X display";

    class Cliente : public IProvedorCliente
    {
    public:
        int CodigoCliente() const override { return 42; }
        QString RazaoSocial() const override { return QStringLiteral("Açúcar Ltda"); }
    };
    class Nuvem : public IProvedorNuvem
    {
    public:
        void CarregarConfiguracoes() override { ++Recargas; }
        IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &) override
        {
            return Configurado ? std::make_shared<TConfiguracaoNuvemFalsa>(QStringLiteral("srv01")) : nullptr;
        }
        void Executar(ISistemaNuvem &, const IConfiguracaoNuvemPtr &) override { ++Execucoes; }
        IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &,
                                                 const TDadosSistemaNuvem &) override
        {
            return nullptr;
        }
        bool Configurado = false;
        int Recargas = 0, Execucoes = 0;
    };
    auto nuvem = std::make_shared<Nuvem>();
    DefinirProvedorNuvem(nuvem);
    DefinirProvedorCliente(std::make_shared<Cliente>());

    const QString classe = Unico("kvnuvemteste");
    // The title in the catalogue is a template. With customer code 42, the name "Açúcar Ltda" and
    // the server "srv01", it expands to the title given to the helper window below.
    Janela(TabelasCatalogo(), 40, classe, QStringLiteral("{RazaoSocialCliente} {CodigoCliente} - Sis40 ({ServidorRemoto})"), ptNuvem);
    JanelaOutroProcesso aberta(classe, QStringLiteral("Açúcar Ltda 42 - Sis40 (srv01)"));
    ASSERT_NE(aberta.Handle(), 0u);

    TSistemaNuvem sistema(Linha(40, ptWindows), FAmbiente);
    // While the provider returns no configuration, the cloud rows are skipped, so the window is
    // not found even though it is open.
    EXPECT_FALSE(sistema.Executando()) << "without a configuration the rows are skipped";
    EXPECT_GE(nuvem->Recargas, 1) << "the configurations are read again before the look-up";
    // With no configuration, Executar launches nothing through the provider.
    sistema.Executar();
    EXPECT_EQ(nuvem->Execucoes, 0);

    nuvem->Configurado = true;
    EXPECT_TRUE(sistema.Executando());
    EXPECT_EQ(sistema.Janelas().front()->Handle(), aberta.Handle());
    sistema.Executar();
    EXPECT_EQ(nuvem->Execucoes, 1) << "launched through its configuration";
}

TEST_F(ExecucaoSistema, LaunchOpensTheExecutableWithItsParametersInItsFolderAndReloadsTheDatabases)
{
    // The script writes its working folder and then one line per argument into saida.tmp, then
    // renames the file. The test therefore never reads a half-written saida.txt.
    const QString exe = Instalar(QStringLiteral("Sis/Sis"), "#!/bin/sh\n"
                                                            "pwd > saida.tmp\n"
                                                            "for a in \"$@\"; do echo \"$a\" >> saida.tmp; done\n"
                                                            "mv saida.tmp saida.txt\n");
    // Only the owner can run the script. This is enough for the launch because the test process
    // owns the file.
    QFile(exe).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // A database that counts its re-reads.
    class Banco : public TBancoDados
    {
    public:
        using TBancoDados::TBancoDados;
        void Carregar() override { ++Cargas; }
        int Cargas = 0;
    };
    auto banco = std::make_shared<Banco>(
        TDadosBanco{}, std::make_shared<TServidorFirebird>(gbdFirebird_2_5, QStringLiteral("127.0.0.1"), 3050, soLinux),
        QStringLiteral("/dados"), QString());
    class Descoberta : public IProvedorBancosDados
    {
    public:
        explicit Descoberta(std::shared_ptr<Banco> b) : FBanco(std::move(b)) {}
        // Each call to Carregar on the system adds this same database object through the provider.
        void Carregar(ISistemaBancoDados &Sistema) override { Sistema.BancosDados()->Adicionar(FBanco, true); }
        std::shared_ptr<Banco> FBanco;
    };
    DefinirProvedorBancosDados(std::make_shared<Descoberta>(banco));

    TDadosSistema linha = Linha(50, ptWindows);
    // The parameter text is split the way a shell would split it. The quoted words stay one
    // argument, so the script must receive "-empresa", "Açúcar Ltda" and "/x".
    linha.Parametro = QStringLiteral("-empresa \"Açúcar Ltda\" /x");
    TDadosBanco dadosBanco;
    dadosBanco.CodigoSistema = 50;
    TSistemaBancoDados sistema(linha, dadosBanco, FAmbiente);
    ASSERT_TRUE(sistema.Executavel());
    // Carregar asks the provider set just above, which gives the one database checked on the next
    // line.
    sistema.Carregar();
    ASSERT_EQ(sistema.BancosDados()->Quantidade(), 1);
    // Launching reloads each database the system holds. The counter below expects exactly one
    // reload.
    sistema.Executar();
    // The provider is cleared so that systems in other tests do not find this database.
    DefinirProvedorBancosDados(nullptr);
    EXPECT_EQ(banco->Cargas, 1);

    const QString saida = caminhos::Juntar(caminhos::Diretorio(exe), QStringLiteral("saida.txt"));
    ASSERT_TRUE(Esperar([&] { return QFileInfo::exists(saida); }));
    QFile f(saida);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList linhas = QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    // One line is the working folder, and three are the arguments.
    ASSERT_EQ(linhas.size(), 4);
    // The script must have run inside its own folder, which is compared after resolving links.
    EXPECT_EQ(QFileInfo(linhas[0]).canonicalFilePath(), QFileInfo(caminhos::Diretorio(exe)).canonicalFilePath());
    EXPECT_EQ(linhas.mid(1), QStringList({"-empresa", QStringLiteral("Açúcar Ltda"), "/x"}));
}

// Removed while the hub runs: the desktop's opener would fail without a word, so the launch
// names the missing file.
TEST_F(ExecucaoSistema, AProgramRemovedWhileTheHubRunsIsNamedToTheCaller)
{
    // The default content "x" is enough, because this program is never run.
    const QString exe = Instalar(QStringLiteral("Sis/Sis"));
    TSistemaLocal sistema(Linha(51, ptWindows), FAmbiente);
    ASSERT_TRUE(sistema.Executavel());
    // The file is removed after Executavel has found it, so only the check made at launch time can
    // notice that it is missing.
    ASSERT_TRUE(QFile::remove(exe));
    try {
        sistema.Executar();
        FAIL() << "a missing program was launched";
    } catch (const EArquivoNaoEncontrado &e) {
        // The message names the system's label, Sis51, and the full path that was looked for.
        EXPECT_EQ(e.Message(), QStringLiteral("O programa do sistema Sis51 não foi encontrado: ") + exe);
    }
}

} // namespace
