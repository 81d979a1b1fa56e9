// Discovery and the office's registration against the real server: an installed system
// whose registry entry points at a database on it, seen by the command-line tool and by
// the customer search.
#include "ouvinte_mudo_teste.h"
#include "servidor_firebird_teste.h"

#include "customer/cliente.h"
#include "discovery/descoberta_bancos_dados.h"
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "foundation/archive/backup_file.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/model/consulta_conectados.h"
#include "databases/model/listas_compartilhadas.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "support/arquivos_teste.h"
#include "support/temp_root.h"
#include "systems/catalogo_sistemas.h"
#include "common/tabelas_catalogo.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>

namespace {

// Fixture for discovery against the real server: it lays out the application folders, an empty
// log, the settings file with the suite's password and the fiscal system's executable, then
// creates a database holding one ESCRITORIO row. Each test then writes the registry entry, builds
// a catalogue or runs the tool, and reads that row back.
class DescobertaServidor : public ServidorFirebirdTeste
{
protected:
    void SetUp() override
    {
        ServidorFirebirdTeste::SetUp();
        // The base skips when no server is configured; returning here leaves FBanco and
        // FPastaBanco empty, which TearDown relies on.
        if (IsSkipped())
            return;
        ConfigurarPastasAplicacao();
        // The log starts empty for each test, so Log() reads back only this test's lines.
        FLog = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
        EscreverArquivo(FLog, "");
        CriarArquivoLog();
        // The suite's Firebird password comes from the hub's settings, never from code.
        EscreverArquivo(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini")),
                 "[BancoDados]\nSenhaPadrao=" + Dados().Senha.toUtf8() + "\n");
        // Only the file's existence at this path matters here; its content is a single byte.
        EscreverArquivo(caminhos::Juntar(DiretorioFabricante()->Caminho(), QStringLiteral("KVFiscal/KVFiscal.exe")), "x");

        // The database must carry the catalogue's file name, so it gets a folder of its own.
        FPastaBanco = Caminho(QStringLiteral("pasta"));
        QDir().mkpath(FPastaBanco);
        QFile::setPermissions(FPastaBanco, QFileDevice::Permissions(0x7777));
        // Tests compare the tool's output and the log with this exact string, so the upper-case
        // file name must not change.
        FBanco = FPastaBanco + QStringLiteral("/KVFISCAL.FDB");
        TConexaoFirebird::CriarBanco(Dados(FBanco));
        // This attachment ends only when `conexao` goes out of scope at the end of SetUp; the tool
        // test waits for the server to drop it.
        TConexaoFirebird conexao(Dados(FBanco));
        conexao.Conectar();
        // NR_TELEFONE is CHAR(20), so the server pads the stored phone with blanks that the search
        // test expects removed.
        ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE ESCRITORIO (CD_ESCRITORIO INTEGER, CD_PONTOADICIONAL "
                                                 "INTEGER, DS_RAZAOSOCIAL VARCHAR(100), NR_CNPJCPF VARCHAR(20), "
                                                 "DS_NOMEFANTASIA VARCHAR(60), NR_TELEFONE CHAR(20))"));
        // Code 2718 is above the 999 the skipping test rejects, so the search accepts this row as
        // it is.
        ExecutarFirebird(conexao, QStringLiteral("INSERT INTO ESCRITORIO VALUES (2718, 0, 'Horizonte Azul Ltda', "
                                                 "'11.222.333/0001-81', 'Horizonte Azul', '(19) 3251-4470')"));
    }
    void TearDown() override
    {
        // The catalogue goes and the provider is unregistered first, then the shared lists and the
        // log; files are removed after that and the base removes its own paths last.
        FCatalogo.reset();
        DefinirProvedorBancosDados(nullptr);
        RecriarListasCompartilhadas();
        LiberarArquivoLog();
        // Empty when SetUp returned early, so nothing is removed then.
        if (!FBanco.isEmpty())
            QFile::remove(FBanco);
        if (!FPastaBanco.isEmpty())
            QDir(FPastaBanco).removeRecursively();
        ServidorFirebirdTeste::TearDown();
    }

