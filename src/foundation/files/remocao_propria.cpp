/*
 * Hands removal of an owned folder tree to the platform layer and reports success only for the
 * Removed result.
 */
#include "foundation/files/remocao_propria.h"

#include "platform/owned_removal.h"

#include <QFile>

bool RemoverArvorePropria(const QString &Caminho)
{
    return platform::RemoveTreeOwned(QFile::encodeName(Caminho).toStdString()) == platform::RemovalResult::Removed;
}
