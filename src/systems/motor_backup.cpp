#include "systems/motor_backup.h"

#include "foundation/servicos/servicos.h"

IMotorBackup &MotorBackup() { return *ServicoExigido<IMotorBackup>(); }

void DefinirMotorBackup(IMotorBackupPtr Motor) { RegistrarServico<IMotorBackup>(std::move(Motor)); }
