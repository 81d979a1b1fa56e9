#pragma once
// A Firebird server of the test's own (scripts/firebird-private-server.sh): its own copy of
// the configuration and of the security database, its own free port, started and stopped
// by its pid. A test may kill it mid-operation; the shared server is never touched.

#include <QProcess>
#include <arpa/inet.h>
#include <csignal>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/types.h>
#include <unistd.h>

class TServidorFirebirdPrivado
{
public:
    explicit TServidorFirebirdPrivado(const QString &Pasta) : FPasta(Pasta)
    {
        // A port the system says is free now.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in endereco{};
        endereco.sin_family = AF_INET;
        endereco.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t tamanho = sizeof endereco;
        if (s >= 0 && ::bind(s, reinterpret_cast<sockaddr *>(&endereco), sizeof endereco) == 0 &&
            ::getsockname(s, reinterpret_cast<sockaddr *>(&endereco), &tamanho) == 0)
            FPorta = ntohs(endereco.sin_port);
        if (s >= 0)
            ::close(s);
    }
    ~TServidorFirebirdPrivado() { Parar(); }
    TServidorFirebirdPrivado(const TServidorFirebirdPrivado &) = delete;
    TServidorFirebirdPrivado &operator=(const TServidorFirebirdPrivado &) = delete;

    // Starts it (again, after a kill) and waits until its service manager answers.
    bool Iniciar()
    {
        QProcess script;
        script.start(QStringLiteral("bash"), {QStringLiteral(KV_SCRIPTS_DIR "/firebird-private-server.sh"),
                                              QStringLiteral("start"), FPasta, QString::number(FPorta)});
        if (!script.waitForFinished(60000) || script.exitCode() != 0) {
            FErro = QString::fromUtf8(script.readAllStandardError());
            return false;
        }
        FPid = QString::fromUtf8(script.readAllStandardOutput()).trimmed().toLongLong();
        return FPid > 0;
    }
    // kill -9: the server ends at once, in the middle of whatever it does.
    void Matar()
    {
        if (FPid > 0)
            ::kill(static_cast<pid_t>(FPid), SIGKILL);
        AguardarFim();
    }
    void Parar()
    {
        if (FPid <= 0)
            return;
        QProcess::execute(QStringLiteral("bash"), {QStringLiteral(KV_SCRIPTS_DIR "/firebird-private-server.sh"),
                                                   QStringLiteral("stop"), QString::number(FPid)});
        FPid = 0;
    }
    int Porta() const { return FPorta; }
    const QString &Erro() const { return FErro; }

private:
    void AguardarFim()
    {
        for (int i = 0; i < 200 && ::kill(static_cast<pid_t>(FPid), 0) == 0; ++i)
            ::usleep(50000);
        FPid = 0;
    }

    QString FPasta;
    int FPorta = 0;
    qint64 FPid = 0;
    QString FErro;
};
