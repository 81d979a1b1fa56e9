#pragma once
// The restore of a backup's chosen databases: the selection (the systems the user may use
// only), the server check of remote servers, then the worker inside the progress.

#include "backup/desfecho_restauracao.h"
#include "backup/progresso_backup.h"
#include "systems/backup_sistema.h"
#include "systems/sistema_banco_dados.h"

#include <QMap>
#include <functional>

// True when every selected database was restored and confirmed by its server.
// Entradas: archive entries chosen for some databases (key of the database in lower case ->
// entry name, or its path as stored, which tells apart entries of the same name from
// different folders); the others use their ".FBK" names. Desfechos, when given, receives what
// became of each selected database.
bool RestaurarBackup(IBackupSistema &Backup, const TBancosDados &BancosSelecionados, IInterfaceBackup &Interface,
                     int PausaNovaTentativa = 45000, const QMap<QString, QString> &Entradas = {},
                     TDesfechosRestauracao *Desfechos = nullptr);

// Offers, in a progress of its own, to put back the safety copy of each database of the
// group that an earlier restore left unfinished. Returns how many were put back.
int RecolocarPendentes(IBackupSistema &Backup, IInterfaceBackup &Interface);

// Which systems' databases the current user may restore; the hub installs the user's
// permissions after login. Without one, every system is allowed (the command-line tool,
// run by support staff on the server).
using TPermissaoRestauracao = std::function<bool(const ISistemaBancoDados &Sistema)>;
void DefinirPermissaoRestauracao(TPermissaoRestauracao Permissao);
