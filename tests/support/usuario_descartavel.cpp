/*
 * Creates a throw-away system account with useradd, reads its uid and gid back from the account
 * database, and deletes it with userdel in the destructor. Both the create and the delete step try
 * up to 20 times, 250 ms apart. Entregar hands a path over to the account with chown; every step
 * needs the superuser.
 */
#include "support/usuario_descartavel.h"

#include <QCoreApplication>
#include <QProcess>
#include <QThread>
#include <atomic>
#include <pwd.h>
#include <unistd.h>

namespace {

bool Rodar(const QString &Programa, const QStringList &Argumentos)
{
    QProcess p;
    p.start(Programa, Argumentos);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

} // namespace

TUsuarioDescartavel::TUsuarioDescartavel()
{
    // Outside the superuser nothing is made, and FUid keeps its -1 default, so Criado() is false
    // and the destructor does nothing.
    if (::geteuid() != 0)
        return;
    static std::atomic<int> contador{0};
    // The name is built from the process id and a process-wide counter; for example pid 4321 gives
    // "kvt4321x0" and then "kvt4321x1", so accounts made in the same run do not clash.
    FNome = QStringLiteral("kvt%1x%2").arg(QCoreApplication::applicationPid()).arg(contador++);
    // The account files are locked while another process changes them: try again a while.
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        if (Rodar(QStringLiteral("useradd"), {QStringLiteral("--system"), QStringLiteral("--no-create-home"),
                                              QStringLiteral("--user-group"), QStringLiteral("--shell"),
                                              QStringLiteral("/usr/sbin/nologin"), FNome}))
            break;
        QThread::msleep(250);
    }
    // The uid and gid come from the account database, not from useradd's result, so an account
    // that exists counts as made even if every useradd attempt reported failure.
    if (const passwd *conta = ::getpwnam(FNome.toLocal8Bit().constData())) {
        FUid = conta->pw_uid;
        FGid = conta->pw_gid;
    }
}

TUsuarioDescartavel::~TUsuarioDescartavel()
{
    if (!Criado())
        return;
    for (int tentativa = 0; tentativa < 20; ++tentativa) {
        // Deletion counts as done once userdel succeeds or the account is no longer found; after
        // 20 failed tries the account is left in place.
        if (Rodar(QStringLiteral("userdel"), {FNome}) || !::getpwnam(FNome.toLocal8Bit().constData()))
            return;
        QThread::msleep(250);
    }
}

bool TUsuarioDescartavel::Entregar(const QString &Caminho) const
{
    // The owner is given as numeric "uid:gid". With -h, links themselves change owner rather than
    // their targets.
    return Criado() && Rodar(QStringLiteral("chown"), {QStringLiteral("-hR"),
                                                       QStringLiteral("%1:%2").arg(FUid).arg(FGid), Caminho});
}
