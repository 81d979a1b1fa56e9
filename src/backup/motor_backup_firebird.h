#pragma once
// The backup engine: the copy, the send and the restore of a backup's chosen databases,
// run in the progress the installed interface gives (the hub's windows, a terminal, a
// test). Each operation hands its worker a job-private copy of the group
// (backup/backup_trabalho.h) and its own Firebird services, so the work can run on a
// worker thread while the catalogue changes its lists.

#include "backup/desfecho_restauracao.h"
#include "backup/progresso_backup.h"
#include "systems/motor_backup.h"

class TArquivoConfiguracaoBackup;

class TMotorBackupFirebird : public IMotorBackup
{
public:
    explicit TMotorBackupFirebird(IInterfaceBackupPtr Interface);

    TResultadoBackup Copiar(const TPedidoBackup &Pedido) override;
    TResultadoBackup Enviar(const TPedidoBackup &Pedido, const QString &DescricaoSistema) override;
    TResultadoBackup Restaurar(const TPedidoBackup &Pedido) override;

    // The result of the last operation.
    const TResultadoBackup &UltimoResultado() const { return FUltimo; }
    // Whether the last copy or send wrote its archive and read it back whole, or the last
    // restore restored every selected database.
    bool UltimaConcluida() const { return FUltimo.Concluida(); }
    // The pause before the second start of a backup whose file the server could not open.
    int PausaNovaTentativa = 6000;
    // The pause before the second start of a restore that met a lock time-out.
    int PausaRestauracao = 45000;

private:
    // Steps 1 and 2 of an operation: the selection in list order and the number of steps;
    // 0 when nothing was selected or a server check failed.
    int Selecionar(IBackupSistema &Backup, const QStringList &Chaves);
    TResultadoBackup ExecutarCopia(IBackupSistema &Backup, int Processos, bool MostrarMensagemConclusao);
    // The archive of the request, set on the group (false: the path is no archive).
    static bool DefinirArquivo(IBackupSistema &Backup, const QString &Arquivo);
    // The request's archive (never a database) and selection; the number of steps, 0 when
    // nothing may run.
    int Preparar(const TPedidoBackup &Pedido);

    IInterfaceBackupPtr FInterface;
    TResultadoBackup FUltimo;
};

// Installs the engine in the running application (after the backup configuration).
void InstalarMotorBackup(IInterfaceBackupPtr Interface);

// The send's e-mail window, when the support subsystem installed it (nothing otherwise).
IEnvioEmailBackupPtr EnvioEmailBackup();
void DefinirEnvioEmailBackup(IEnvioEmailBackupPtr Envio);

// Whether Chaves holds the database's key (letter case ignored).
bool BancoEscolhido(const QStringList &Chaves, const IBancoDados &Banco);
// A job-private copy of the run's backup configuration (read on the caller's thread).
std::shared_ptr<TArquivoConfiguracaoBackup> CopiaConfiguracaoBackup();
