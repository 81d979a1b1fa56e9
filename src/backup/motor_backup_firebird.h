#pragma once
// The backup engine: the copy and the send of a backup's selected databases, run in the
// progress the installed interface gives (the hub's windows, a terminal, a test). The
// restore comes with the restore window.

#include "backup/desfecho_restauracao.h"
#include "backup/progresso_backup.h"
#include "databases/firebird/servico_firebird.h"
#include "systems/motor_backup.h"

#include <QMap>

class TArquivoConfiguracaoBackup;

class TMotorBackupFirebird : public IMotorBackup
{
public:
    explicit TMotorBackupFirebird(IInterfaceBackupPtr Interface);

    void CopiarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados) override;
    void EnviarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados,
                     const QString &DescricaoSistema) override;
    void RestaurarBanco(IBackupSistema &Backup, const TBancosDados &BancosSelecionados) override;

    // Whether the last copy or send wrote its archive and read it back whole, or the last
    // restore restored every selected database.
    bool UltimaConcluida() const { return FUltimaConcluida; }
    // The pause before the second start of a backup whose file the server could not open.
    int PausaNovaTentativa = 6000;
    // The pause before the second start of a restore that met a lock time-out.
    int PausaRestauracao = 45000;
    // Archive entry names the next restore uses for some databases (see RestaurarBackup).
    QMap<QString, QString> EntradasRestauracao;
    // What the last restore did to each selected database.
    TDesfechosRestauracao DesfechosRestauracao;

private:
    // Steps 1 and 2 of an operation: the selection in list order and the number of steps;
    // 0 when nothing was selected or a server check failed.
    int Selecionar(IBackupSistema &Backup, const TBancosDados &BancosSelecionados);
    void Executar(IBackupSistema &Backup, int Processos, bool MostrarMensagemConclusao);

    IInterfaceBackupPtr FInterface;
    // The backup service, shared by every backup (one operation runs at a time).
    TServicoFirebird FServico;
    bool FUltimaConcluida = false;
};

// Installs the engine in the running application (after the backup configuration).
void InstalarMotorBackup(IInterfaceBackupPtr Interface);

// The send's e-mail window, when the support subsystem installed it (nothing otherwise).
IEnvioEmailBackupPtr EnvioEmailBackup();
void DefinirEnvioEmailBackup(IEnvioEmailBackupPtr Envio);
