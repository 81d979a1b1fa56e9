/*
 * Computes the owner-and-group permission set for the hub's data files and applies it to an open
 * file or a path. It also removes the permissions of others, in place, from existing files that
 * sit directly in the data folder.
 */
#include "foundation/files/modo_grupo.h"

#include "foundation/files/pastas_aplicacao.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kOutros = QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

} // namespace

QFileDevice::Permissions PermissoesGrupo(bool Executavel)
{
    QFileDevice::Permissions p = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                 QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (Executavel)
        p |= QFileDevice::ExeOwner | QFileDevice::ExeUser | QFileDevice::ExeGroup;
    return p;
}

bool DarPermissoesGrupo(QFileDevice &Arquivo, bool Executavel) { return Arquivo.setPermissions(PermissoesGrupo(Executavel)); }

bool DarPermissoesGrupo(const QString &Caminho, bool Executavel)
{
    return QFile::setPermissions(Caminho, PermissoesGrupo(Executavel));
}

void FecharArquivoDados(const QString &Caminho)
{
    const QFileInfo info(Caminho);
    // A link is left alone: its target is not the hub's to change.
    if (!info.isFile() || info.isSymLink())
        return;
    // The canonical paths of the file's folder and of the data folder are compared, so links or
    // dots in either path do not matter. A file in a sub-folder does not match.
    if (info.absoluteDir().canonicalPath() != QDir(DiretorioDadosAplicacao()->Caminho()).canonicalPath())
        return;
    const QFileDevice::Permissions atuais = info.permissions();
    // Permissions are rewritten only when some bit for others is set; a failure of setPermissions
    // is not reported.
    if (atuais & kOutros)
        QFile::setPermissions(Caminho, atuais & ~kOutros);
}
