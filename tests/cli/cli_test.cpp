// The command-line tool driven as support staff use it: a real process, real files.
#include <QDir>
#include <QFile>
#include <QCoreApplication>
#include <QProcess>
#include <unistd.h>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "support/usuario_descartavel.h"

namespace {

struct Saida
{
    int codigo = -1;
    QString out, err;
};

Saida Rodar(const QStringList &args)
{
    QProcess p;
    p.start(QStringLiteral(KV_CLI_PATH), args);
    Saida s;
    if (!p.waitForFinished(120000))
        return s;
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

void Gravar(const QString &caminho, const QByteArray &conteudo)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(conteudo);
}

QByteArray Ler(const QString &caminho)
{
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<ausente>");
}

class Cli : public ::testing::Test
{
protected:
    void SetUp() override
    {
        origem = dir.filePath(QStringLiteral("origem"));
        Gravar(origem + QStringLiteral("/a.txt"), QByteArray(40000, 'a'));
        Gravar(origem + QStringLiteral("/sub/b.dat"), QByteArray("conteúdo b"));
        Gravar(origem + QStringLiteral("/vazio.txt"), QByteArray());
    }
    QString Caminho(const QString &nome) const { return dir.filePath(nome); }

    QTemporaryDir dir;
    QString origem;
};

TEST_F(Cli, PackListUnpackAndVerifyWithAFileList)
{
    const QString arquivo = Caminho(QStringLiteral("copia.bck"));
    Saida s = Rodar({QStringLiteral("archive"), QStringLiteral("pack"), QStringLiteral("--list"), arquivo, origem});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();

    s = Rodar({QStringLiteral("archive"), QStringLiteral("list"), arquivo});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("40.000"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("\\sub\\b.dat"))) << s.out.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("3 arquivo(s)"))) << s.out.toStdString();

    const QString destino = Caminho(QStringLiteral("destino"));
    s = Rodar({QStringLiteral("archive"), QStringLiteral("unpack"), arquivo, destino});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_EQ(Ler(destino + QStringLiteral("/a.txt")), QByteArray(40000, 'a'));
    EXPECT_EQ(Ler(destino + QStringLiteral("/b.dat")), QByteArray("conteúdo b"));
    EXPECT_FALSE(QFile::exists(destino + QStringLiteral("/file:list")));

    s = Rodar({QStringLiteral("archive"), QStringLiteral("verify"), arquivo});
    EXPECT_EQ(s.codigo, 0) << s.err.toStdString();
}

TEST_F(Cli, ListWithoutAFileListReadsTheEntriesAndFullPathsRebuildFolders)
{
    const QString arquivo = Caminho(QStringLiteral("sem-lista.bck"));
    ASSERT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), QStringLiteral("--version"),
                     QStringLiteral("5.10"), arquivo, origem + QStringLiteral("/*.txt")})
                  .codigo,
              0);
    const Saida s = Rodar({QStringLiteral("archive"), QStringLiteral("list"), arquivo});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("a.txt")));
    EXPECT_TRUE(s.out.contains(QStringLiteral("40.000")));
    EXPECT_FALSE(s.out.contains(QStringLiteral("b.dat")));

    const QString destino = Caminho(QStringLiteral("completo"));
    ASSERT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("unpack"), QStringLiteral("--full-paths"), arquivo,
                     destino})
                  .codigo,
              0);
    const QString relativo = QString(origem).remove(0, 1).toLower();
    EXPECT_EQ(Ler(destino + QLatin1Char('/') + relativo + QStringLiteral("/a.txt")), QByteArray(40000, 'a'));
}

