// Database maintenance against the real Firebird server: counts, user rows, the restart of
// the marked databases, what counts as done, and the window.
#include "../databases/ambiente_bancos_teste.h"
#include "../databases/ouvinte_mudo_teste.h"
#include "../databases/servidor_firebird_teste.h"
#include "../shell/ui/janela_teste.h"

#include "backup/restauracoes_incompletas.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/propriedades_banco_firebird.h"
#include "databases/model/banco_dados.h"
#include "foundation/paths.h"
#include "foundation/ui_hooks.h"
#include "maintenance/manutencao_bancos_dados.h"
#include "maintenance/ui/frm_manutencao_base_dados.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <atomic>
#include <chrono>
#include <thread>

namespace {

// A backup whose databases the test gives; its discovery gives them again.
class TBackupManutencao : public TBackupSistema
{
public:
    // The label names the system. The backup file name and mask are fixed, and the parent and last
    // argument are left empty.
    explicit TBackupManutencao(const QString &Rotulo)
        : TBackupSistema(nullptr, Rotulo, QStringLiteral("copia.bck"), QStringLiteral("*.bck"), QString())
    {
    }
    // Filled by the fixture's Banco().
    std::vector<IBancoDadosPtr> Lista;
    // Each discovery clears the current list first and then adds every database of Lista again, so
    // repeated loads give the same list without duplicates.
    void Carregar() override
    {
        BancosDadosAtuais()->Limpar();
        for (const IBancoDadosPtr &b : Lista)
            BancosDadosAtuais()->Adicionar(b, true);
    }
};

} // namespace

// Works against the real Firebird server. Builds two systems, "Um" and "Dois", whose databases are
// created on demand by Banco(). Anexar keeps extra attachments open, and every database in FOnline
// is started again at TearDown.
class ManutencaoBancos : public ServidorFirebirdTeste
{
public:
    void SetUp() override
    {
        ServidorFirebirdTeste::SetUp();
        // When the base fixture skipped, for example with no server, nothing else is prepared.
        if (IsSkipped())
            return;
        FBackups = std::make_shared<TBackupsSistemas>();
        // The order of addition is the order Sistemas() reports in the first test.
        for (const char *rotulo : {"Um", "Dois"}) {
            auto b = std::make_shared<TBackupManutencao>(QString::fromLatin1(rotulo));
            FBackups->Adicionar(b, false);
            FBackup[QString::fromLatin1(rotulo)] = b;
        }
    }
    void TearDown() override
    {
        // Each database the test created is started again, with errors ignored, so a test that
        // shut one down does not leave it that way for the base TearDown. A test whose server
        // never answers clears FOnline to skip this.
        for (const IBancoDadosPtr &b : FOnline) {
            TServicoFirebird servico(Dados());
            try {
                IniciarBancoFirebird(servico, b->CaminhoArquivo());
            } catch (const std::exception &) {
            }
        }
        ServidorFirebirdTeste::TearDown();
    }

