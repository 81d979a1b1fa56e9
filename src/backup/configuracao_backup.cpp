/*
 * Keeps the remembered backup settings: an entry per backup keyed by the backup's label, an entry
 * per server keyed by its name, and the two typed lists that create and find them. Atualizar
 * copies only the editable values from another entry of the same interface and never replaces the
 * key.
 */
#include "backup/configuracao_backup.h"

TConfiguracaoSistemaBackup::TConfiguracaoSistemaBackup(IBackupSistemaPtr BackupSistema, IArquivoBCKPtr Copia,
                                                       IArquivoBCKPtr Restauracao)
    : FBackupSistema(std::move(BackupSistema)), FCopia(std::move(Copia)), FRestauracao(std::move(Restauracao))
{
}

// An entry without a backup has an empty key.
QString TConfiguracaoSistemaBackup::Chave() const { return FBackupSistema ? FBackupSistema->Rotulo() : QString(); }

void TConfiguracaoSistemaBackup::Atualizar(const IObjetoListavelPtr &Outro)
{
    // Objects of another interface, and this entry itself, are ignored; FBackupSistema, which
    // gives the key, is never replaced.
    const auto outro = std::dynamic_pointer_cast<IConfiguracaoSistemaBackup>(Outro);
    if (!outro || outro.get() == this)
        return;
    FCopia = outro->Copia();
    FRestauracao = outro->Restauracao();
}

TConfiguracaoServidorBackup::TConfiguracaoServidorBackup(const QString &Nome, IDiretorioPtr CaminhoRemoto,
                                                         const QString &CaminhoLocal)
    : FNome(Nome), FCaminhoRemoto(std::move(CaminhoRemoto)), FCaminhoLocal(CaminhoLocal)
{
}

void TConfiguracaoServidorBackup::Atualizar(const IObjetoListavelPtr &Outro)
{
    const auto outro = std::dynamic_pointer_cast<IConfiguracaoServidorBackup>(Outro);
    if (!outro || outro.get() == this)
        return;
    FCaminhoRemoto = outro->CaminhoRemoto();
    FCaminhoLocal = outro->CaminhoLocal();
}

IConfiguracaoSistemaBackupPtr TConfiguracoesSistemasBackup::Adicionar(const IBackupSistemaPtr &BackupSistema,
                                                                      const IArquivoBCKPtr &Copia,
                                                                      const IArquivoBCKPtr &Restauracao, bool Atualizar)
{
    return Adicionar(std::make_shared<TConfiguracaoSistemaBackup>(BackupSistema, Copia, Restauracao), Atualizar);
}

IConfiguracaoSistemaBackupPtr TConfiguracoesSistemasBackup::PorBackupSistema(const IBackupSistemaPtr &BackupSistema) const
{
    // Besides a null argument, entries without a backup never match.
    if (!BackupSistema)
        return nullptr;
    return Primeiro([&](const IConfiguracaoSistemaBackupPtr &c) {
        // The labels are compared case-sensitively, unlike PorNome.
        return c->BackupSistema() && c->BackupSistema()->Rotulo() == BackupSistema->Rotulo();
    });
}

IConfiguracaoServidorBackupPtr TConfiguracoesServidoresBackup::Adicionar(const QString &Nome,
                                                                         const IDiretorioPtr &CaminhoRemoto,
                                                                         const QString &CaminhoLocal, bool Atualizar)
{
    return Adicionar(std::make_shared<TConfiguracaoServidorBackup>(Nome, CaminhoRemoto, CaminhoLocal), Atualizar);
}

IConfiguracaoServidorBackupPtr TConfiguracoesServidoresBackup::PorNome(const QString &Nome) const
{
    return Primeiro([&](const IConfiguracaoServidorBackupPtr &c) {
        // Case-insensitive, so "SRV01" and "srv01" find the same entry.
        return c->Nome().compare(Nome, Qt::CaseInsensitive) == 0;
    });
}

QString TextoCaminhoRemoto(const IConfiguracaoServidorBackupPtr &Servidor)
{
    // A null entry and an entry without a remote folder both give an empty text.
    return Servidor && Servidor->CaminhoRemoto() ? Servidor->CaminhoRemoto()->Caminho() : QString();
}
