// kvtrivenor-cli backup on the demo that ./run prepares: a scheduled copy writes an archive
// whose ".FBK" files the server restores with the rows of the databases.
#include "databases/firebird/backup_servico_firebird.h"
#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "foundation/archive/backup_file.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/diretorio.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "platform/private_access.h"
#include "support/temp_root.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

extern char **environ;

namespace {

// Result of one run of the tool: its exit code and everything it printed, decoded as UTF-8.
struct Saida
{
    // Stays -1 when the run did not end within the wait. RodarCli sets -2 when the process ended
    // abnormally (a crash). Either way, every nonzero check in the tests counts it as a failure.
    int codigo = -1;
    QString out, err;
};

// Each test starts on a fresh temporary root that SetUp fills with the demo. Every database,
// archive and scratch path the tests use lies under FRaiz.
class BackupCli : public ::testing::Test
{
protected:
    // Without FB_HOST there is no server to back up or restore with, so every test here is skipped
    // before the demo is prepared.
    void SetUp() override
    {
        if (qEnvironmentVariable("FB_HOST").isEmpty())
            GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
        // The server reaches the demo's folders as the user firebird.
        QFile::setPermissions(FRaiz.Path(), QFile::permissions(FRaiz.Path()) | QFile::ExeOther | QFile::ExeGroup |
                                                QFile::ReadOther | QFile::ReadGroup);
        // The demo is prepared by a bash script run from two folders above the fixtures folder,
        // into the temporary root given as its argument. The tool and demo system paths,
        // KV_DEMO_BANCOS set to "1" and FB_PORT reach it only through this environment.
        QProcess preparar;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("KV_CLI"), QStringLiteral(KV_CLI_PATH));
        ambiente.insert(QStringLiteral("KV_SISTEMA_DEMO"), QStringLiteral(KV_SISTEMA_DEMO_PATH));
        ambiente.insert(QStringLiteral("KV_DEMO_BANCOS"), QStringLiteral("1"));
        ambiente.insert(QStringLiteral("FB_PORT"), qEnvironmentVariable("FB_PORT"));
        preparar.setProcessEnvironment(ambiente);
        preparar.setWorkingDirectory(QDir::cleanPath(QStringLiteral(KV_FIXTURES_DIR "/../..")));
        preparar.start(QStringLiteral("bash"), {QStringLiteral("scripts/prepare-demo.sh"), FRaiz.Path()});
        // The script gets three minutes. A timeout or a nonzero exit stops the test, and the
        // script's standard error is shown as the reason.
        ASSERT_TRUE(preparar.waitForFinished(180000));
        ASSERT_EQ(preparar.exitCode(), 0) << preparar.readAllStandardError().toStdString();
    }

    // Rodar is for the "backup" subcommands; RodarCli takes the full argument list, as the
    // "archive" commands need.
    Saida Rodar(const QStringList &Args) { return RodarCli(QStringList{QStringLiteral("backup")} + Args); }
    Saida RodarCli(const QStringList &Args)
    {
        QProcess p;
        p.setProcessEnvironment(QProcessEnvironment::systemEnvironment());
        p.start(QStringLiteral(KV_CLI_PATH), Args);
        Saida s;
        // On a timeout the returned Saida keeps code -1 and empty output, so the caller's
        // assertion fails with nothing printed.
        if (!p.waitForFinished(180000))
            return s;
        s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
        s.out = QString::fromUtf8(p.readAllStandardOutput());
        s.err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }

    // Connection data for the test's Firebird server: host and port from the environment, SYSDBA,
    // and FB_PASS or "masterkey". An empty Caminho, as the restore service uses, names no
    // database.
    TDadosConexaoFirebird Dados(const QString &Caminho) const
    {
        TDadosConexaoFirebird dados;
        dados.Host = qEnvironmentVariable("FB_HOST");
        dados.Porta = qEnvironmentVariableIntValue("FB_PORT");
        dados.Usuario = QStringLiteral("SYSDBA");
        dados.Senha = qEnvironmentVariable("FB_PASS", QStringLiteral("masterkey"));
        dados.Caminho = Caminho;
        return dados;
    }
    // Counts rows with SELECT COUNT(*) and reads the first cell of the first row. A result with no
    // rows reads as an empty value, and so as 0.
    qint64 Linhas(const QString &Banco, const QString &Tabela)
    {
        TConexaoFirebird conexao(Dados(Banco));
        conexao.Conectar();
        return ConsultarFirebird(conexao, QStringLiteral("SELECT COUNT(*) FROM ") + Tabela)
            .Linhas.value(0)
            .value(0)
            .toLongLong();
    }

