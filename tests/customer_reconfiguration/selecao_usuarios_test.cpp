// Which users go on when the office's trade name changes: the selection's items, what the
// choice does to the users and to the logged-in user, and the trade name found despite
// accents.
#include "customer/usuarios_teste.h"

#include "customer/reconfiguracao_cliente.h"

namespace {

// Fixture holding a users list placed under the test root; each test fills it through Adicionar.
class SelecaoUsuarios : public UsuariosTeste
{
protected:
    // Adds a user with a fixed password, expiry and working hours; only the name and the
    // administrator flag vary.
    void Adicionar(const char *nome, bool administrador)
    {
        usuarios.Adicionar(QString::fromUtf8(nome), QStringLiteral("senha123"), administrador, QDate(2030, 1, 1),
                           QTime(8, 0), QTime(18, 0), nullptr, false, true);
    }
    QStringList Nomes() const
    {
        QStringList nomes;
        for (const IUsuarioPtr &u : usuarios)
            nomes << u->Nome();
        return nomes;
    }
    TUsuarios usuarios{FRaiz.Sub(QStringLiteral("usuarios.kvi")), false};
};

TEST_F(SelecaoUsuarios, ALoneUserStartsUntickedAndConfirmingReplacesItByTheTradeNameAdministrator)
{
    Instalar(4);
    Adicionar("ADMINISTRADOR", true);
    DefinirUsuarioAtual(usuarios.PorNome(QStringLiteral("ADMINISTRADOR")));
    // Item 0 is the trade-name entry, followed by one item per existing user.
    const QList<TItemSelecaoUsuario> itens = ItensSelecaoUsuarios(usuarios, QStringLiteral("Serra Verde"));
    ASSERT_EQ(itens.size(), 2);
    EXPECT_TRUE(itens[0].NomeFantasia && itens[0].Marcado);
    EXPECT_EQ(itens[0].Nome, QStringLiteral("Serra Verde"));
    EXPECT_FALSE(itens[1].NomeFantasia || itens[1].Marcado);

    TSistemas instalados;
    instalados.Adicionar(Sistema(4), true);
    // With the installed systems passed in, the new user is allowed system 4. In these tests the
    // result is true when the logged-in user was replaced and false when it stayed.
    EXPECT_TRUE(AplicarSelecaoUsuarios(usuarios, QStringLiteral("Serra Verde"), itens, &instalados));
    EXPECT_EQ(Nomes(), QStringList{"SERRA VERDE"});
    const IUsuarioPtr novo = usuarios.PorIndice(0);
    EXPECT_EQ(UsuarioAtual(), novo);
    EXPECT_TRUE(novo->Administrador());
    EXPECT_TRUE(novo->ImprimeBoleto());
    EXPECT_TRUE(novo->Senha().isEmpty());
    // The new user has no password, expires on 9999-12-31 and may log in at any hour.
    EXPECT_EQ(novo->DataVencimento(), QDate(9999, 12, 31));
    EXPECT_EQ(novo->HoraInicial(), QTime(0, 0));
    EXPECT_EQ(novo->HoraFinal(), QTime(23, 59, 59));
    EXPECT_TRUE(novo->SistemaPermitido(*Sistema(4)));
}

TEST_F(SelecaoUsuarios, TheLoggedInUserRemovedGivesWayToTheTradeNameUserOrTheFirstLeft)
{
    const struct
    {
        const char *caso;
        bool nomeFantasia;
        const char *atual;
    } casos[] = {{"trade-name user created", true, "SERRA VERDE"}, {"no trade-name user", false, "FISCAL"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.caso);
        // The list is cleared on each pass, so every case starts from the same three users.
        usuarios.Limpar();
        Adicionar("ADMINISTRADOR", true);
        Adicionar("FISCAL", false);
        Adicionar("CAIXA", false);
        DefinirUsuarioAtual(usuarios.PorNome(QStringLiteral("ADMINISTRADOR")));
        QList<TItemSelecaoUsuario> itens = ItensSelecaoUsuarios(usuarios, QStringLiteral("Serra Verde"));
        ASSERT_EQ(itens.size(), 4);
        for (const TItemSelecaoUsuario &i : itens)
            EXPECT_TRUE(i.Marcado) << "more than one user: every item ticked";
        // Item 0 is the trade-name entry; items 1 to 3 follow the order in which the users were
        // added.
        itens[0].Marcado = c.nomeFantasia;
        itens[1].Marcado = false; // the logged-in ADMINISTRADOR
        EXPECT_TRUE(AplicarSelecaoUsuarios(usuarios, QStringLiteral("Serra Verde"), itens, nullptr));
        EXPECT_FALSE(usuarios.PorNome(QStringLiteral("ADMINISTRADOR")));
        ASSERT_TRUE(UsuarioAtual());
        EXPECT_EQ(UsuarioAtual()->Nome(), QString::fromUtf8(c.atual));
    }
    // A logged-in user that stays stays logged in.
    const IUsuarioPtr caixa = usuarios.PorNome(QStringLiteral("CAIXA"));
    DefinirUsuarioAtual(caixa);
    // Every item starts ticked because there is more than one user, so no one is removed. The
    // result is false and CAIXA stays logged in.
    EXPECT_FALSE(AplicarSelecaoUsuarios(usuarios, QStringLiteral("Outro"),
                                        ItensSelecaoUsuarios(usuarios, QStringLiteral("Outro")), nullptr));
    EXPECT_EQ(UsuarioAtual(), caixa);
}

TEST_F(SelecaoUsuarios, TheTradeNameUserIsFoundWhateverTheCaseOfItsAccentedLetters)
{
    Adicionar("JOÃO PADARIA", true); // typed in capitals in the administration window
    Adicionar("Maria", false);       // stored as "MARIA"
    ASSERT_FALSE(usuarios.PorNome(QString::fromUtf8("João Padaria"))) << "the list's own lookup folds only A to Z";
    const struct
    {
        const char *nomeFantasia;
        const char *usuario; // empty: none
    } casos[] = {{"João Padaria", "JOÃO PADARIA"},
                 {"JOÃO PADARIA", "JOÃO PADARIA"},
                 {"joão padaria", "JOÃO PADARIA"},
                 {"maria", "MARIA"},
                 {"Joao Padaria", ""},
                 {"   ", ""}};
    for (const auto &c : casos) {
        // The expected name is compared with the stored capitals, so the match folds accented
        // letters that PorNome does not.
        const IUsuarioPtr u = UsuarioNomeFantasia(usuarios, QString::fromUtf8(c.nomeFantasia));
        EXPECT_EQ(u ? u->Nome() : QString(), QString::fromUtf8(c.usuario)) << c.nomeFantasia;
    }
}

} // namespace