    // The fiscal system's registry entry, pointing at the test server (or another port).
    void Registrar(int Porta)
    {
        // The entry names the folder, not the file: discovery is expected to add KVFISCAL.FDB, as
        // the tool test checks the full path FBanco in its output.
        EscreverArquivo(caminhos::Juntar(DiretorioDadosComuns()->Caminho(), QStringLiteral("registro/HKEY_LOCAL_MACHINE.ini")),
                 QStringLiteral("[Software\\Kavelin Zizavidadav\\KVFiscal]\nCaminhoBanco=%1\nServidor=%2\nPorta=%3\n"
                                "SistemaOperacional=Linux\n")
                     .arg(FPastaBanco, Dados().Host)
                     .arg(Porta)
                     .toUtf8());
    }
    TCatalogoSistemas &Catalogo()
    {
        // A new catalogue is made and registered on each call, so a second call replaces the first
        // one held in FCatalogo.
        InstalarDescobertaBancosDados();
        FCatalogo = std::make_shared<TCatalogoSistemas>();
        RegistrarCatalogoSistemas(FCatalogo);
        FCatalogo->Preparar({}, nullptr);
        FCatalogo->UsarCatalogoPadrao();
        // The reference stays valid only while FCatalogo holds this catalogue.
        return *FCatalogo;
    }
    QString Log() const { return LerLog(FLog); }

    // Its path is handed to the tool as KVTRIVENOR_ROOT and holds the clients' files that are not
    // in the application folder.
    TempRoot FRaiz;
    QString FLog;
    QString FPastaBanco;
    QString FBanco;
    std::shared_ptr<TCatalogoSistemas> FCatalogo;
};

TEST_F(DescobertaServidor, TheToolShowsWhereTheDatabaseWasFoundAndWhoIsConnected)
{
    Registrar(Dados().Porta);
    TConexaoFirebird outra(Dados(FBanco));
    outra.Conectar();
    // The set-up's own attachment leaves the monitoring tables a moment after it detached.
    const auto outras = [&] { return ConsultarFirebird(outra, ConsultaConectados(true)).Linhas.size(); };
    // AguardarServidor polls for up to 20 s and returns the last count, so a count that never
    // settles shows in the failure.
    ASSERT_EQ(AguardarServidor(outras, qsizetype(0)), 0);

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
    p.setProcessEnvironment(ambiente);
    // Asks the tool to describe the databases of the system with code 2.
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("2")});
    // False on a timeout or a process that never started, which ends the test here.
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Fonte: registro"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Caminho: ") + FBanco)) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Arquivo FBK: KVFISCAL.FBK"))) << saida.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Usuários conectados: 1"))) << saida.toStdString();
    // The password read from the settings must not reach the screen.
    EXPECT_FALSE(saida.contains(Dados().Senha)) << "no password on the screen";

    // A system that is not installed is a clear failure.
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("4")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("não está instalado")));
}

TEST_F(DescobertaServidor, TheSearchReadsTheOfficeFromTheInstalledSystemsDatabase)
{
    Registrar(Dados().Porta);
    Catalogo();
    // The client file goes in the application data folder, where the check below expects it saved.
    TCliente cliente(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("cliente.kvi")));
    cliente.UsarDadosPadrao();
    QList<int> posicoes;
    bool fechada = false;
    // One callback collects progress positions, the other marks the end of the search; both must
    // have run.
    cliente.ProcurarInformacoesCliente({[&](int p) { posicoes << p; }, [&] { fechada = true; }});
    EXPECT_TRUE(fechada);
    EXPECT_EQ(cliente.Codigo(), 2718);
    EXPECT_EQ(cliente.NomeFantasia(), QStringLiteral("Horizonte Azul"));
    EXPECT_EQ(cliente.RazaoSocial(), QStringLiteral("Horizonte Azul Ltda"));
    EXPECT_EQ(cliente.Telefone(), QStringLiteral("(19) 3251-4470")) << "CHAR padding removed";
    EXPECT_FALSE(posicoes.isEmpty());
    EXPECT_TRUE(QFile::exists(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("cliente.kvi"))))
        << "the registration found is saved";

    // From a backup's databases: the fiscal system's backup group answers too.
    TCliente outro(caminhos::Juntar(FRaiz.Path(), QStringLiteral("outro.kvi")));
    // The fiscal system's backup group is looked up by its label; ASSERT_TRUE stops the test
    // before a null one is dereferenced.
    const IBackupSistemaPtr escrita = FCatalogo->BackupsSistemas()->PorRotulo(QStringLiteral("Escrita"));
    ASSERT_TRUE(escrita);
    // Loading goes through the group's databases instead of a search, into a separate client file
    // in the temp root.
    EXPECT_TRUE(outro.CarregarInformacoesCliente(*escrita));
    EXPECT_EQ(outro.Codigo(), 2718);
}