    // Deletes every row of the table, so that a later restore's effect shows as a changed count.
    void Apagar(const QString &Banco, const QString &Tabela)
    {
        TConexaoFirebird conexao(Dados(Banco));
        conexao.Conectar();
        ExecutarFirebird(conexao, QStringLiteral("DELETE FROM ") + Tabela);
    }
    // Path of a database file in the demo's FDB folder under the temporary root.
    QString Fdb(const QString &Nome) const { return FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/FDB/") + Nome); }

    TempRoot FRaiz;
};

// First 64 bytes of a file, or an empty array when it cannot be opened. The tests compare these
// before and after a run to show a file's header was never rewritten.
QByteArray Inicio(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.read(64) : QByteArray();
}

} // namespace

TEST_F(BackupCli, ScheduledCopyRestoresWithTheSameRows)
{
    // The listing must name the group "Grupo Escrita" and show a server path containing "127.1/".
    const Saida lista = Rodar({QStringLiteral("list")});
    ASSERT_EQ(lista.codigo, 0) << lista.err.toStdString();
    EXPECT_TRUE(lista.out.contains(QStringLiteral("Grupo Escrita"))) << lista.out.toStdString();
    EXPECT_TRUE(lista.out.contains(QStringLiteral("127.1/"))) << lista.out.toStdString();

    const QString arquivo = FRaiz.Sub(QStringLiteral("escrita.bck"));
    const Saida copia = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    ASSERT_EQ(copia.codigo, 0) << copia.err.toStdString() << copia.out.toStdString();

    const QString pasta = FRaiz.Sub(QStringLiteral("extraido"));
    QDir().mkpath(pasta);
    // The archive is unpacked with the library's own reader, not through the tool, so the check
    // does not depend on the tool's restore.
    TBackupFile leitor;
    ASSERT_TRUE(leitor.Restore(arquivo, pasta));
    const QString fdb = FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/FDB"));
    // Each database of the group is stored in the archive under its name in lower case plus
    // ".fbk", for example KVFISCAL as kvfiscal.fbk.
    for (const char *nome : {"KVFISCAL", "KVCONTABIL"}) {
        SCOPED_TRACE(nome);
        const QString fbk = caminhos::Juntar(pasta, QString::fromLatin1(nome).toLower() + QStringLiteral(".fbk"));
        ASSERT_TRUE(QFile::exists(fbk));
        // The .fbk is placed in the server's FDB folder under a fixed name. Any leftover is
        // removed first, because QFile::copy refuses to overwrite.
        const QString noServidor = caminhos::Juntar(fdb, QStringLiteral("volta.fbk"));
        QFile::remove(noServidor);
        ASSERT_TRUE(QFile::copy(fbk, noServidor));
        // Extracted files are the owner's and the group's: the server reads this one as its
        // own account, as a restore's working files are shared with it.
        platform::ShareWithAccount(QFile::encodeName(noServidor).toStdString(), "firebird");
        const QString restaurado = caminhos::Juntar(fdb, QStringLiteral("volta.fdb"));
        // A service connection with no database path; the restore names its source and target
        // itself.
        TServicoFirebird servico(Dados(QString()));
        ASSERT_TRUE(RestaurarFirebird(servico, noServidor, restaurado, true, {}));
        // The restored database must hold as many ESCRITORIO rows as the live database of the same
        // name, for example KVFISCAL.FDB.
        EXPECT_EQ(Linhas(restaurado, QStringLiteral("ESCRITORIO")),
                  Linhas(caminhos::Juntar(fdb, QString::fromLatin1(nome) + QStringLiteral(".FDB")),
                         QStringLiteral("ESCRITORIO")));
        // Both scratch files go, so the next database's copy and restore do not meet an existing
        // file.
        QFile::remove(noServidor);
        QFile::remove(restaurado);
    }

    // The "remote" server of the demo: written in its own folder, read through the share.
    const Saida remota =
        Rodar({QStringLiteral("copy"), QString::fromUtf8("KVPatrimônio"), FRaiz.Sub(QStringLiteral("patrimonio.bck"))});
    EXPECT_EQ(remota.codigo, 0) << remota.err.toStdString();
    // The remote server's own backup folder must be left empty once its archive is written.
    EXPECT_TRUE(QDir(FRaiz.Sub(QStringLiteral("srv/fbk"))).isEmpty());

    // A group that is not there fails with the reason, and writes nothing.
    const Saida nenhum = Rodar({QStringLiteral("copy"), QStringLiteral("Inexistente"), FRaiz.Sub(QStringLiteral("x.bck"))});
    EXPECT_NE(nenhum.codigo, 0);
    // A failed copy must not leave even an empty archive behind.
    EXPECT_FALSE(QFile::exists(FRaiz.Sub(QStringLiteral("x.bck"))));
}