TEST_F(Cli, DamageAndMistakesGiveAOneLineReasonAndANonZeroExit)
{
    const QString arquivo = Caminho(QStringLiteral("copia.bck"));
    ASSERT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), arquivo, origem}).codigo, 0);
    QByteArray bytes = Ler(arquivo);
    // Break the first block of the first file: its zlib data no longer inflates.
    const int marcador = bytes.indexOf(QByteArray("EC2\0", 4));
    ASSERT_GT(marcador, 0);
    for (int i = marcador + 10; i < marcador + 40; ++i)
        bytes[i] = char(bytes[i] ^ 0x5A);
    const QString danificado = Caminho(QStringLiteral("danificado.bck"));
    Gravar(danificado, bytes);

    struct Caso
    {
        QStringList args;
        int codigo;
    } casos[] = {
        {{QStringLiteral("archive"), QStringLiteral("verify"), danificado}, 1},
        {{QStringLiteral("archive"), QStringLiteral("verify"), Caminho(QStringLiteral("nao-existe.bck"))}, 1},
        {{QStringLiteral("archive"), QStringLiteral("pack"), QStringLiteral("--level"), QStringLiteral("turbo"),
          arquivo, origem},
         2},
        {{QStringLiteral("nada")}, 2},
        {{QStringLiteral("document"), QStringLiteral("show"), danificado}, 1},
    };
    for (const auto &c : casos) {
        const Saida s = Rodar(c.args);
        EXPECT_EQ(s.codigo, c.codigo) << c.args.join(u' ').toStdString() << "\n" << s.err.toStdString();
        EXPECT_TRUE(s.err.startsWith(QStringLiteral("Erro: "))) << s.err.toStdString();
    }
}

TEST_F(Cli, DocumentWriteThenShowGivesBackTheSameBytes)
{
    const QByteArray xml = QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<rede><nome>") +
                           QByteArray("Informa\xE7\xE3o") + QByteArray("</nome></rede>\r\n");
    const QString origemXml = Caminho(QStringLiteral("qualquer.xml"));
    Gravar(origemXml, xml);
    const QString kvi = Caminho(QStringLiteral("rede.kvi"));
    Saida s = Rodar({QStringLiteral("document"), QStringLiteral("write"), kvi, origemXml});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();

    QProcess p;
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("document"), QStringLiteral("show"), kvi});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0);
    EXPECT_EQ(p.readAllStandardOutput(), xml);

    Gravar(origemXml, QByteArray("<rede><aberto>"));
    s = Rodar({QStringLiteral("document"), QStringLiteral("write"), kvi, origemXml});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("XML inválido"))) << s.err.toStdString();
}

// On a terminal the document is shown in its own encoding without the control characters that
// would drive the terminal (an 8-bit CSI is valid XML); piped, the bytes stay as stored (above).
TEST_F(Cli, DocumentShowOnATerminalReplacesControlCharacters)
{
    const struct
    {
        QByteArray Xml, NoTerminal;
    } casos[] = {
        {QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<rede><nome>Informa\xC3\xA7\xC3\xA3o\xC2\x9B"
                    "2J</nome></rede>\r\n"),
         QByteArray("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<rede><nome>Informa\xC3\xA7\xC3\xA3o\xEF\xBF\xBD"
                    "2J</nome></rede>\n")},
        {QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n<rede><nome>Informa\xE7\xE3o\x9B"
                    "2J</nome></rede>\r\n"),
         QByteArray("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<rede><nome>Informa\xE7\xE3o?2J</nome></rede>\n")},
    };
    for (const auto &caso : casos) {
        const QString origemXml = Caminho(QStringLiteral("terminal.xml"));
        Gravar(origemXml, caso.Xml);
        const QString kvi = Caminho(QStringLiteral("terminal.kvi"));
        const Saida s = Rodar({QStringLiteral("document"), QStringLiteral("write"), kvi, origemXml});
        ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
        // script(1) gives the tool a terminal; the terminal turns each line end into CR LF.
        QProcess p;
        p.start(QStringLiteral("script"), {QStringLiteral("-qec"),
                                            QStringLiteral("'%1' document show '%2'").arg(QStringLiteral(KV_CLI_PATH), kvi),
                                            QStringLiteral("/dev/null")});
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0);
        // Standard error shares the terminal (the cleared progress line comes first).
        const QByteArray saida = p.readAllStandardOutput().replace("\r\n", "\n");
        EXPECT_TRUE(saida.endsWith(caso.NoTerminal)) << saida.toStdString();
    }
}

