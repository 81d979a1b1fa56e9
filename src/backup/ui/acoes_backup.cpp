/*
 * Registers the one action that opens the backup window as a modal dialog, under Utilitarios, with
 * no shortcut and no permission.
 */
#include "backup/ui/acoes_backup.h"

#include "backup/ui/interface_backup_janelas.h"
#include "shell/ui/registro_acoes.h"

void RegistrarAcoesBackup(TRegistroAcoes &Registro, TFonteJanelaBackup Fonte)
{
    Registro.Registrar({QStringLiteral("actPrincipalCopiaSeguranca"), QStringLiteral("Utilitarios"),
                        QStringLiteral("Cópias de Segurança"), QKeySequence(), TPermissaoAcao::Nenhuma, QString(),
                        [Fonte](QWidget *Dono) {
                            // The backups are fetched each time the window opens; without a
                            // supplier the window gets none.
                            TfrmBackup janela(Dono, Fonte.Backups ? Fonte.Backups() : nullptr, Fonte.Oferecido,
                                              CriarInterfaceBackupJanelas());
                            janela.exec();
                        }});
}
