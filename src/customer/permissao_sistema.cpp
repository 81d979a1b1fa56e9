/*
 * Holds one user's access right per system, and a list of such rights. The list's default
 * constructor adds a psDesconhecido entry for each Windows or cloud system of the catalogue. The
 * second constructor runs it first and then passes its own systems through Adicionar with
 * Atualizar true. PorSistema looks an entry up by code and platform rather than by key.
 */
#include "customer/permissao_sistema.h"

#include "systems/catalogo_sistemas.h"

TSistemasPtr SistemasCatalogo()
{
    TCatalogoSistemas *catalogo = CatalogoSistemas();
    // Before the catalogue exists this gives nothing, and the list constructors then add no
    // catalogue entries.
    return catalogo ? catalogo->Sistemas() : nullptr;
}

TPermissaoSistema::TPermissaoSistema(ISistemaPtr Sistema, TPermissaoAcessoSistema Permissao)
    : FSistema(std::move(Sistema)), FPermissao(Permissao)
{
}

QString TPermissaoSistema::Chave() const { return FSistema ? FSistema->Chave() : QString(); }

void TPermissaoSistema::Atualizar(const IObjetoListavelPtr &Outro)
{
    // Only a permission entry carries a permission to copy; any other listable object leaves this
    // one unchanged.
    if (auto outra = std::dynamic_pointer_cast<IPermissaoSistema>(Outro))
        FPermissao = outra->Permissao();
}

QString TPermissaoSistema::PermissaoAcessoSistemaToStr(TPermissaoAcessoSistema Permissao)
{
    switch (Permissao) {
    case psNaoPermitido:
        return QStringLiteral("Não Permitido");
    case psPermitido:
        return QStringLiteral("Permitido");
    default:
        return QStringLiteral("Desconhecido");
    }
}

TPermissaoAcessoSistema TPermissaoSistema::StrToPermissaoAcessoSistema(const QString &Texto)
{
    // The text is lower-cased first, so "PERMITIDO" and "Não Permitido" both match. Spaces are not
    // trimmed, so " permitido" gives psDesconhecido.
    const QString texto = Texto.toLower();
    if (texto == QStringLiteral("não permitido"))
        return psNaoPermitido;
    if (texto == QStringLiteral("permitido"))
        return psPermitido;
    return psDesconhecido;
}

TPermissoesSistemas::TPermissoesSistemas()
{
    // Systems on any other platform get no entry here, and null systems in the catalogue are
    // skipped.
    if (TSistemasPtr sistemas = SistemasCatalogo())
        for (const ISistemaPtr &sistema : *sistemas)
            if (sistema && (sistema->Plataforma() == ptWindows || sistema->Plataforma() == ptNuvem))
                Adicionar(sistema, psDesconhecido, false);
}

TPermissoesSistemas::TPermissoesSistemas(const TSistemas *Sistemas, TPermissaoAcessoSistema Permissao)
    : TPermissoesSistemas()
{
    // A null Sistemas leaves only the psDesconhecido entries of the catalogue; null systems inside
    // it are skipped.
    if (Sistemas)
        for (const ISistemaPtr &sistema : *Sistemas)
            if (sistema)
                Adicionar(sistema, Permissao, true);
}

IPermissaoSistemaPtr TPermissoesSistemas::Adicionar(const ISistemaPtr &Sistema, TPermissaoAcessoSistema Permissao,
                                                    bool Atualizar)
{
    return Adicionar(std::make_shared<TPermissaoSistema>(Sistema, Permissao), Atualizar);
}

IPermissaoSistemaPtr TPermissoesSistemas::PorSistema(const ISistema &Sistema) const
{
    // The match needs both code and platform, so two systems with the same code on different
    // platforms never match each other. Entries without a system never match.
    return Primeiro([&](const IPermissaoSistemaPtr &p) {
        return p->Sistema() && p->Sistema()->Codigo() == Sistema.Codigo() &&
               p->Sistema()->Plataforma() == Sistema.Plataforma();
    });
}