// Support staff type these paths by hand: a slip must never wipe out a file. Nothing is
// written when no input matches, a file that is not one of our archives is replaced only
// with --force, and the target may not be one of the inputs.
TEST_F(Cli, PackNeverWipesAFileByMistake)
{
    const QByteArray banco = QByteArray(100 * 1024, 'F');
    const QString dados = Caminho(QStringLiteral("DADOS.FDB"));
    Gravar(dados, banco);
    const QString copia = Caminho(QStringLiteral("copia.bck"));
    ASSERT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), copia, origem}).codigo, 0);
    const QByteArray arquivoBom = Ler(copia);
    const QString texto = origem + QStringLiteral("/a.txt");

    struct Caso
    {
        const char *nome;
        QStringList args;
        QString intocado;
    } casos[] = {
        {"arguments swapped", {dados, Caminho(QStringLiteral("backup.bck"))}, dados},
        {"typo in the input", {copia, origem + QStringLiteral("/nao-existe.txt")}, copia},
        {"target is the input", {texto, texto}, texto},
        {"target is not an archive", {dados, origem}, dados},
    };
    for (const Caso &c : casos) {
        const QByteArray antes = Ler(c.intocado);
        const Saida s = Rodar(QStringList{QStringLiteral("archive"), QStringLiteral("pack")} + c.args);
        EXPECT_EQ(s.codigo, 1) << c.nome;
        EXPECT_TRUE(s.err.startsWith(QStringLiteral("Erro: "))) << c.nome << ": " << s.err.toStdString();
        EXPECT_EQ(Ler(c.intocado), antes) << c.nome;
    }
    EXPECT_FALSE(QFile::exists(Caminho(QStringLiteral("backup.bck"))));
    EXPECT_EQ(Ler(copia), arquivoBom);

    // One of our archives is replaced as before; anything else only when asked.
    EXPECT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), copia, texto}).codigo, 0);
    EXPECT_NE(Ler(copia), arquivoBom);
    EXPECT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), QStringLiteral("--force"), dados, origem}).codigo,
              0);
    EXPECT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("verify"), dados}).codigo, 0);
}

// Stored names ignore letter case, so two such files would come back as one.
TEST_F(Cli, PackRefusesNamesThatDifferOnlyInLetterCase)
{
    Gravar(origem + QStringLiteral("/sub/B.dat"), QByteArray("outro b"));
    const QString arquivo = Caminho(QStringLiteral("caixa.bck"));
    const Saida s = Rodar({QStringLiteral("archive"), QStringLiteral("pack"), arquivo, origem});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("b.dat"), Qt::CaseInsensitive)) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(arquivo));
}

// A cut archive or a folder that refuses the file: the file of the same name already there
// stays whole, the message names the failure (reading or writing), nothing else appears.
TEST_F(Cli, UnpackKeepsTheExistingFileAndNamesTheFailure)
{
    const QString arquivo = Caminho(QStringLiteral("copia.bck"));
    ASSERT_EQ(Rodar({QStringLiteral("archive"), QStringLiteral("pack"), arquivo, origem + QStringLiteral("/a.txt")})
                  .codigo,
              0);
    const QByteArray bytes = Ler(arquivo);
    const QString cortado = Caminho(QStringLiteral("cortado.bck"));
    Gravar(cortado, bytes.left(bytes.size() - 12));
    const QString destino = Caminho(QStringLiteral("destino"));
    Gravar(destino + QStringLiteral("/a.txt"), QByteArray("anterior"));

    Saida s = Rodar({QStringLiteral("archive"), QStringLiteral("unpack"), cortado, destino});
    EXPECT_EQ(s.codigo, 1);
    EXPECT_TRUE(s.err.contains(QStringLiteral("Falha ao ler"))) << s.err.toStdString();
    EXPECT_EQ(Ler(destino + QStringLiteral("/a.txt")), QByteArray("anterior"));
    EXPECT_EQ(QDir(destino).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a.txt")});

    // A folder an ordinary user may not write to: a write failure, said as such.
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::permissions(dir.path()) | QFileDevice::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(arquivo, QFile::permissions(arquivo) | QFileDevice::ReadOther));
    ASSERT_TRUE(QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                                   QFileDevice::ReadOther | QFileDevice::ExeOther));
    QProcess p;
    if (geteuid() == 0)
        p.setChildProcessModifier([] {
            if (setgid(65534) != 0 || setuid(65534) != 0)
                _exit(125);
        });
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("archive"), QStringLiteral("unpack"), arquivo, destino});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 1);
    const QString erro = QString::fromUtf8(p.readAllStandardError());
    EXPECT_TRUE(erro.contains(QStringLiteral("Falha ao escrever"))) << erro.toStdString();
    EXPECT_EQ(Ler(destino + QStringLiteral("/a.txt")), QByteArray("anterior"));
}

