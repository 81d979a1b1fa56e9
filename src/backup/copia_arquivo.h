#pragma once
// The file copy step of the backup and restore workers: copies a file on this machine
// with the progress bar in percent, letting events through.

#include "backup/progresso_backup.h"

// Origem and Destino are paths this machine opens ("\\host\..." texts are mapped through
// the shares folder). The destination is written beside and renamed over an existing one
// only when complete. Cancelado is asked between blocks; a cancelled copy leaves the
// destination as it was and returns false. A failure raises EFalhaCopia with the system's
// reason.
bool CopiarArquivoBackup(const QString &Origem, const QString &Destino, IProgressoBackup &Progresso,
                         const std::function<bool()> &Cancelado);
