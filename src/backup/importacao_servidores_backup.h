#pragma once
// The one-time import, after an installation, of the older configuration's backup server
// settings ("KVI\TRIVENOR\servbckmulti.xml" at the root of the hub's drive). Runs before the
// users import, which removes the older files.

#include "backup/arquivo_configuracao_backup.h"

// Raiz: the drive root that holds "KVI". Adds the servers the configuration does not know
// yet and saves it when it added any. Returns how many were added. A missing file adds
// nothing; a damaged one raises (the document failures).
int ImportarServidoresBackupAnteriores(const QString &Raiz, TArquivoConfiguracaoBackup &Configuracao);
