#pragma once
// The restore of a backup's chosen databases: the selection (the systems the user may use
// only), the server check of remote servers, then the worker inside the progress.

#include "backup/linhas_backup.h"
#include "backup/desfecho_restauracao.h"
#include "backup/progresso_backup.h"
#include "systems/backup_sistema.h"
#include "systems/motor_backup.h"
#include "systems/sistema_banco_dados.h"

#include <functional>

// Restores the request's databases of Backup from its archive (Pedido.Entradas: the entry
// chosen for some databases). Concluida when every selected database was restored and
// confirmed by its server.
TResultadoBackup RestaurarBackup(IBackupSistema &Backup, const TPedidoBackup &Pedido, IInterfaceBackup &Interface,
                                 int PausaNovaTentativa = 45000);

// Offers, in a progress of its own, to put back the safety copy of each database of the
// group that an earlier restore left unfinished. Returns how many were put back.
int RecolocarPendentes(IBackupSistema &Backup, IInterfaceBackup &Interface);

// Which systems' databases the current user may restore; the hub installs the user's
// permissions after login. Without one, every system is allowed (the command-line tool,
// run by support staff on the server).
using TPermissaoRestauracao = std::function<bool(const ISistemaBancoDados &Sistema)>;
void DefinirPermissaoRestauracao(TPermissaoRestauracao Permissao);
// The one rule for the databases of Backup a user may restore (the installed permission
// over the group's systems), for the window's rows and for the restore itself.
TBancoPermitido BancosPermitidosRestauracao(const IBackupSistema &Backup);
