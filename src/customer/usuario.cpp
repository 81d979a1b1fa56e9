/*
 * Implements the hub user. The constructor turns the name to capitals, normalises the password and
 * copies the given permissions. Atualizar copies another user's data into this one. The password
 * calls go through senha_usuario, and Cifrar/Decifrar pass straight to the old cipher. The key is
 * the name after MaiusculasAZ, so "ana" and "ANA" give the same key.
 */
#include "customer/usuario.h"

#include "customer/cifra_antiga.h"
#include "customer/senha_usuario.h"

TUsuario::TUsuario(const QString &Nome, const QString &Senha, bool Administrador, const QDate &DataVencimento,
                   const QTime &HoraInicial, const QTime &HoraFinal, const TPermissoesSistemas *Permissoes,
                   bool ImprimeBoleto)
    : FNome(MaiusculasAZ(Nome)), FSenha(senha_usuario::Normalizar(Senha)), FAdministrador(Administrador),
      FDataVencimento(DataVencimento), FHoraInicial(HoraInicial), FHoraFinal(HoraFinal),
      FPermissoesSistemas(std::make_shared<TPermissoesSistemas>()), FImprimeBoleto(ImprimeBoleto)
{
    // Every user reloads the themes; a broken themes package must never leave the users
    // file unread (start-up would then add an administrator and set the real file aside),
    // so a failure here is logged once and the themes in memory stay.
    ProvedorTemas().Recarregar();
    // The theme is taken only after the reload, so it comes from the reloaded set.
    FTema = ProvedorTemas().Tema(0);
    // A null Permissoes leaves the newly made list exactly as its constructor built it.
    if (Permissoes)
        for (const IPermissaoSistemaPtr &p : *Permissoes)
            FPermissoesSistemas->Adicionar(p, true);
}

void TUsuario::Atualizar(const IObjetoListavelPtr &Outro)
{
    auto outro = std::dynamic_pointer_cast<IUsuario>(Outro);
    // Self is skipped because clearing the list and then refilling it from the same list would
    // leave no permissions at all.
    if (!outro || outro.get() == this)
        return;
    // The stored form is copied as it is, not hashed again.
    FSenha = outro->Senha();
    FAdministrador = outro->Administrador();
    FDataVencimento = outro->DataVencimento();
    FHoraInicial = outro->HoraInicial();
    FHoraFinal = outro->HoraFinal();
    FTema = outro->Tema();
    FImprimeBoleto = outro->ImprimeBoleto();
    // The same list object is cleared and refilled, so anyone already holding PermissoesSistemas()
    // sees the new entries.
    FPermissoesSistemas->Limpar();
    for (const IPermissaoSistemaPtr &p : *outro->PermissoesSistemas())
        FPermissoesSistemas->Adicionar(p, true);
}

void TUsuario::SetSenha(const QString &Senha) { FSenha = senha_usuario::Gerar(Senha); }

void TUsuario::SetSenhaArmazenada(const QString &Senha) { FSenha = senha_usuario::Normalizar(Senha); }

bool TUsuario::ChecarSenha(const QString &Senha) const { return senha_usuario::Confere(FSenha, Senha); }

bool TUsuario::SistemaPermitido(const ISistema &Sistema) const
{
    const IPermissaoSistemaPtr entrada = FPermissoesSistemas->PorSistema(Sistema);
    // A system missing from the list is allowed; only an explicit psNaoPermitido entry refuses.
    return !entrada || entrada->Permissao() != psNaoPermitido;
}

QString TUsuario::Cifrar(const QString &Texto) { return cifra_antiga::Cifrar(Texto); }
QString TUsuario::Decifrar(const QString &Texto) { return cifra_antiga::Decifrar(Texto); }

QString TUsuario::MaiusculasAZ(const QString &Texto)
{
    QString r = Texto;
    for (QChar &c : r)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return r;
}

QString TUsuario::MinusculasAZ(const QString &Texto)
{
    QString r = Texto;
    for (QChar &c : r)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return r;
}
