#pragma once
// A backup: the database-backed systems that share one archive (systems of the same
// group use one database). The copy, send and restore operations come with the backup
// engine; the catalogue forms the entries and their groups.

#include "foundation/lists/lista_tipada.h"
#include "systems/listas_sistemas.h"

class IBackupSistema : public virtual IObjetoListavel
{
public:
    virtual QString Rotulo() const = 0;
    virtual TSistemasBancosDadosPtr Sistemas() const = 0;
    virtual QString FiltroBackup() const = 0;
    virtual QString NomeArquivoBCKPadrao() const = 0;
    virtual void AdicionarSistema(const ISistemaBancoDadosPtr &Sistema) = 0;
};
using IBackupSistemaPtr = std::shared_ptr<IBackupSistema>;

class TBackupSistema : public virtual IBackupSistema
{
public:
    // The backup starts with Sistema among its systems. Diretorio: where its archive goes
    // (empty: chosen later).
    TBackupSistema(const ISistemaBancoDadosPtr &Sistema, const QString &Rotulo, const QString &NomeArquivoBCKPadrao,
                   const QString &FiltroBackup, const QString &Diretorio);

    // The label.
    QString Chave() const override { return FRotulo; }
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Rotulo() const override { return FRotulo; }
    TSistemasBancosDadosPtr Sistemas() const override { return FSistemas; }
    QString FiltroBackup() const override { return FFiltroBackup; }
    QString NomeArquivoBCKPadrao() const override { return FNomeArquivoBCKPadrao; }
    void AdicionarSistema(const ISistemaBancoDadosPtr &Sistema) override;
    QString Diretorio() const { return FDiretorio; }

private:
    QString FRotulo;
    QString FNomeArquivoBCKPadrao;
    QString FFiltroBackup;
    QString FDiretorio;
    TSistemasBancosDadosPtr FSistemas;
};

class TBackupsSistemas : public TListaTipada<IBackupSistema>
{
public:
    using TListaTipada<IBackupSistema>::Adicionar;
    // Creates the backup (empty folder) and adds it; with Atualizar false an existing
    // backup of that label is returned unchanged.
    IBackupSistemaPtr Adicionar(const QString &Rotulo, const ISistemaBancoDadosPtr &Sistema,
                                const QString &NomeArquivoBCKPadrao, const QString &FiltroBackup, bool Atualizar);
    // The first backup whose label equals the text ignoring letter case, or nothing.
    IBackupSistemaPtr PorRotulo(const QString &Rotulo) const;
};
using TBackupsSistemasPtr = std::shared_ptr<TBackupsSistemas>;
