#pragma once
// A backup: the database-backed systems that share one archive (systems of the same
// group use one database). The catalogue forms the entries and their groups; the copy,
// send and restore operations are run by the backup engine that the application installs
// (systems/motor_backup.h), so this folder never depends on the engine's windows or files.

#include "databases/bancos_dados.h"
#include "foundation/documents/arquivo_bck.h"
#include "foundation/lists/lista_tipada.h"
#include "systems/listas_sistemas.h"

class IBackupSistema : public virtual IObjetoListavel
{
public:
    virtual QString Rotulo() const = 0;
    // The archive to write or read (nothing: none chosen).
    virtual IArquivoBCKPtr ArquivoBCK() const = 0;
    virtual void SetArquivoBCK(const IArquivoBCKPtr &Valor) = 0;
    virtual TSistemasBancosDadosPtr Sistemas() const = 0;
    // Emptied, then every database of the installed systems, each re-read.
    virtual TBancosDadosPtr BancosDados() = 0;
    // Emptied, then the additional points of the installed systems; BancosDados is rebuilt.
    virtual TBancosDadosPontosAdicionaisPtr PontosAdicionais() = 0;
    virtual QString FiltroBackup() const = 0;
    virtual QString NomeArquivoBCKPadrao() const = 0;
    // The operations; the argument is the user's choice, compared by key.
    virtual void CopiarBanco(const TBancosDadosPtr &BancosSelecionados) = 0;
    virtual void EnviarBanco(const TBancosDadosPtr &BancosSelecionados, const QString &DescricaoSistema) = 0;
    virtual void RestaurarBanco(const TBancosDadosPtr &BancosSelecionados) = 0;
    virtual void AdicionarSistema(const ISistemaBancoDadosPtr &Sistema) = 0;
    // Finds every installed system's databases again (a system without its main database
    // is skipped) and refills both lists.
    virtual void Carregar() = 0;

    // State of the running operation, reset at its start.
    virtual TBancosDadosPtr BancosSelecionados() const = 0;
    virtual bool Cancelar() const = 0;
    virtual void SetCancelar(bool Valor) = 0;
    virtual bool MostrarMensagemConclusao() const = 0;
    virtual void SetMostrarMensagemConclusao(bool Valor) = 0;
    // The databases without re-reading them (what the last rebuild left).
    virtual TBancosDadosPtr BancosDadosAtuais() const = 0;
};
using IBackupSistemaPtr = std::shared_ptr<IBackupSistema>;

class TBackupSistema : public virtual IBackupSistema, public std::enable_shared_from_this<TBackupSistema>
{
public:
    // The backup starts with Sistema among its systems. Diretorio: where its archive goes
    // (empty: the archive is the bare default name, chosen later).
    TBackupSistema(const ISistemaBancoDadosPtr &Sistema, const QString &Rotulo, const QString &NomeArquivoBCKPadrao,
                   const QString &FiltroBackup, const QString &Diretorio);

    // The label.
    QString Chave() const override { return FRotulo; }
    // The other's archive path, systems, databases and points.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    QString Rotulo() const override { return FRotulo; }
    IArquivoBCKPtr ArquivoBCK() const override { return FArquivoBCK; }
    void SetArquivoBCK(const IArquivoBCKPtr &Valor) override { FArquivoBCK = Valor; }
    TSistemasBancosDadosPtr Sistemas() const override { return FSistemas; }
    TBancosDadosPtr BancosDados() override;
    TBancosDadosPontosAdicionaisPtr PontosAdicionais() override;
    QString FiltroBackup() const override { return FFiltroBackup; }
    QString NomeArquivoBCKPadrao() const override { return FNomeArquivoBCKPadrao; }
    void CopiarBanco(const TBancosDadosPtr &BancosSelecionados) override;
    void EnviarBanco(const TBancosDadosPtr &BancosSelecionados, const QString &DescricaoSistema) override;
    void RestaurarBanco(const TBancosDadosPtr &BancosSelecionados) override;
    void AdicionarSistema(const ISistemaBancoDadosPtr &Sistema) override;
    void Carregar() override;

    TBancosDadosPtr BancosSelecionados() const override { return FBancosSelecionados; }
    bool Cancelar() const override { return FCancelar; }
    void SetCancelar(bool Valor) override { FCancelar = Valor; }
    bool MostrarMensagemConclusao() const override { return FMostrarMensagemConclusao; }
    void SetMostrarMensagemConclusao(bool Valor) override { FMostrarMensagemConclusao = Valor; }
    TBancosDadosPtr BancosDadosAtuais() const override { return FBancosDados; }
    QString Diretorio() const { return FDiretorio; }

private:
    void AdicionarBancosSistema(const ISistemaBancoDadosPtr &Sistema);

    QString FRotulo;
    QString FNomeArquivoBCKPadrao;
    QString FFiltroBackup;
    QString FDiretorio;
    IArquivoBCKPtr FArquivoBCK;
    TSistemasBancosDadosPtr FSistemas;
    TBancosDadosPtr FBancosDados;
    TBancosDadosPontosAdicionaisPtr FPontosAdicionais;
    TBancosDadosPtr FBancosSelecionados;
    bool FCancelar = false;
    bool FMostrarMensagemConclusao = true;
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