// The id of a process that has ended.
qint64 PidTerminado()
{
    QProcess terminado;
    terminado.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("--help")});
    if (!terminado.waitForStarted(60000))
        return -1;
    const qint64 pid = terminado.processId();
    terminado.waitForFinished(60000);
    return pid;
}

// A killed "document write" cannot clean up after itself: the next run removes the working
// folders of runs that are gone, and a normal run leaves none. They live in the user's
// runtime folder.
TEST_F(Cli, DocumentWriteLeavesNoCopyAndRemovesAKilledRunsCopy)
{
    const QString runtime = Caminho(QStringLiteral("run"));
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString temporaria = runtime + QStringLiteral("/kvtrivenor");
    const qint64 pidMorto = PidTerminado();
    ASSERT_GT(pidMorto, 0);
    const QString abandonada = temporaria + QStringLiteral("/kvtrivenor-cli-%1-AbCdEf").arg(pidMorto);
    Gravar(abandonada + QStringLiteral("/usuarios.xml"), QByteArray("<segredo/>"));
    const QString viva = temporaria + QStringLiteral("/kvtrivenor-cli-%1-AbCdEf").arg(QCoreApplication::applicationPid());
    Gravar(viva + QStringLiteral("/x.xml"), QByteArray("<x/>"));

    const QString xml = Caminho(QStringLiteral("doc.xml"));
    Gravar(xml, QByteArray("<rede/>"));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    ambiente.remove(QStringLiteral("KVTRIVENOR_ROOT"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(KV_CLI_PATH),
            {QStringLiteral("document"), QStringLiteral("write"), Caminho(QStringLiteral("rede.kvi")), xml});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    EXPECT_EQ(QDir(temporaria).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QFileInfo(viva).fileName()})
        << "the killed run's copy is gone, this run's too, a running one's stays";
}

// Run as root in a shared temporary folder, the tool removes no other user's folder and
// follows no link: not when its private folder's name is taken by a link of that user, which
// leaves it working in the temporary folder itself, and not in its own private folder.
TEST_F(Cli, AsRootTheCleanupLeavesOtherUsersFoldersAndLinkTargets)
{
    TUsuarioDescartavel outro;
    if (!outro.Criado())
        GTEST_SKIP() << "needs root to make a throw-away user";
    const QString tmp = Caminho(QStringLiteral("tmp"));
    QDir().mkpath(tmp);
    QFile::setPermissions(tmp, QFile::permissions(tmp) | QFileDevice::WriteOther | QFileDevice::ExeOther);
    const qint64 pidMorto = PidTerminado();
    ASSERT_GT(pidMorto, 0);
    const QString nomeMorto = QStringLiteral("kvtrivenor-cli-%1-").arg(pidMorto);
    // Root's own files a link points at.
    const QString alvo = Caminho(QStringLiteral("alvo"));
    Gravar(alvo + QStringLiteral("/usuarios.kvi"), QByteArray("dados"));
    // The other user's: a dead run's folder, a link in a folder's place, and a link squatting
    // on the name of root's private folder.
    const QString dele = tmp + u'/' + nomeMorto + QStringLiteral("Outro");
    Gravar(dele + QStringLiteral("/rede.xml"), QByteArray("<rede/>"));
    const QString link = tmp + u'/' + nomeMorto + QStringLiteral("Elo");
    ASSERT_TRUE(QFile::link(alvo, link));
    const QString privadaTomada = tmp + QStringLiteral("/kvtrivenor-%1").arg(::geteuid());
    const QString pastaDele = Caminho(QStringLiteral("dele"));
    Gravar(pastaDele + u'/' + nomeMorto + QStringLiteral("Fundo/x.xml"), QByteArray("<x/>"));
    ASSERT_TRUE(QFile::link(pastaDele, privadaTomada));
    ASSERT_TRUE(outro.Entregar(dele) && outro.Entregar(link) && outro.Entregar(privadaTomada) &&
                outro.Entregar(pastaDele));

    const QString xml = Caminho(QStringLiteral("doc.xml"));
    Gravar(xml, QByteArray("<rede/>"));
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("TMPDIR"), tmp);
    ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    ambiente.remove(QStringLiteral("KVTRIVENOR_ROOT"));
    const QString kvi = Caminho(QStringLiteral("rede.kvi"));
    for (const QStringList &args : {QStringList{QStringLiteral("document"), QStringLiteral("write"), kvi, xml},
                                    QStringList{QStringLiteral("document"), QStringLiteral("show"), kvi}}) {
        QProcess p;
        p.setProcessEnvironment(ambiente);
        p.start(QStringLiteral(KV_CLI_PATH), args);
        ASSERT_TRUE(p.waitForFinished(60000));
        EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    }
    EXPECT_EQ(Ler(dele + QStringLiteral("/rede.xml")), QByteArray("<rede/>"));
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), alvo);
    EXPECT_EQ(Ler(alvo + QStringLiteral("/usuarios.kvi")), QByteArray("dados"));
    EXPECT_EQ(Ler(pastaDele + u'/' + nomeMorto + QStringLiteral("Fundo/x.xml")), QByteArray("<x/>"));
    EXPECT_EQ(QDir(tmp).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System).size(), 3)
        << "the tool's own folders are gone, the other user's three entries stay";
}

