#pragma once
// What the backup remembers between sessions: per backup, the archive last written by a
// copy and the one last chosen for a restore; per remote Firebird server, the folder where
// it writes ".FBK" files as this machine reaches it (CaminhoRemoto) and as the server
// names it (CaminhoLocal).

#include "foundation/documents/arquivo_bck.h"
#include "foundation/files/arquivo.h"
#include "foundation/lists/lista_tipada.h"
#include "systems/backup_sistema.h"

class IConfiguracaoSistemaBackup : public virtual IObjetoListavel
{
public:
    virtual IBackupSistemaPtr BackupSistema() const = 0;
    virtual IArquivoBCKPtr Copia() const = 0;
    virtual void SetCopia(const IArquivoBCKPtr &Valor) = 0;
    virtual IArquivoBCKPtr Restauracao() const = 0;
    virtual void SetRestauracao(const IArquivoBCKPtr &Valor) = 0;
};
using IConfiguracaoSistemaBackupPtr = std::shared_ptr<IConfiguracaoSistemaBackup>;

class TConfiguracaoSistemaBackup : public IConfiguracaoSistemaBackup
{
public:
    TConfiguracaoSistemaBackup(IBackupSistemaPtr BackupSistema, IArquivoBCKPtr Copia, IArquivoBCKPtr Restauracao);
    // The backup's label.
    QString Chave() const override;
    // Copies Copia and Restauracao.
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    IBackupSistemaPtr BackupSistema() const override { return FBackupSistema; }
    IArquivoBCKPtr Copia() const override { return FCopia; }
    void SetCopia(const IArquivoBCKPtr &Valor) override { FCopia = Valor; }
    IArquivoBCKPtr Restauracao() const override { return FRestauracao; }
    void SetRestauracao(const IArquivoBCKPtr &Valor) override { FRestauracao = Valor; }

private:
    IBackupSistemaPtr FBackupSistema;
    IArquivoBCKPtr FCopia;
    IArquivoBCKPtr FRestauracao;
};

class IConfiguracaoServidorBackup : public virtual IObjetoListavel
{
public:
    // The server's host as the databases name it, without a leading "\\".
    virtual QString Nome() const = 0;
    virtual IDiretorioPtr CaminhoRemoto() const = 0;
    virtual void SetCaminhoRemoto(const IDiretorioPtr &Valor) = 0;
    virtual QString CaminhoLocal() const = 0;
    virtual void SetCaminhoLocal(const QString &Valor) = 0;
};
using IConfiguracaoServidorBackupPtr = std::shared_ptr<IConfiguracaoServidorBackup>;

class TConfiguracaoServidorBackup : public IConfiguracaoServidorBackup
{
public:
    TConfiguracaoServidorBackup(const QString &Nome, IDiretorioPtr CaminhoRemoto, const QString &CaminhoLocal);
    QString Chave() const override { return FNome; }
    // Copies CaminhoRemoto and CaminhoLocal.
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    QString Nome() const override { return FNome; }
    IDiretorioPtr CaminhoRemoto() const override { return FCaminhoRemoto; }
    void SetCaminhoRemoto(const IDiretorioPtr &Valor) override { FCaminhoRemoto = Valor; }
    QString CaminhoLocal() const override { return FCaminhoLocal; }
    void SetCaminhoLocal(const QString &Valor) override { FCaminhoLocal = Valor; }

private:
    QString FNome;
    IDiretorioPtr FCaminhoRemoto;
    QString FCaminhoLocal;
};

class TConfiguracoesSistemasBackup : public TListaTipada<IConfiguracaoSistemaBackup>
{
public:
    using TListaTipada<IConfiguracaoSistemaBackup>::Adicionar;
    IConfiguracaoSistemaBackupPtr Adicionar(const IBackupSistemaPtr &BackupSistema, const IArquivoBCKPtr &Copia,
                                            const IArquivoBCKPtr &Restauracao, bool Atualizar);
    // The first entry whose backup's label equals the given backup's label exactly.
    IConfiguracaoSistemaBackupPtr PorBackupSistema(const IBackupSistemaPtr &BackupSistema) const;
};

class TConfiguracoesServidoresBackup : public TListaTipada<IConfiguracaoServidorBackup>
{
public:
    using TListaTipada<IConfiguracaoServidorBackup>::Adicionar;
    IConfiguracaoServidorBackupPtr Adicionar(const QString &Nome, const IDiretorioPtr &CaminhoRemoto,
                                             const QString &CaminhoLocal, bool Atualizar);
    // The first entry whose name equals the text ignoring letter case.
    IConfiguracaoServidorBackupPtr PorNome(const QString &Nome) const;
};

// The path of a server entry's remote folder, or empty.
QString TextoCaminhoRemoto(const IConfiguracaoServidorBackupPtr &Servidor);
