/*
 * Keeps the backup engine in the service registry and builds requests from lists of databases.
 */
#include "systems/motor_backup.h"

#include "foundation/servicos/servicos.h"

IMotorBackup &MotorBackup() { return *ServicoExigido<IMotorBackup>(); }

void DefinirMotorBackup(IMotorBackupPtr Motor) { RegistrarServico<IMotorBackup>(std::move(Motor)); }

TPedidoBackup PedidoBackup(const IBackupSistemaPtr &Grupo, const TBancosDados &Bancos)
{
    TPedidoBackup pedido;
    pedido.Grupo = Grupo;
    // Only the keys are filled in, so Arquivo stays empty and the group's own archive is used.
    for (const IBancoDadosPtr &banco : Bancos)
        pedido.Bancos << banco->Chave();
    return pedido;
}
