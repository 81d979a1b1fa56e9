#pragma once
// The databases a command names (backup copy --databases, backup restore --entry): each
// name must name exactly one database of the group, or the command stops with the names
// to use instead.

#include "systems/backup_sistema.h"

#include <QString>

// The database of Bancos that Nome names; FalhaComando when none or several do.
IBancoDadosPtr BancoNomeadoOuFalha(IBackupSistema &Backup, const TBancosDados &Bancos, const QString &Nome);
