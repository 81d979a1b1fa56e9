#pragma once
// One user's right on one system of the suite, and a user's list of them.

#include "foundation/lists/lista_tipada.h"
#include "systems/listas_sistemas.h"

enum TPermissaoAcessoSistema : uint8_t {
    psDesconhecido = 0,
    psNaoPermitido = 1,
    psPermitido = 2,
};

class IPermissaoSistema : public virtual IObjetoListavel
{
public:
    virtual ISistemaPtr Sistema() const = 0;
    virtual TPermissaoAcessoSistema Permissao() const = 0;
    virtual void SetPermissao(TPermissaoAcessoSistema Permissao) = 0;
};
using IPermissaoSistemaPtr = std::shared_ptr<IPermissaoSistema>;

class TPermissaoSistema : public virtual IPermissaoSistema
{
public:
    TPermissaoSistema(ISistemaPtr Sistema, TPermissaoAcessoSistema Permissao);

    // The system's key, so a list holds one entry per system.
    QString Chave() const override;
    // Takes the other's permission; the system stays.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    ISistemaPtr Sistema() const override { return FSistema; }
    TPermissaoAcessoSistema Permissao() const override { return FPermissao; }
    void SetPermissao(TPermissaoAcessoSistema Permissao) override { FPermissao = Permissao; }

    // "Permitido", "Não Permitido", otherwise "Desconhecido".
    static QString PermissaoAcessoSistemaToStr(TPermissaoAcessoSistema Permissao);
    // Letter case ignored; anything unknown is psDesconhecido.
    static TPermissaoAcessoSistema StrToPermissaoAcessoSistema(const QString &Texto);

private:
    ISistemaPtr FSistema;
    TPermissaoAcessoSistema FPermissao;
};

class TPermissoesSistemas : public TListaTipada<IPermissaoSistema>
{
public:
    using TListaTipada<IPermissaoSistema>::Adicionar;

    // One psDesconhecido entry per Windows or cloud system of the catalogue.
    TPermissoesSistemas();
    // The same, then every system of Sistemas (when given) with Permissao.
    TPermissoesSistemas(const TSistemas *Sistemas, TPermissaoAcessoSistema Permissao);

    IPermissaoSistemaPtr Adicionar(const ISistemaPtr &Sistema, TPermissaoAcessoSistema Permissao, bool Atualizar);
    // The first entry whose system has the same code and platform, or nothing.
    IPermissaoSistemaPtr PorSistema(const ISistema &Sistema) const;
};
using TPermissoesSistemasPtr = std::shared_ptr<TPermissoesSistemas>;

// The catalogue's list of every system, or nothing before the catalogue exists.
TSistemasPtr SistemasCatalogo();