TEST_F(BackupCli, ADatabaseIsNeverTheTargetOfACopyOrAPack)
{
    // Row count, size and header of the live database are taken first and compared once all
    // refusals below have run.
    const QString fdb = Fdb(QStringLiteral("KVCONTABIL.FDB"));
    const qint64 linhas = Linhas(fdb, QStringLiteral("ESCRITORIO"));
    const qint64 tamanho = QFileInfo(fdb).size();
    const QByteArray cabecalho = Inicio(fdb);
    // A copy of the database under an archive's name: known by its header page alone.
    const QString copiaDoBanco = FRaiz.Sub(QStringLiteral("contabil.bck"));
    // A byte-for-byte copy of a database under a ".bck" name: only its content can show it is not
    // an archive.
    ASSERT_TRUE(QFile::copy(fdb, copiaDoBanco));
    // A small text file, used as a pack input and later as a copy target that is not an archive.
    const QString entrada = FRaiz.WriteFile(QStringLiteral("entrada.txt"), "dados");
    const QString banco = QStringLiteral("é um banco de dados");
    struct Caso
    {
        const char *nome;
        QStringList args;
        QString erro;
        QString alvo;
    };
    // Each case runs the tool with its own arguments. alvo is the file whose first 64 bytes must
    // not change; erro is the text its standard error must contain.
    const Caso casos[] = {
        {"copy over the live database", {"backup", "copy", "Escrita", fdb}, banco, fdb},
        {"copy over a copy of a database", {"backup", "copy", "Escrita", copiaDoBanco}, banco, copiaDoBanco},
        {"copy of one database", {"backup", "copy", "Escrita", fdb, "--databases", "KVContábil/Principal"}, banco, fdb},
        {"pack", {"archive", "pack", fdb, entrada}, banco, fdb},
        {"pack --force", {"archive", "pack", "--force", fdb, entrada}, banco, fdb},
        {"list", {"archive", "list", fdb}, QStringLiteral("não é um arquivo de backup"), fdb},
        {"verify", {"archive", "verify", fdb}, QStringLiteral("Tipo de arquivo inválido"), fdb},
    };
    for (const Caso &caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QByteArray antes = Inicio(caso.alvo);
        const Saida s = RodarCli(caso.args);
        // Every case must fail, give its reason, never report a written copy, and leave the
        // target's header as it was.
        EXPECT_NE(s.codigo, 0) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains(caso.erro)) << s.err.toStdString();
        EXPECT_FALSE(s.out.contains(QStringLiteral("Cópia gravada"))) << s.out.toStdString();
        EXPECT_EQ(Inicio(caso.alvo), antes);
    }
    // The live database as a whole is unchanged: size, header and rows, after all seven refusals.
    EXPECT_EQ(QFileInfo(fdb).size(), tamanho);
    EXPECT_EQ(Inicio(fdb), cabecalho);
    EXPECT_EQ(Linhas(fdb, QStringLiteral("ESCRITORIO")), linhas);

    // An archive of ours is still replaced by the next copy; a file of another kind is not.
    const QString arquivo = FRaiz.Sub(QStringLiteral("escrita.bck"));
    // Writing over an existing archive of the same kind succeeds twice in a row. The first run
    // creates the archive and the second replaces it.
    ASSERT_EQ(Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo}).codigo, 0);
    const Saida outra = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    EXPECT_EQ(outra.codigo, 0) << outra.err.toStdString();
    const Saida texto = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), entrada});
    EXPECT_NE(texto.codigo, 0);
    EXPECT_TRUE(texto.err.contains(QStringLiteral("não é um arquivo de cópia"))) << texto.err.toStdString();
    // The text file is five bytes, so reading back exactly "dados" shows it was neither rewritten
    // nor extended.
    EXPECT_EQ(Inicio(entrada), QByteArray("dados"));
}