    // Creates the database file on the real server and describes it with the fixture's own user
    // and password. It is registered with a shared Linux Firebird 2.5 server entry: the fixture's
    // host and port, unless a host or a positive port is given. The database is added to the
    // system's Lista and to FOnline.
    IBancoDadosPtr Banco(const QString &Sistema, const QString &Nome, const QString &Host = {}, int Porta = 0)
    {
        const QString caminho = CriarBanco(Nome);
        TDadosBanco dados = DescritorTeste(caminhos::NomeArquivo(caminho));
        dados.Rotulo = Nome;
        dados.Usuario = Dados().Usuario;
        dados.Senha = Dados().Senha;
        auto servidor = ServidoresFirebirdCompartilhados()->Adicionar(Host.isEmpty() ? Dados().Host : Host,
                                                                      Porta > 0 ? Porta : Dados().Porta, soLinux,
                                                                      gbdFirebird_2_5, true);
        auto banco = std::make_shared<TBancoDados>(dados, servidor, caminhos::Diretorio(caminho), QString());
        FBackup[Sistema]->Lista.push_back(banco);
        FOnline.push_back(banco);
        return banco;
    }
    // Other attachments to the database, kept open by the test.
    void Anexar(const IBancoDadosPtr &Banco, int N)
    {
        for (int i = 0; i < N; ++i) {
            // Each attachment is its own connection, kept in FAnexos for the life of the fixture,
            // so the server counts N more users of that database.
            FAnexos.push_back(std::make_unique<TConexaoFirebird>(Dados(Banco->CaminhoArquivo())));
            FAnexos.back()->Conectar();
        }
    }
    // Refreshes, then reads the user count of row Linha; at() throws for a missing row. An unknown
    // count gives -1, a value never equal to an expected count, so a caller waiting for that count
    // keeps waiting.
    int Contagem(TManutencaoBancosDados &M, int Linha)
    {
        M.Atualizar();
        return M.Bancos().at(static_cast<size_t>(Linha)).Usuarios.value_or(-1);
    }

    // Its Log() is searched in the half-restored-database test.
    TAmbienteBancos FAmbiente;
    TBackupsSistemasPtr FBackups;
    std::map<QString, std::shared_ptr<TBackupManutencao>> FBackup;
    std::vector<IBancoDadosPtr> FOnline;
    std::vector<std::unique_ptr<TConexaoFirebird>> FAnexos;
};

TEST_F(ManutencaoBancos, OneDatabaseComesMarkedItsAttachmentsEndAndTheOutcomeStays)
{
    const IBancoDadosPtr banco = Banco(QStringLiteral("Um"), QStringLiteral("um.fdb"));
    Banco(QStringLiteral("Dois"), QStringLiteral("outro.fdb"));
    Anexar(banco, 3);
    // An empty filter lists every system, in the order they were added.
    TManutencaoBancosDados m(FBackups, {});
    EXPECT_EQ(m.Sistemas(), (QStringList{QStringLiteral("Um"), QStringLiteral("Dois")}));

    // "Um" holds a single database, and it comes marked.
    m.Selecionar(QStringLiteral("Um"));
    ASSERT_EQ(m.Bancos().size(), 1u);
    EXPECT_TRUE(m.Bancos()[0].Selecao);
    // The three attachments from Anexar may not show in the count at once, so the count is
    // awaited.
    EXPECT_EQ(AguardarServidor([&] { return Contagem(m, 0); }, 3), 3);
    // One user entry per open attachment: three here.
    EXPECT_EQ(m.Usuarios().size(), 3u);

    // Running restarts the marked database. Its outcome becomes true and its attachments end, so
    // the count falls to 0.
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Sucesso);
    EXPECT_EQ(m.Bancos()[0].Realizada, std::optional<bool>(true));
    EXPECT_EQ(AguardarServidor([&] { return Contagem(m, 0); }, 0), 0);
    // The outcome stays through a refresh; another system and back forgets it.
    m.Atualizar();
    EXPECT_EQ(m.Bancos()[0].Realizada, std::optional<bool>(true));
    m.Selecionar(QStringLiteral("Dois"));
    m.Selecionar(QStringLiteral("Um"));
    // After selecting another system and coming back, the row has no outcome at all: nullopt
    // rather than false.
    EXPECT_FALSE(m.Bancos()[0].Realizada.has_value());
}