// Folders the tool cannot create: one line with the path and the reason, exit code 1.
TEST_F(Cli, FolderThatCannotBeCreatedGivesOneLine)
{
    Gravar(Caminho(QStringLiteral("raiz/var/lib/Kavelin Zizavidadav")), QByteArray("x"));
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("KVTRIVENOR_ROOT"), Caminho(QStringLiteral("raiz")));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(KV_CLI_PATH), {QStringLiteral("databases"), QStringLiteral("1")});
    ASSERT_TRUE(p.waitForFinished(60000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 1);
    const QString erro = QString::fromUtf8(p.readAllStandardError()).trimmed();
    EXPECT_FALSE(erro.contains(u'\n')) << erro.toStdString();
    EXPECT_TRUE(erro.contains(QStringLiteral("Kavelin Zizavidadav"))) << erro.toStdString();
}

// Every command answers --help with its own usage; one run without its arguments prints that
// usage too and exits 2, so a script tells a mistake from a failure.
TEST_F(Cli, EveryCommandHasHelpAndWithoutArgumentsItsUsage)
{
    const struct
    {
        const char *comando;
        const char *linhaUso;
    } comandos[] = {{"archive", "  archive pack "},  {"document", "  document show "}, {"catalog", "  catalog show"},
                    {"databases", "  databases CODIGO_SISTEMA"}, {"users", "  users hash-password"}};
    for (const auto &c : comandos) {
        const QString comando = QString::fromLatin1(c.comando);
        Saida s = Rodar({comando, QStringLiteral("--help")});
        EXPECT_EQ(s.codigo, 0) << c.comando;
        EXPECT_TRUE(s.out.startsWith(QStringLiteral("Uso:\n"))) << s.out.toStdString();
        EXPECT_TRUE(s.out.contains(QString::fromLatin1(c.linhaUso))) << s.out.toStdString();
        EXPECT_FALSE(s.out.contains(QStringLiteral("  users ")) && comando != QLatin1String("users"))
            << "only the command's own lines: " << s.out.toStdString();

        s = Rodar({comando});
        EXPECT_EQ(s.codigo, 2) << c.comando;
        EXPECT_TRUE(s.err.startsWith(QStringLiteral("Erro: "))) << s.err.toStdString();
        EXPECT_TRUE(s.err.contains(QString::fromLatin1(c.linhaUso))) << s.err.toStdString();
    }
    EXPECT_EQ(Rodar({QStringLiteral("--help")}).codigo, 0);
    EXPECT_EQ(Rodar({}).codigo, 2);
}

} // namespace