TEST_F(BackupCli, ADamagedBackupSettingsFileIsKeptAsideAndTheCopyGoesOn)
{
    // Sets the application folders so this path is the settings file the copy then loads from the
    // data folder.
    ConfigurarPastasAplicacao();
    const QString kvi = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("backup.kvi"));
    {
        // Bytes that are not a settings file at all.
        QFile f(kvi);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("isto nao e um kvi");
    }
    const Saida copia = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), FRaiz.Sub(QStringLiteral("e.bck"))});
    // The damaged settings do not stop the copy: it exits 0 and the archive exists.
    EXPECT_EQ(copia.codigo, 0) << copia.err.toStdString() << copia.out.toStdString();
    EXPECT_TRUE(QFile::exists(FRaiz.Sub(QStringLiteral("e.bck"))));
    // The damaged file is kept beside the original name with ".danificado" appended, byte for
    // byte.
    QFile guardado(kvi + QStringLiteral(".danificado"));
    ASSERT_TRUE(guardado.open(QIODevice::ReadOnly));
    EXPECT_EQ(guardado.readAll(), QByteArray("isto nao e um kvi"));
}

TEST_F(BackupCli, ALabelTwoSystemsShareIsRefusedAndTheSystemNamesTheDatabase)
{
    const Saida lista = Rodar({QStringLiteral("list")});
    ASSERT_EQ(lista.codigo, 0) << lista.err.toStdString();
    // Each database is listed as "System/Label" with two leading spaces; both systems use the
    // label "Principal".
    EXPECT_TRUE(lista.out.contains(QStringLiteral("  KVFiscal/Principal: "))) << lista.out.toStdString();
    EXPECT_TRUE(lista.out.contains(QStringLiteral("  KVContábil/Principal: "))) << lista.out.toStdString();

    // A good archive is made before the rows are deleted, so a restore has something to bring
    // back.
    const QString arquivo = FRaiz.Sub(QStringLiteral("bom.bck"));
    ASSERT_EQ(Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo}).codigo, 0);
    const QString fiscal = Fdb(QStringLiteral("KVFISCAL.FDB"));
    const QString contabil = Fdb(QStringLiteral("KVCONTABIL.FDB"));
    const qint64 linhas = Linhas(contabil, QStringLiteral("ESCRITORIO"));
    // A nonzero count is required, or a later restore would be indistinguishable from no restore.
    ASSERT_GT(linhas, 0);
    // Both tables are emptied. After any refused run both counts must still be 0, which shows
    // nothing was restored.
    Apagar(fiscal, QStringLiteral("ESCRITORIO"));
    Apagar(contabil, QStringLiteral("ESCRITORIO"));

    // The label alone names both databases: refused with the names to use, nothing touched.
    const QString ambos = QStringLiteral("KVFiscal/Principal, KVContábil/Principal");
    struct Caso
    {
        const char *nome;
        QStringList args;
        QString erro;
    };
    // "Principal" alone, in any case, matches both systems. KVDPessoal is not in the group.
    // "3/Principal" and "KVContabil/Principal" both name KVContábil: the later copy by code 3
    // holds only kvcontabil.fbk, so two entries reach the same database.
    const Caso recusas[] = {
        {"restore", {"restore", arquivo, "Escrita", "--entry", "KVCONTABIL.FBK=Principal", "--yes"}, ambos},
        {"restore, any case", {"restore", arquivo, "Escrita", "--entry", "KVCONTABIL.FBK=principal", "--yes"}, ambos},
        {"copy", {"copy", "Escrita", FRaiz.Sub("um.bck"), "--databases", "Principal"}, ambos},
        {"unknown name", {"restore", arquivo, "Escrita", "--entry", "KVCONTABIL.FBK=KVDPessoal/Principal", "--yes"},
         QStringLiteral("se chama")},
        {"one database, two entries",
         {"restore", arquivo, "Escrita", "--entry", "KVCONTABIL.FBK=3/Principal", "--entry", "KVFISCAL.FBK=KVContabil/Principal",
          "--yes"},
         QStringLiteral("mais de uma entrada")},
    };
    // Each refusal must exit nonzero with its reason and leave both tables at 0 rows.
    for (const Caso &caso : recusas) {
        SCOPED_TRACE(caso.nome);
        const Saida s = Rodar(caso.args);
        EXPECT_NE(s.codigo, 0) << s.out.toStdString();
        EXPECT_TRUE(s.err.contains(caso.erro)) << s.err.toStdString();
        EXPECT_EQ(Linhas(fiscal, QStringLiteral("ESCRITORIO")), 0);
        EXPECT_EQ(Linhas(contabil, QStringLiteral("ESCRITORIO")), 0);
    }
    // The refused copy by label alone must not create its archive.
    EXPECT_FALSE(QFile::exists(FRaiz.Sub("um.bck")));

    // System and label (name without its accent, or code) name one database: only it changes.
    const Saida restauracao =
        Rodar({QStringLiteral("restore"), arquivo, QStringLiteral("Escrita"), QStringLiteral("--entry"),
               QStringLiteral("KVCONTABIL.FBK=kvcontabil/Principal"), QStringLiteral("--yes")});
    // "kvcontabil", in lower case and without the accent, still matches KVContábil. Only that
    // database gets its rows back; the fiscal table stays empty.
    EXPECT_EQ(restauracao.codigo, 0) << restauracao.err.toStdString() << restauracao.out.toStdString();
    EXPECT_EQ(Linhas(contabil, QStringLiteral("ESCRITORIO")), linhas);
    EXPECT_EQ(Linhas(fiscal, QStringLiteral("ESCRITORIO")), 0);

    const QString um = FRaiz.Sub(QStringLiteral("um.bck"));
    const Saida copia = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), um, QStringLiteral("--databases"),
                               QStringLiteral("3/Principal")});
    ASSERT_EQ(copia.codigo, 0) << copia.err.toStdString();
    // "archive list" prints the entries of the archive. Comparison ignores case because the entry
    // names are lower case.
    const Saida conteudo = RodarCli({QStringLiteral("archive"), QStringLiteral("list"), um});
    EXPECT_TRUE(conteudo.out.contains(QStringLiteral("kvcontabil.fbk"), Qt::CaseInsensitive)) << conteudo.out.toStdString();
    EXPECT_FALSE(conteudo.out.contains(QStringLiteral("kvfiscal.fbk"), Qt::CaseInsensitive)) << conteudo.out.toStdString();
}