TEST_F(ManutencaoBancos, OnlyMarkedDatabasesAreRestartedAndEachMustComeBack)
{
    const IBancoDadosPtr a = Banco(QStringLiteral("Um"), QStringLiteral("a.fdb"));
    const IBancoDadosPtr b = Banco(QStringLiteral("Um"), QStringLiteral("b.fdb"));
    TManutencaoBancosDados m(FBackups, {});
    m.Selecionar(QStringLiteral("Um"));
    ASSERT_EQ(m.Bancos().size(), 2u);
    // With two databases, neither comes marked. Running then returns NadaMarcado without touching
    // the server.
    EXPECT_FALSE(m.Bancos()[0].Selecao);
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::NadaMarcado);
    // The message text is compared literally, including its two carriage returns.
    EXPECT_EQ(TManutencaoBancosDados::Mensagem(TManutencaoBancosDados::TConclusao::NadaMarcado),
              QStringLiteral("\"Prezado Cliente\"\r\rSelecione ao menos um banco de dados para realizar a manutenção!"));

    // Already shut down before the run: the refresh cannot count it; the run brings it back.
    {
        TServicoFirebird servico(Dados());
        EncerrarBancoFirebird(servico, a->CaminhoArquivo());
    }
    m.Atualizar();
    // A refresh that cannot reach the database leaves its count empty and sets its outcome to
    // false.
    EXPECT_FALSE(m.Bancos()[0].Usuarios.has_value());
    EXPECT_EQ(m.Bancos()[0].Realizada, std::optional<bool>(false));
    m.Bancos()[0].Selecao = true;
    m.Bancos()[1].Selecao = true;
    // Both are marked. The run brings the shut-down one back on line, so its count reads 0.
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Sucesso);
    EXPECT_EQ(m.Bancos()[0].Usuarios, std::optional<int>(0));

    // The database does not come back on line (the server went away between the two
    // steps): a failure, never "realizada com sucesso".
    m.Reiniciar = [&](IBancoDados &Banco) {
        if (&Banco == a.get())
            Banco.Encerrar();
        else
            Banco.Reiniciar();
    };
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Parcial);
    EXPECT_EQ(m.Bancos()[0].Realizada, std::optional<bool>(false));
    EXPECT_EQ(m.Bancos()[1].Realizada, std::optional<bool>(true));
    // A database the refresh could not reach loses its mark; marked again, it fails alone.
    EXPECT_FALSE(m.Bancos()[0].Selecao);
    m.Bancos()[0].Selecao = true;
    m.Bancos()[1].Selecao = false;
    // With only the unreachable database marked, the run is a plain failure.
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Falhou);
}

TEST_F(ManutencaoBancos, AServerThatNeverAnswersCostsTheTimeLimitAndIsAFailure)
{
    // The listener accepts on a port but never answers. A positive port means it bound.
    OuvinteMudo ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    // The application's ini in its data folder sets TempoLimiteConexao to 2, so the connection
    // gives up after that limit.
    QFile ini(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[BancoDados]\nTempoLimiteConexao=2\n");
    ini.close();
    Banco(QStringLiteral("Um"), QStringLiteral("mudo.fdb"), QStringLiteral("127.0.0.1"), ouvinte.Porta());
    // Cleared so TearDown does not try to start a database on the silent listener.
    FOnline.clear();
    TManutencaoBancosDados m(FBackups, {});
    QElapsedTimer relogio;
    relogio.start();
    m.Selecionar(QStringLiteral("Um"));
    EXPECT_FALSE(m.Bancos()[0].Usuarios.has_value());
    m.Bancos()[0].Selecao = true;
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Falhou);
    // The refresh and the run together must end well inside 60 seconds, so the limit is honoured
    // on every connection attempt.
    EXPECT_LT(relogio.elapsed(), 60000);
}