TEST_F(DescobertaServidor, ARegistrationWithTheDefaultCodeOrLessIsSkipped)
{
    Registrar(Dados().Porta);
    Catalogo();
    const struct
    {
        int codigo;
        bool aceito;
    } casos[] = {{999, false}, {0, false}, {-7, false}, {1000, true}};
    for (const auto &caso : casos) {
        SCOPED_TRACE(caso.codigo);
        {
            // The connection detaches at the end of the block, before the search reads the updated
            // row.
            TConexaoFirebird conexao(Dados(FBanco));
            conexao.Conectar();
            ExecutarFirebird(conexao, QStringLiteral("UPDATE ESCRITORIO SET CD_ESCRITORIO = %1").arg(caso.codigo));
        }
        // A distinct file per code, so a file saved by an earlier case cannot pass the existence
        // check.
        const QString arquivo = caminhos::Juntar(FRaiz.Path(), QStringLiteral("cliente-%1.kvi").arg(caso.codigo));
        TCliente cliente(arquivo);
        cliente.UsarDadosPadrao();
        // Both callbacks empty: the search must run without them.
        cliente.ProcurarInformacoesCliente({{}, {}});
        // A rejected row leaves the client with its default code.
        EXPECT_EQ(cliente.Codigo(), caso.aceito ? caso.codigo : TCliente::kCodigoPadrao);
        EXPECT_EQ(cliente.NomeFantasia() == QStringLiteral("Horizonte Azul"), caso.aceito);
        EXPECT_EQ(QFile::exists(arquivo), caso.aceito) << "only a registration taken is saved";
    }
}

TEST_F(DescobertaServidor, AServerThatDoesNotAnswerIsLoggedAndTheSearchGoesOn)
{
    Registrar(1); // nothing listens there
    Catalogo();
    TCliente cliente(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("cliente.kvi")));
    cliente.UsarDadosPadrao();
    bool fechada = false;
    // The end callback still runs when no database could be reached.
    cliente.ProcurarInformacoesCliente({{}, [&] { fechada = true; }});
    EXPECT_TRUE(fechada);
    EXPECT_EQ(cliente.Codigo(), TCliente::kCodigoPadrao);
    const QString log = Log();
    // The failed connection is logged with the error's class and the database path, and without
    // the password.
    EXPECT_TRUE(log.contains(QStringLiteral("EFirebird: "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral(" | Conexão -> ") + FBanco)) << log.toStdString();
    EXPECT_FALSE(log.contains(Dados().Senha));
}

// A server that accepts the connection and never answers costs the settings' time limit, not
// the client library's three minutes; the tool says so and fails, the search goes on.
TEST_F(DescobertaServidor, AServerThatNeverAnswersCostsTheTimeLimitAndTheToolFails)
{
    // The listener binds to a free loopback port; port 0 means the socket could not be set up.
    OuvinteMudo ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    Registrar(ouvinte.Porta());
    // Rewrites the settings, keeping the password and adding the connection time limit the tool
    // and the search must honour.
    EscreverArquivo(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("kvtrivenor.ini")),
                    "[BancoDados]\nSenhaPadrao=" + Dados().Senha.toUtf8() + "\nTempoLimiteConexao=2\n");

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
    p.setProcessEnvironment(ambiente);
    QElapsedTimer relogio;
    relogio.start();
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("2")});
    // The process gets 120 s to finish, while the check below requires well under the client
    // library's three minutes.
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_LT(relogio.elapsed(), 90000);
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    // The tool fails once the connected users could not be read, while stdout still lists the
    // database.
    EXPECT_EQ(p.exitCode(), 1) << saida.toStdString() << erro.toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Usuários conectados: indisponível (EFirebird: "))) << saida.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("sem resposta do servidor"))) << erro.toStdString();

    // A fresh catalogue for the in-process search, which must also return within the bound and
    // fall back to the default code.
    Catalogo();
    TCliente cliente(caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("cliente.kvi")));
    cliente.UsarDadosPadrao();
    relogio.restart();
    // Default callbacks: the search runs with none.
    cliente.ProcurarInformacoesCliente({});
    EXPECT_LT(relogio.elapsed(), 90000);
    EXPECT_EQ(cliente.Codigo(), TCliente::kCodigoPadrao);
}

// No such system, against one that uses no databases.
TEST_F(DescobertaServidor, TheToolTellsAMissingSystemFromOneWithoutDatabases)
{
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
    p.setProcessEnvironment(ambiente);
    // Code 999 names no system at all, unlike code 4, which names a system not installed.
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("999")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("não existe sistema de código 999")));
}