TEST_F(BackupCli, AMissingDatabaseIsRestoredOnlyWithItsOwnOptionAndEachDatabaseIsReported)
{
    const QString arquivo = FRaiz.Sub(QStringLiteral("escrita.bck"));
    const Saida copia = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    ASSERT_EQ(copia.codigo, 0) << copia.err.toStdString() << copia.out.toStdString();
    // The database file is deleted, so the restore meets a database missing from the server.
    const QString contabil = FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/FDB/KVCONTABIL.FDB"));
    const qint64 linhas = Linhas(contabil, QStringLiteral("ESCRITORIO"));
    ASSERT_TRUE(QFile::remove(contabil));

    // --yes confirms the list; it never creates a database that is not there.
    const Saida so = Rodar({QStringLiteral("restore"), arquivo, QStringLiteral("Escrita"), QStringLiteral("--yes")});
    // Exit code 1, the question about creating the database answered with its default [não], a
    // hint naming --banco-ausente on standard error, and a report that the file was not changed.
    // The file must still not exist.
    EXPECT_EQ(so.codigo, 1);
    EXPECT_TRUE(so.out.contains(QStringLiteral("não existe no servidor.\n\nDeseja criá-lo a partir da Cópia de "
                                               "Segurança? [não]")))
        << so.out.toStdString();
    EXPECT_TRUE(so.err.contains(QStringLiteral("--banco-ausente"))) << so.err.toStdString();
    EXPECT_FALSE(so.out.contains(QStringLiteral("Deseja restaurar mesmo assim?")));
    EXPECT_TRUE(so.out.contains(QStringLiteral("(%1): não foi alterado.").arg(contabil))) << so.out.toStdString();
    EXPECT_FALSE(QFile::exists(contabil));

    // With --banco-ausente the same restore creates the database with its original row count and
    // reports it as replaced.
    const Saida com = Rodar({QStringLiteral("restore"), arquivo, QStringLiteral("Escrita"), QStringLiteral("--yes"),
                             QStringLiteral("--banco-ausente")});
    EXPECT_EQ(com.codigo, 0) << com.err.toStdString() << com.out.toStdString();
    EXPECT_EQ(Linhas(contabil, QStringLiteral("ESCRITORIO")), linhas);
    EXPECT_TRUE(com.out.contains(QStringLiteral("(%1): substituído pelo conteúdo da Cópia de Segurança.").arg(contabil)))
        << com.out.toStdString();
}