TEST_F(ManutencaoBancos, TheWindowShowsRowsRunsAndKeepsItsIcons)
{
    janela_teste::PrepararAparencia();
    const IBancoDadosPtr um = Banco(QStringLiteral("Um"), QStringLiteral("janela1.fdb"));
    const IBancoDadosPtr dois = Banco(QStringLiteral("Um"), QStringLiteral("janela2.fdb"));
    Anexar(um, 2);
    Anexar(dois, 1);
    QStringList caixas;
    // Records each message text and answers OK, so no real dialog blocks the test.
    ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        caixas << t;
        return ui_hooks::RespostaOk;
    });
    // The filter keeps only "Um", so the combo box lists one system.
    TManutencaoBancosDados m(FBackups, [](const IBackupSistema &b) { return b.Rotulo() == QLatin1String("Um"); });
    TfrmManutencaoBaseDados janela(nullptr, m);
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    EXPECT_EQ(janela.cmbSistema->count(), 1);
    janela.cmbSistema->setCurrentIndex(0);
    // Atualizar is clicked on each attempt until the user grid shows the three attachments (two
    // plus one).
    EXPECT_EQ(AguardarServidor([&] {
                  janela.btnAtualizar->click();
                  return janela.dbgUsuarios->rowCount();
              }, 3),
              3);
    ASSERT_EQ(janela.dbgBancosDados->rowCount(), 2);
    janela_teste::Capturar(&janela, QStringLiteral("manutencao_base_dados"));

    // With nothing marked, Confirmar shows only the NadaMarcado message.
    janela.btnConfirmar->click();
    EXPECT_EQ(caixas, QStringList{TManutencaoBancosDados::Mensagem(TManutencaoBancosDados::TConclusao::NadaMarcado)});
    // Marks the first row.
    janela.AlternarMarca(0);
    // The restart runs on a worker thread (the window's rows and lists stay on this one).
    std::thread::id linhaReinicio;
    // Wraps the current hook, which is captured by value before it is replaced, and records the
    // thread the restart runs on.
    m.Reiniciar = [&linhaReinicio, original = m.Reiniciar](IBancoDados &b) {
        linhaReinicio = std::this_thread::get_id();
        original(b);
    };
    janela.btnConfirmar->click();
    EXPECT_EQ(caixas.last(), TManutencaoBancosDados::Mensagem(TManutencaoBancosDados::TConclusao::Sucesso));
    // A non-default id proves the hook ran; differing from this thread proves it ran on a worker.
    EXPECT_NE(linhaReinicio, std::thread::id());
    EXPECT_NE(linhaReinicio, std::this_thread::get_id());
    janela.btnAtualizar->click();
    // Column 3 keeps the outcome in Qt::UserRole: true for the restarted row, and no value for the
    // unmarked one.
    EXPECT_EQ(janela.dbgBancosDados->item(0, 3)->data(Qt::UserRole), QVariant(true));
    EXPECT_FALSE(janela.dbgBancosDados->item(1, 3)->data(Qt::UserRole).isValid());
    janela_teste::Capturar(&janela, QStringLiteral("manutencao_base_dados_executada"));
    // Removes the hook so later code goes back to real message boxes.
    ui_hooks::DefinirCaixaMensagem({});
}

// Escape from a field closes the window as "Retornar" does, but never while a restart runs
// (the window's title-bar button neither).
TEST_F(ManutencaoBancos, EscapeClosesTheWindowButNotWhileARestartRuns)
{
    janela_teste::PrepararAparencia();
    Banco(QStringLiteral("Um"), QStringLiteral("escape.fdb"));
    QStringList caixas;
    ui_hooks::DefinirCaixaMensagem([&](const QString &t, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        caixas << t;
        return ui_hooks::RespostaOk;
    });
    TManutencaoBancosDados m(FBackups, [](const IBackupSistema &b) { return b.Rotulo() == QLatin1String("Um"); });
    TfrmManutencaoBaseDados janela(nullptr, m);
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    janela.cmbSistema->setCurrentIndex(0);
    ASSERT_EQ(janela.dbgBancosDados->rowCount(), 1);

    // The restart waits until Escape and the close were tried on the user-interface thread.
    std::atomic<bool> tentado{false};
    // The restart posts a queued call to the window that presses Escape and tries close, then
    // waits up to 30 seconds for it. The call can only run if the user-interface thread keeps
    // handling events while the restart is under way.
    m.Reiniciar = [&, original = m.Reiniciar](IBancoDados &b) {
        QMetaObject::invokeMethod(
            &janela,
            [&] {
                QTest::keyClick(janela.cmbSistema, Qt::Key_Escape);
                janela.close();
                tentado = true;
            },
            Qt::QueuedConnection);
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!tentado && std::chrono::steady_clock::now() < limite)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        original(b);
    };
    janela.btnConfirmar->click();
    // Escape and close were both tried during the restart, yet the window stayed open and the run
    // still succeeded.
    EXPECT_TRUE(tentado);
    EXPECT_TRUE(janela.isVisible());
    EXPECT_EQ(caixas.value(0), TManutencaoBancosDados::Mensagem(TManutencaoBancosDados::TConclusao::Sucesso));

    // Shown again and with nothing running, Escape in a focused field closes the window as
    // rejected.
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    janela.cmbSistema->setFocus();
    ASSERT_TRUE(janela.cmbSistema->hasFocus());
    QTest::keyClick(janela.cmbSistema, Qt::Key_Escape);
    EXPECT_FALSE(janela.isVisible());
    EXPECT_EQ(janela.result(), QDialog::Rejected);
    ui_hooks::DefinirCaixaMensagem({});
}

