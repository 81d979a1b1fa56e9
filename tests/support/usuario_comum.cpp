/*
 * Lets a superuser test process check permissions as an unprivileged account.
 * RodarComoUsuarioComum forks a child that drops to uid and gid kNobody and reports only through
 * its exit code. AbrirParaUsuarioComum and UsuarioComumLe first widen the mode bits so that
 * account can pass through folders. ContaLe asks runuser instead, for a named account.
 */
#include "support/usuario_comum.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
constexpr uid_t kNobody = 65534;
}

int RodarComoUsuarioComum(const std::function<int()> &Passo)
{
    // When this process is not the superuser, permissions already apply to it, so the step runs
    // here with no fork.
    if (geteuid() != 0)
        return Passo();
    const pid_t filho = fork();
    if (filho < 0)
        return -1;
    if (filho == 0) {
        // The group is dropped before the user, because once the uid is no longer 0 setgid would
        // be refused. A failed drop exits with 125, which the caller receives as an ordinary
        // result, not -1.
        if (setgid(kNobody) != 0 || setuid(kNobody) != 0)
            _exit(125);
        _exit(Passo());
    }
    int estado = 0;
    // A child killed by a signal, or a failed waitpid, gives -1.
    if (waitpid(filho, &estado, 0) != filho || !WIFEXITED(estado))
        return -1;
    return WEXITSTATUS(estado);
}

void AbrirParaUsuarioComum(const QString &Pasta)
{
    // Reaching: every folder above may be passed through.
    for (QDir d(Pasta); !d.isRoot(); d.cdUp()) {
        struct stat info{};
        const QByteArray caminho = QFile::encodeName(d.absolutePath());
        if (::stat(caminho.constData(), &info) == 0)
            ::chmod(caminho.constData(), info.st_mode | S_IXOTH);
    }
    // Below: folders fully open, files keep their bits for the owner and give them to others.
    ::chmod(QFile::encodeName(Pasta).constData(), 0777);
    QDirIterator it(Pasta, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString caminho = it.next();
        const QFileInfo info(caminho);
        if (info.isSymLink())
            continue;
        struct stat st{};
        const QByteArray nome = QFile::encodeName(caminho);
        if (::stat(nome.constData(), &st) != 0)
            continue;
        if (info.isDir()) {
            ::chmod(nome.constData(), 0777);
        } else {
            // The owner's three bits are copied into the others' position after the old others'
            // bits are cleared; for example 0640 becomes 0646 and 0700 becomes 0707.
            const mode_t dono = (st.st_mode & S_IRWXU) >> 6;
            ::chmod(nome.constData(), (st.st_mode & ~S_IRWXO) | dono);
        }
    }
}

bool UsuarioComumLe(const QString &Caminho)
{
    for (QDir d(QFileInfo(Caminho).absolutePath()); !d.isRoot(); d.cdUp()) {
        const QByteArray nome = QFile::encodeName(d.absolutePath());
        struct stat st{};
        if (::stat(nome.constData(), &st) == 0)
            ::chmod(nome.constData(), (st.st_mode & 07777) | S_IXOTH);
    }
    const QByteArray nome = QFile::encodeName(Caminho);
    return RodarComoUsuarioComum([&] {
               const int fd = ::open(nome.constData(), O_RDONLY | O_CLOEXEC);
               return fd >= 0 ? 0 : 1;
           }) == 0;
}

bool ContaLe(const QString &Conta, const QString &Arquivo)
{
    QProcess p;
    // "head -c1" reads a single byte, so success means the account could both reach and read the
    // file. The run is given up to 10 s.
    p.start(QStringLiteral("runuser"), {QStringLiteral("-u"), Conta, QStringLiteral("--"), QStringLiteral("head"),
                                        QStringLiteral("-c1"), Arquivo});
    return p.waitForFinished(10000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}
