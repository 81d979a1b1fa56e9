#pragma once
// What a backup entry asks of the backup engine. The engine lives above the catalogue
// (it needs the configuration file, the Firebird services, windows or a terminal), so the
// application installs it here at start-up; until then an operation raises
// EServicoAusente instead of silently doing nothing.

#include "databases/bancos_dados.h"

#include <memory>

class IBackupSistema;

class IMotorBackup
{
public:
    virtual ~IMotorBackup() = default;
    virtual void CopiarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados) = 0;
    virtual void EnviarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados,
                             const QString &DescricaoSistema) = 0;
    virtual void RestaurarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados) = 0;
};
using IMotorBackupPtr = std::shared_ptr<IMotorBackup>;

// The installed engine; EServicoAusente when none is.
IMotorBackup &MotorBackup();
void DefinirMotorBackup(IMotorBackupPtr Motor);
