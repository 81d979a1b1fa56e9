#include "backup/pasta_restauracao.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifndef Q_OS_WIN
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// Folders of this user on the way up get the "search" bit for others (never "read"): the
// server must reach the file by its path; nobody may list the folders. The walk stops at the
// first folder of another owner and never touches the user's home folder.
void PermitirPassagem(const QString &Pasta)
{
#ifndef Q_OS_WIN
    QDir pasta(Pasta);
    const QString casa = QDir(QDir::homePath()).canonicalPath();
    for (;;) {
        if (!casa.isEmpty() && pasta.canonicalPath() == casa)
            return;
        const QByteArray caminho = QFile::encodeName(pasta.absolutePath());
        struct stat info{};
        if (::stat(caminho.constData(), &info) != 0 || info.st_uid != ::geteuid())
            return;
        if ((info.st_mode & S_IXOTH) == 0)
            ::chmod(caminho.constData(), (info.st_mode & 07777) | S_IXOTH);
        if (pasta.isRoot() || !pasta.cdUp())
            return;
    }
#else
    Q_UNUSED(Pasta);
#endif
}

} // namespace

TPastaRestauracao::TPastaRestauracao()
    : FPasta(caminhos::Juntar(DiretorioTemporario()->Caminho(), QStringLiteral("restauracao-XXXXXX")))
{
    if (!FPasta.isValid())
        return;
    QFile::setPermissions(FPasta.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                             QFileDevice::ExeGroup | QFileDevice::ExeOther);
    PermitirPassagem(caminhos::Diretorio(FPasta.path()));
}

QString TPastaRestauracao::Arquivo(const QString &Nome) const
{
    if (Nome.isEmpty())
        return {};
    const QStringList nomes = QDir(FPasta.path()).entryList(QDir::Files);
    for (const QString &n : nomes)
        if (n.compare(Nome, Qt::CaseInsensitive) == 0)
            return caminhos::Juntar(FPasta.path(), n);
    return {};
}

void TPastaRestauracao::LiberarLeitura() const
{
    for (const QFileInfo &info : QDir(FPasta.path()).entryInfoList(QDir::Files))
        QFile::setPermissions(info.filePath(), info.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
}

void TPastaRestauracao::Remover() { FPasta.remove(); }