TEST_F(ManutencaoBancos, AHalfRestoredDatabaseIsNeverRestartedAndEveryRestartIsLogged)
{
    const IBancoDadosPtr meio = Banco(QStringLiteral("Um"), QStringLiteral("meio.fdb"));
    const IBancoDadosPtr bom = Banco(QStringLiteral("Um"), QStringLiteral("bom.fdb"));
    // What a restore that did not finish leaves in the hub's data folder.
    TRestauracoesIncompletas().Marcar({meio->Chave(), meio->Rotulo(), QStringLiteral("Um"), meio->CaminhoArquivo(),
                                       QStringLiteral("/srv/meio.antes-da-restauracao-20260101-101010.FBK"),
                                       QDateTime::currentDateTime()});
    TManutencaoBancosDados m(FBackups, {});
    // The operator name appears in every log line of the run.
    m.Operador = QStringLiteral("ana");
    m.Selecionar(QStringLiteral("Um"));
    ASSERT_EQ(m.Bancos().size(), 2u);
    m.Bancos()[0].Selecao = true;
    m.Bancos()[1].Selecao = true;

    // The half-restored database is refused and the other one is restarted, so the run is Parcial.
    EXPECT_EQ(m.Executar(), TManutencaoBancosDados::TConclusao::Parcial);

    EXPECT_EQ(m.Bancos()[0].Realizada, std::optional<bool>(false));
    EXPECT_EQ(m.Bancos()[1].Realizada, std::optional<bool>(true));
    const QString recusa = QStringLiteral(
        "O banco de dados \"meio.fdb\" não será colocado em uso: uma restauração dele não foi concluída e ele pode "
        "conter só parte dos dados. Recoloque o conteúdo anterior, guardado em "
        "/srv/meio.antes-da-restauracao-20260101-101010.FBK, ou restaure-o novamente.");
    // Recusas holds one refusal text per refused database. It names the copy the user should put
    // back.
    EXPECT_EQ(m.Recusas(), QStringList{recusa});
    // Kept shut down: not even the hub's own login gets in.
    EXPECT_THROW(VerificarOnline(*meio), EFirebird);
    // All lines logged during the test, joined so each expected line can be searched.
    const QString log = FAmbiente.Log().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("Manutenção: reinício do banco meio.fdb (%1) pedido por ana: não realizado: ")
                                 .arg(meio->CaminhoArquivo()) +
                             recusa))
        << log.toStdString();
    EXPECT_TRUE(log.contains(
        QStringLiteral("Manutenção: reinício do banco bom.fdb (%1) pedido por ana: realizado").arg(bom->CaminhoArquivo())))
        << log.toStdString();
    // The login password used for the restarts must never reach the log.
    EXPECT_FALSE(log.contains(Dados().Senha));
}