namespace {

// SHA-256 of the whole file, or an empty array when it cannot be opened. Two equal digests show
// the archive is byte for byte the same.
QByteArray Resumo(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256) : QByteArray();
}

// Runs the tool, sends it SIGTERM after Atraso ms and waits for its end (within a minute);
// its raw wait status, or -1 when it did not end. Its standard error goes to Erros.
int CopiarComSinal(const QStringList &Args, int Atraso, const QString &Erros, int Sinal = SIGTERM)
{
    // textos owns the argument bytes; argv points into them. Nothing is added to textos after the
    // pointers are taken, since a reallocation would leave argv dangling.
    std::vector<QByteArray> textos{QByteArray(KV_CLI_PATH)};
    for (const QString &a : Args)
        textos.push_back(a.toUtf8());
    std::vector<char *> argv;
    for (QByteArray &t : textos)
        argv.push_back(t.data());
    argv.push_back(nullptr);
    // Standard output is discarded. Standard error is truncated into Erros, so the file holds only
    // this run's messages.
    posix_spawn_file_actions_t acoes;
    posix_spawn_file_actions_init(&acoes);
    posix_spawn_file_actions_addopen(&acoes, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&acoes, 2, QFile::encodeName(Erros).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t pid = -1;
    // The tool gets the test's own environment, with the same FB_HOST and FB_PORT.
    const int erro = posix_spawn(&pid, KV_CLI_PATH, &acoes, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&acoes);
    // A failed spawn returns -1, the same value as a run that never ended, so the caller's
    // assertion catches both.
    if (erro != 0)
        return -1;
    QThread::msleep(Atraso);
    ::kill(pid, Sinal);
    // Polls every 20 ms without blocking. After a minute the tool is killed outright and reaped,
    // and -1 is returned.
    QElapsedTimer relogio;
    relogio.start();
    int estado = 0;
    while (::waitpid(pid, &estado, WNOHANG) == 0) {
        if (relogio.elapsed() > 60000) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &estado, 0);
            return -1;
        }
        QThread::msleep(20);
    }
    // The raw status from waitpid, read with WIFSIGNALED, WIFEXITED and their companions.
    return estado;
}

} // namespace

