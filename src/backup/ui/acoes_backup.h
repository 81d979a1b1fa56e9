#pragma once
// The backup subsystem's action: "actPrincipalCopiaSeguranca" opens the backup window
// (also reached from the tree node "Cópias de Segurança").

#include "backup/linhas_backup.h"
#include "backup/ui/frm_backup.h"

class TRegistroAcoes;

// What the window is given when it opens: the customer's backups and which of them are
// offered. The application supplies it (the customer record lives above this folder).
struct TFonteJanelaBackup
{
    std::function<TBackupsSistemasPtr()> Backups;
    TfrmBackup::TOferecido Oferecido;
};

void RegistrarAcoesBackup(TRegistroAcoes &Registro, TFonteJanelaBackup Fonte);
