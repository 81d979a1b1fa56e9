// kvtrivenor-cli cloud ... as support staff run it: a real process on a throw-away root,
// the encrypted file store where no keyring runs, a keyring of the test's own D-Bus
// session, and FreeRDP connecting to a listener of the test.
#include "nuvem_teste.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

struct Saida
{
    int codigo = -1;
    QString out, err;
};

QProcessEnvironment Ambiente(bool SemBarramento)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (SemBarramento)
        env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
    return env;
}

Saida Rodar(const QString &Programa, const QStringList &Args, const QByteArray &Entrada = {},
            const QProcessEnvironment &Env = Ambiente(true), int LimiteMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(Env);
    p.start(Programa, Args);
    Saida s;
    if (!p.waitForStarted(10000))
        return s;
    p.write(Entrada);
    p.closeWriteChannel();
    if (!p.waitForFinished(LimiteMs)) {
        p.kill();
        p.waitForFinished(5000);
        return s;
    }
    s.codigo = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -2;
    s.out = QString::fromUtf8(p.readAllStandardOutput());
    s.err = QString::fromUtf8(p.readAllStandardError());
    return s;
}

// A listener on 127.0.0.1 that keeps the first bytes of its first connection.
class Ouvinte
{
public:
    Ouvinte()
    {
        FSocket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t n = sizeof a;
        if (::bind(FSocket, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0 && ::listen(FSocket, 4) == 0 &&
            ::getsockname(FSocket, reinterpret_cast<sockaddr *>(&a), &n) == 0)
            FPorta = ntohs(a.sin_port);
    }
    ~Ouvinte()
    {
        if (FConexao >= 0)
            ::close(FConexao);
        ::close(FSocket);
    }
    int Porta() const { return FPorta; }
    // Waits for the connection and its first line (ended by CR LF), within the limit.
    QByteArray PrimeiroPacote(int LimiteMs)
    {
        QElapsedTimer relogio;
        relogio.start();
        pollfd p{FSocket, POLLIN, 0};
        if (::poll(&p, 1, LimiteMs) <= 0)
            return {};
        FConexao = ::accept4(FSocket, nullptr, nullptr, SOCK_CLOEXEC);
        QByteArray dados;
        while (FConexao >= 0 && !dados.contains("\r\n") && relogio.elapsed() < LimiteMs) {
            pollfd q{FConexao, POLLIN, 0};
            if (::poll(&q, 1, 500) <= 0)
                continue;
            char b[4096];
            const ssize_t r = ::read(FConexao, b, sizeof b);
            if (r <= 0)
                break;
            dados.append(b, r);
        }
        return dados;
    }

private:
    int FSocket = -1;
    int FConexao = -1;
    int FPorta = 0;
};

Saida Cli(const QStringList &Args, const QByteArray &Entrada = {})
{
    return Rodar(QStringLiteral(KV_CLI_PATH), Args, Entrada);
}

class CliNuvem : public NuvemTeste
{
protected:
    // nuvem.kvi with one manual configuration of the code-8 system (built-in catalogue).
    void Configurar(const QString &Servidor, int Porta, const QString &Dominio, const QString &Senha = QString())
    {
        EscreverNuvem(QStringLiteral("<nuvem><sistemas><sistema><codigo>8</codigo><padrao>Não</padrao>"
                                     "<aplicacao>Gestão</aplicacao><servidor>%1</servidor><porta>%2</porta>"
                                     "<dominio>%3</dominio><usuario>joao</usuario><senha>%4</senha></sistema>"
                                     "</sistemas></nuvem>")
                          .arg(Servidor)
                          .arg(Porta)
                          .arg(Dominio, Senha));
    }
};

} // namespace

TEST_F(CliNuvem, ListSetPasswordRdpAndForgetWorkWithTheFileStore)
{
    Configurar(QStringLiteral("srv.exemplo"), 3390, QStringLiteral("dom.exemplo"), QStringLiteral("antiga"));
    Saida s = Cli({"cloud", "list"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("8\tDeDodoz\tMANUAL\tsrv.exemplo\t3390\tGestão-999\tdom.exemplo\tjoao\tNão")))
        << s.out.toStdString();
    EXPECT_FALSE(s.out.contains(QStringLiteral("antiga")));

    s = Cli({"cloud", "set-password", "8"}, "n0va\n");
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    s = Cli({"cloud", "list"});
    EXPECT_TRUE(s.out.contains(QStringLiteral("\tjoao\tSim"))) << s.out.toStdString();
    EXPECT_TRUE(QFile::exists(FArmazem->CaminhoDados())) << "no keyring: the encrypted file";
    EXPECT_EQ(TCredenciais::Ler(QStringLiteral("dom.exemplo"))->Senha, QStringLiteral("n0va"));

    const QString rdp = FRaiz.Sub(QStringLiteral("saida.rdp"));
    s = Cli({"cloud", "rdp", "8", "--output", rdp});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    QFile arquivo(rdp);
    ASSERT_TRUE(arquivo.open(QIODevice::ReadOnly));
    const QByteArray bytes = arquivo.readAll();
    EXPECT_TRUE(bytes.contains("remoteapplicationname:s:Gest\xC3\xA3o-999\r\n"));
    EXPECT_FALSE(bytes.contains("n0va"));

    s = Cli({"cloud", "forget", "8"});
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_FALSE(QFile::exists(CaminhoNuvem()));
    EXPECT_FALSE(TCredenciais::Ler(QStringLiteral("dom.exemplo")));
}

