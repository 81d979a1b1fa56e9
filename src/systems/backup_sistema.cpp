#include "systems/backup_sistema.h"

TBackupSistema::TBackupSistema(const ISistemaBancoDadosPtr &Sistema, const QString &Rotulo,
                               const QString &NomeArquivoBCKPadrao, const QString &FiltroBackup,
                               const QString &Diretorio)
    : FRotulo(Rotulo), FNomeArquivoBCKPadrao(NomeArquivoBCKPadrao), FFiltroBackup(FiltroBackup),
      FDiretorio(Diretorio), FSistemas(std::make_shared<TSistemasBancosDados>())
{
    if (Sistema)
        FSistemas->Adicionar(Sistema, true);
}

void TBackupSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<TBackupSistema>(Outro);
    if (!outro || outro.get() == this)
        return;
    FNomeArquivoBCKPadrao = outro->FNomeArquivoBCKPadrao;
    FFiltroBackup = outro->FFiltroBackup;
}

void TBackupSistema::AdicionarSistema(const ISistemaBancoDadosPtr &Sistema)
{
    if (Sistema)
        FSistemas->Adicionar(Sistema, true);
}

IBackupSistemaPtr TBackupsSistemas::Adicionar(const QString &Rotulo, const ISistemaBancoDadosPtr &Sistema,
                                              const QString &NomeArquivoBCKPadrao, const QString &FiltroBackup,
                                              bool Atualizar)
{
    return Adicionar(std::make_shared<TBackupSistema>(Sistema, Rotulo, NomeArquivoBCKPadrao, FiltroBackup, QString()),
                     Atualizar);
}

IBackupSistemaPtr TBackupsSistemas::PorRotulo(const QString &Rotulo) const
{
    return Primeiro([&](const IBackupSistemaPtr &b) { return b->Rotulo().compare(Rotulo, Qt::CaseInsensitive) == 0; });
}