// The tool's restart of a system's databases: every other attachment ends, the outcome is
// printed per database.
TEST_F(DescobertaServidor, TheToolRestartsTheSystemsDatabasesAndEndsEveryAttachment)
{
    Registrar(Dados().Porta);
    TConexaoFirebird outra(Dados(FBanco));
    // `outra` stays attached while the tool restarts the databases.
    outra.Conectar();

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("restart"), QStringLiteral("2")});
    ASSERT_TRUE(p.waitForFinished(60000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
    // Each database gets its own outcome line, ending with its path and a closing parenthesis
    // before the message.
    EXPECT_TRUE(saida.contains(FBanco + QStringLiteral("): Manutenção realizada com sucesso."))) << saida.toStdString();
    // The other attachment was ended by the shutdown.
    EXPECT_THROW(ConsultarFirebird(outra, QStringLiteral("SELECT COUNT(*) FROM ESCRITORIO")), EFirebird);
    TConexaoFirebird depois(Dados(FBanco));
    // After the restart the database is online again and accepts a new attachment.
    EXPECT_NO_THROW(depois.Conectar());
}

// The tool's restore of an archive into the fiscal group: refused without --yes, and with it
// the database holds the archive's rows again.
TEST_F(DescobertaServidor, TheToolRestoresAnArchiveOnlyWhenConfirmed)
{
    Registrar(Dados().Porta);
    // The backup file is written next to the database, in its own folder.
    const QString fbk = FPastaBanco + QStringLiteral("/KVFISCAL.FBK");
    {
        TServicoFirebird servico(Dados());
        ASSERT_TRUE(BackupFirebird(servico, FBanco, fbk, {}));
    }
    const QString arquivo = caminhos::Juntar(FRaiz.Path(), QStringLiteral("escrita.bck"));
    {
        TBackupFile escritor;
        // The archive is written with SaveFileID set, holding the single backup file.
        escritor.SaveFileID = true;
        ASSERT_TRUE(escritor.Backup({fbk}, arquivo));
    }
    // The loose backup is removed, so the restore can only come from the archive.
    QFile::remove(fbk);
    // Each call opens a fresh attachment, so it sees the table as it stands after the tool's
    // restore.
    const auto linhas = [&] {
        TConexaoFirebird conexao(Dados(FBanco));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM ESCRITORIO")).Linhas.value(0).value(0).toInt();
    };
    {
        TConexaoFirebird conexao(Dados(FBanco));
        conexao.Conectar();
        // Emptying the table makes the restore visible: 0 rows before, 1 after.
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM ESCRITORIO"));
    }
    ASSERT_EQ(linhas(), 0);

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), FRaiz.Path());
    p.setProcessEnvironment(ambiente);
    // The archive and the label of the fiscal backup group the restore targets.
    const QStringList argumentos{QStringLiteral("backup"), QStringLiteral("restore"), arquivo, QStringLiteral("Escrita")};
    p.start(QStringLiteral(KV_CLI_PATH), argumentos);
    ASSERT_TRUE(p.waitForFinished(120000));
    // Without --yes the tool refuses, points to the flag and leaves the table empty.
    EXPECT_EQ(p.exitCode(), 1);
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("--yes")));
    EXPECT_EQ(linhas(), 0);

    // The same arguments with --yes: the restore runs and brings the archive's single row back.
    p.start(QStringLiteral(KV_CLI_PATH), argumentos + QStringList{QStringLiteral("--yes")});
    ASSERT_TRUE(p.waitForFinished(120000));
    const QString saida = QString::fromUtf8(p.readAllStandardOutput());
    EXPECT_EQ(p.exitCode(), 0) << saida.toStdString() << p.readAllStandardError().toStdString();
    EXPECT_TRUE(saida.contains(QStringLiteral("Restauração concluída com sucesso!"))) << saida.toStdString();
    EXPECT_EQ(linhas(), 1);

    // An entry the archive does not hold: refused, nothing changed.
    p.start(QStringLiteral(KV_CLI_PATH), argumentos + QStringList{QStringLiteral("--yes"), QStringLiteral("--entry"),
                                                                  QStringLiteral("OUTRO.FBK=Principal")});
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 1);
    // The missing entry is reported on stdout, not stderr, and the table keeps its one row.
    EXPECT_TRUE(QString::fromUtf8(p.readAllStandardOutput()).contains(QStringLiteral("não contém o banco de dados")));
    EXPECT_EQ(linhas(), 1);
}

} // namespace