TEST_F(CliNuvem, BadSystemCodesAreRefused)
{
    for (const char *codigo : {"abc", "-5", "999999999999", ""}) {
        const Saida s = Cli({"cloud", "forget", codigo});
        EXPECT_EQ(s.codigo, 2) << codigo << s.err.toStdString();
    }
    EXPECT_EQ(Cli({"cloud", "rdp", "8", "--output"}).codigo, 2);
    EXPECT_EQ(Cli({"cloud", "launch", "77"}).codigo, 1) << "no such cloud system";
}

// The recipe: a session bus of the test's own (dbus-run-session), gnome-keyring started
// in it with --unlock and a non-empty password on its input, so the login keyring is
// created unlocked and no prompt is ever shown; HOME points into the throw-away root.
TEST_F(CliNuvem, TheKeyringOfTheTestsOwnSessionKeepsThePassword)
{
    const QString sessao = QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
    const QString chaveiro = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
    if (sessao.isEmpty() || chaveiro.isEmpty())
        GTEST_SKIP() << "dbus-run-session or gnome-keyring-daemon missing (scripts/install-deps.sh installs them)";
    Configurar(QStringLiteral("srv.exemplo"), 3390, QStringLiteral("dom.exemplo"));
    const QString casa = FRaiz.Sub(QStringLiteral("home"));
    const QString execucao = FRaiz.Sub(QStringLiteral("run"));
    QDir().mkpath(casa);
    QDir().mkpath(execucao);
    QFile::setPermissions(execucao, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QProcessEnvironment env = Ambiente(true);
    env.insert(QStringLiteral("HOME"), casa);
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), execucao);
    env.insert(QStringLiteral("CLI"), QStringLiteral(KV_CLI_PATH));
    const QString roteiro = QStringLiteral(
        "printf 'chave-de-teste' | gnome-keyring-daemon --unlock --components=secrets >/dev/null || exit 9\n"
        "printf 's3nha\\n' | \"$CLI\" cloud set-password 8 || exit 8\n"
        "\"$CLI\" cloud list\n");
    const Saida s = Rodar(sessao, {"--", "sh", "-c", roteiro}, {}, env, 90000);
    ASSERT_EQ(s.codigo, 0) << s.err.toStdString();
    EXPECT_TRUE(s.out.contains(QStringLiteral("\tjoao\tSim"))) << s.out.toStdString();
    EXPECT_FALSE(QFile::exists(FArmazem->CaminhoDados())) << "kept by the keyring, not the file";
    EXPECT_TRUE(QFile::exists(casa + QStringLiteral("/.local/share/keyrings/login.keyring")));
    EXPECT_FALSE(LerNuvem().toString().contains(QStringLiteral("s3nha")));
}

// FreeRDP under an X server of the test's own connects to a listener on 127.0.0.1; the
// connection request carries the load-balance routing text of the file, so the client read
// the generated file (with "ã" in its application name) before it was removed.
TEST_F(CliNuvem, FreeRdpConnectsWithTheGeneratedFile)
{
    if (QStandardPaths::findExecutable(QStringLiteral("xfreerdp")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        GTEST_SKIP() << "xfreerdp or Xvfb missing (scripts/install-deps.sh installs them)";
    QProcess x;
    x.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
    ASSERT_TRUE(x.waitForStarted(10000));
    QByteArray numero;
    QElapsedTimer relogio;
    relogio.start();
    while (!numero.contains('\n') && relogio.elapsed() < 20000 && x.state() == QProcess::Running)
        if (x.waitForReadyRead(500))
            numero += x.readAllStandardOutput();
    ASSERT_FALSE(numero.trimmed().isEmpty()) << "Xvfb did not come up";

    Ouvinte ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    Configurar(QStringLiteral("127.0.0.1"), ouvinte.Porta(), QString());
    QProcess cli;
    QProcessEnvironment env = Ambiente(true);
    env.insert(QStringLiteral("DISPLAY"), QStringLiteral(":") + QString::fromLatin1(numero.trimmed()));
    cli.setProcessEnvironment(env);
    cli.start(QStringLiteral(KV_CLI_PATH), {"cloud", "launch", "8"});
    ASSERT_TRUE(cli.waitForStarted(10000));
    cli.write("perguntada\n"); // no stored password: asked on the input
    // Without an event loop the input only leaves while waiting for it.
    ASSERT_TRUE(cli.waitForBytesWritten(5000));
    cli.closeWriteChannel();

    const QByteArray pacote = ouvinte.PrimeiroPacote(30000);
    EXPECT_TRUE(pacote.contains("tsv://MS Terminal Services Plugin.1.QuickSessionCollection\r\n")) << pacote.toHex().toStdString();
    EXPECT_TRUE(cli.waitForFinished(30000));
    EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    x.terminate();
    x.waitForFinished(10000);
}