TEST_F(BackupCli, SigtermDuringACopyEndsItInOrderAndKeepsThePreviousArchive)
{
    const QString arquivo = FRaiz.Sub(QStringLiteral("sinal.bck"));
    QElapsedTimer relogio;
    // The first copy is timed so the signals can be spread over the length of a real copy.
    relogio.start();
    const Saida primeira = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    const qint64 duracao = relogio.elapsed();
    ASSERT_EQ(primeira.codigo, 0) << primeira.err.toStdString();
    const QString erros = FRaiz.Sub(QStringLiteral("erros.txt"));
    const QString fdb = FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/FDB"));
    const QString temp = FRaiz.Sub(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor/Temp"));

    // The signal at points spread over a whole copy: start-up, the server's backups, the packing.
    constexpr int Vezes = 8;
    for (int i = 0; i < Vezes; ++i) {
        // The delay is duracao × i / 8 for i from 0 to 7. A 4000 ms copy gives 0, 500, 1000, …
        // 3500 ms, the first being at once.
        const int atraso = int(duracao * i / Vezes);
        SCOPED_TRACE(QStringLiteral("SIGTERM after %1 ms").arg(atraso).toStdString());
        // Digest of the archive before this run; it must still match if the run is cancelled.
        const QByteArray anterior = Resumo(arquivo);

        const int estado = CopiarComSinal({QStringLiteral("backup"), QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo},
                                          atraso, erros);

        QFile f(erros);
        f.open(QIODevice::ReadOnly);
        const QString saida = QString::fromUtf8(f.readAll());
        ASSERT_NE(estado, -1) << "the tool did not end";
        // Standard error must carry no sanitizer report or runtime-error line from the shutdown.
        EXPECT_FALSE(saida.contains(QStringLiteral("Sanitizer")) || saida.contains(QStringLiteral("runtime error")))
            << saida.toStdString();
        if (WIFSIGNALED(estado)) {
            // Outside the copy (starting, or already done): ended by the signal itself.
            EXPECT_EQ(WTERMSIG(estado), SIGTERM) << saida.toStdString();
        } else {
            ASSERT_TRUE(WIFEXITED(estado));
            const int codigo = WEXITSTATUS(estado);
            // Cancelled in order (128 + SIGTERM), or done before the signal was noticed.
            EXPECT_TRUE(codigo == 128 + SIGTERM || codigo == 0) << codigo << " " << saida.toStdString();
            // A cancelled copy leaves the previous archive exactly as it was.
            if (codigo != 0) {
                EXPECT_EQ(Resumo(arquivo), anterior) << saida.toStdString();
            }
        }
        // Whatever happened, the archive there is whole: both databases and their row counts.
        EXPECT_EQ(TArquivoBCK(arquivo).Conteudo().size(), 3u);
        // No file named after the archive with an added suffix may stay beside it.
        EXPECT_TRUE(QDir(FRaiz.Sub(QString())).entryList({QStringLiteral("sinal.bck.*")}, QDir::Files).isEmpty());
    }

    // The next copy removes whatever the server still wrote after a cancelled one.
    const Saida ultima = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    EXPECT_EQ(ultima.codigo, 0) << ultima.err.toStdString();
    // No server files ending in ".kvtrivenor" stay in the FDB folder, and the working folder is
    // empty.
    EXPECT_TRUE(QDir(fdb).entryList({QStringLiteral("*.kvtrivenor")}, QDir::Files).isEmpty());
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
}

// A tool killed outright (no cleanup of its own) at any point of a copy never costs the
// previous archive, and the next copy removes whatever the killed one left.
TEST_F(BackupCli, AToolKilledDuringACopyKeepsThePreviousArchiveAndTheNextCopyRemovesItsLeftovers)
{
    const QString arquivo = FRaiz.Sub(QStringLiteral("morto.bck"));
    QElapsedTimer relogio;
    relogio.start();
    const Saida primeira = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    const qint64 duracao = relogio.elapsed();
    ASSERT_EQ(primeira.codigo, 0) << primeira.err.toStdString();
    const QString erros = FRaiz.Sub(QStringLiteral("erros.txt"));
    const QString fdb = FRaiz.Sub(QStringLiteral("opt/Kavelin Zizavidadav/FDB"));
    const QString temp = FRaiz.Sub(QStringLiteral("var/lib/Kavelin Zizavidadav/KVTrivenor/Temp"));

    // The delay is duracao × i / 7 for i from 1 to 6. A 7000 ms copy gives 1000 through 6000 ms,
    // never the very start or the very end.
    constexpr int Vezes = 6;
    for (int i = 1; i <= Vezes; ++i) {
        const int atraso = int(duracao * i / (Vezes + 1));
        SCOPED_TRACE(QStringLiteral("SIGKILL after %1 ms").arg(atraso).toStdString());
        const int estado = CopiarComSinal({QStringLiteral("backup"), QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo},
                                          atraso, erros, SIGKILL);
        // A kill cannot be caught, so no exit code is checked; only that the process ended.
        ASSERT_NE(estado, -1) << "the tool did not end";
        // The previous archive, or (killed after the rename) a whole new one; never a cut or
        // mixed one.
        EXPECT_EQ(TArquivoBCK(arquivo).Conteudo().size(), 3u);
    }

    const Saida ultima = Rodar({QStringLiteral("copy"), QStringLiteral("Escrita"), arquivo});
    EXPECT_EQ(ultima.codigo, 0) << ultima.err.toStdString();
    // The killed runs' server files and scratch databases, working folders and partial
    // archives are gone.
    EXPECT_TRUE(QDir(fdb).entryList({QStringLiteral("*.kvtrivenor")}, QDir::Files).isEmpty())
        << QDir(fdb).entryList({QStringLiteral("*.kvtrivenor")}, QDir::Files).join(u' ').toStdString();
    // The application's working folder must hold no entry left by the killed runs.
    EXPECT_TRUE(QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
        << QDir(temp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).join(u' ').toStdString();
    EXPECT_TRUE(QDir(FRaiz.Sub(QString())).entryList({QStringLiteral("morto.bck.*")}, QDir::Files).isEmpty())
        << QDir(FRaiz.Sub(QString())).entryList({QStringLiteral("morto.bck.*")}, QDir::Files).join(u' ').toStdString();
}
