// The user administration's confirmation: its checks in order, renames and demotions that
// would lose a user or the last administrator, typed and untouched passwords, the log.
#include "usuarios_teste.h"

#include "customer/edicao_usuario.h"
#include "customer/senha_usuario.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "support/arquivos_teste.h"
#include "systems/sistemas_especiais.h"

namespace {

// A fixed "now" for every confirmation. A due date on this same day is refused, and the following
// day is accepted, as the first test's cases show.
const QDateTime kAgora(QDate(2026, 5, 10), QTime(12, 0));

class EdicaoUsuario : public UsuariosTeste
{
protected:
    // Each test starts with two users. The administrator has no expiry and a full-day window. The
    // non-administrator has a 08:00 to 18:00 window. Passwords stay off unless a test turns them
    // on.
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        usuarios = std::make_shared<TUsuarios>(Caminho());
        usuarios->Adicionar(QStringLiteral("ADMIN"), QStringLiteral("segredo1"), true, QDate(9999, 12, 31), QTime(0, 0),
                            QTime(23, 59, 59), nullptr, true, true);
        usuarios->Adicionar(QStringLiteral("MARIA"), QStringLiteral("maria123"), false, QDate(9999, 12, 31),
                            QTime(8, 0), QTime(18, 0), nullptr, false, true);
    }

    // An inclusion that passes every check. It has a six-character password equal to its
    // confirmation, no expiry, a full-day window, and ADMIN as author.
    TEdicaoUsuario Nova(const QString &nome) const
    {
        TEdicaoUsuario e;
        e.Operacao = opInclusao;
        e.Nome = nome;
        e.Senha = e.Confirmacao = QStringLiteral("abcdef");
        e.DataVencimento = QStringLiteral("31/12/9999");
        e.HoraInicial = QStringLiteral("00:00:00");
        e.HoraFinal = QStringLiteral("23:59:59");
        e.Autor = QStringLiteral("ADMIN");
        return e;
    }
    // An edit of an existing user that changes nothing yet. The password is marked untouched and
    // cleared, and the administrator flag is copied from the stored user so the edit does not
    // demote it by accident.
    TEdicaoUsuario Alteracao(const QString &original) const
    {
        TEdicaoUsuario e = Nova(original);
        e.Operacao = opAlteracao;
        e.NomeOriginal = original;
        e.SenhaAlterada = false;
        e.Senha.clear();
        e.Confirmacao.clear();
        e.Administrador = usuarios->PorNome(original)->Administrador();
        return e;
    }
    // Names in list order. This shows that nothing was added, removed or moved.
    QStringList Nomes() const
    {
        QStringList r;
        for (const IUsuarioPtr &u : *usuarios)
            r << u->Nome();
        return r;
    }

    TUsuariosPtr usuarios;
};

TEST_F(EdicaoUsuario, ChecksStopAtTheFirstFailureWithItsMessageAndField)
{
    // Passwords are turned on so the length and confirmation checks apply.
    usuarios->SetUtilizaSenhas(true);
    using namespace mensagens_cadastro;
    // Each row fails one check later than the row before. The first is a blank name, which wins
    // even though its password is also short. Then come a 5-character password, a confirmation one
    // letter off, a due date equal to today, a final hour one second before the initial, and a
    // name taken in another case. The last row passes with a window of one second, 08:00:00 to
    // 08:00:00.
    struct Caso
    {
        const char *nome, *senha, *confirmacao, *data, *inicial, *final;
        QString mensagem;
        TCampoEdicao campo;
    } casos[] = {
        {"   ", "abc", "x", "01/01/2000", "00:00:00", "23:59:59", UsuarioInvalido, TCampoEdicao::Usuario},
        {"JOSE", "abcde", "abcde", "31/12/9999", "00:00:00", "23:59:59", SenhaCurta, TCampoEdicao::Senha},
        {"JOSE", "abcdef", "abcdeg", "31/12/9999", "00:00:00", "23:59:59", ConfirmacaoDiferente, TCampoEdicao::Senha},
        {"JOSE", "abcdef", "abcdef", "10/05/2026", "00:00:00", "23:59:59", DataInvalida, TCampoEdicao::DataVencimento},
        {"JOSE", "abcdef", "abcdef", "11/05/2026", "09:00:00", "08:59:59", HoraFinalAnterior, TCampoEdicao::HoraInicial},
        {"maria", "abcdef", "abcdef", "11/05/2026", "08:00:00", "08:00:00", UsuarioJaCadastrado, TCampoEdicao::Usuario},
        {"JOSE", "abcdef", "abcdef", "11/05/2026", "08:00:00", "08:00:00", QString(), TCampoEdicao::Nenhum},
    };
    for (const Caso &c : casos) {
        TEdicaoUsuario e = Nova(QString::fromUtf8(c.nome));
        e.Senha = QString::fromLatin1(c.senha);
        e.Confirmacao = QString::fromLatin1(c.confirmacao);
        e.DataVencimento = QString::fromLatin1(c.data);
        e.HoraInicial = QString::fromLatin1(c.inicial);
        e.HoraFinal = QString::fromLatin1(c.final);
        const TResultadoEdicao r = ConfirmarEdicaoUsuario(*usuarios, e, kAgora);
        EXPECT_EQ(r.Mensagem, c.mensagem) << c.nome << ' ' << c.senha << ' ' << c.data;
        EXPECT_EQ(r.Campo, c.campo) << c.nome;
        // A user comes back only when there is no message.
        EXPECT_EQ(bool(r.Usuario), c.mensagem.isEmpty()) << c.nome;
    }
    // Only the final row was added, and it was appended at the end.
    EXPECT_EQ(Nomes(), (QStringList{"ADMIN", "MARIA", "JOSE"}));
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("JOSE"))->ChecarSenha(QStringLiteral("abcdef")));
}

TEST_F(EdicaoUsuario, WithPasswordsOffAnEmptyPasswordIsAccepted)
{
    TEdicaoUsuario e = Nova(QStringLiteral("CAIXA"));
    // With passwords off, an empty password is accepted and stored, so checking an empty text
    // succeeds.
    e.Senha = e.Confirmacao = QString();
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("CAIXA"))->ChecarSenha(QString()));
}

TEST_F(EdicaoUsuario, BadDatesAndHoursRaiseBeforeAnythingChanges)
{
    // An impossible day, a blank masked date, hour 25 and minute 61 each raise EConvertError
    // instead of returning a message. The list is unchanged after each one.
    for (auto [data, inicial, final] : {std::tuple{"31/02/2030", "00:00:00", "23:59:59"},
                                        std::tuple{"  /  /    ", "00:00:00", "23:59:59"},
                                        std::tuple{"31/12/9999", "25:00:00", "23:59:59"},
                                        std::tuple{"31/12/9999", "00:00:00", "23:61:00"}}) {
        TEdicaoUsuario e = Alteracao(QStringLiteral("MARIA"));
        e.DataVencimento = QString::fromLatin1(data);
        e.HoraInicial = QString::fromLatin1(inicial);
        e.HoraFinal = QString::fromLatin1(final);
        EXPECT_THROW(ConfirmarEdicaoUsuario(*usuarios, e, kAgora), EConvertError) << data << ' ' << inicial;
        EXPECT_EQ(Nomes(), (QStringList{"ADMIN", "MARIA"}));
    }
    // Blanks of a masked hour read as zeros.
    EXPECT_EQ(LerHoraMascara(QStringLiteral("_8:3 :__")), QTime(8, 30, 0));
}

TEST_F(EdicaoUsuario, RenameOntoAnotherUserIsRefusedAndBothStay)
{
    TEdicaoUsuario e = Alteracao(QStringLiteral("MARIA"));
    e.Nome = QStringLiteral("admin");
    // The rename target differs from the existing name only in case, and it is still refused.
    // Neither user's name, flag or password changes.
    const TResultadoEdicao r = ConfirmarEdicaoUsuario(*usuarios, e, kAgora);
    EXPECT_EQ(r.Mensagem, mensagens_cadastro::UsuarioJaCadastrado);
    EXPECT_EQ(Nomes(), (QStringList{"ADMIN", "MARIA"}));
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("ADMIN"))->Administrador());
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("ADMIN"))->ChecarSenha(QStringLiteral("segredo1")));

    // A rename onto a free name keeps the stored password and the user's place in the list.
    e = Alteracao(QStringLiteral("ADMIN"));
    e.Nome = QStringLiteral("CHEFE");
    // The renamed user keeps first place in the list even though its new name sorts after the
    // other.
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    EXPECT_EQ(Nomes(), (QStringList{"CHEFE", "MARIA"}));
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("CHEFE"))->ChecarSenha(QStringLiteral("segredo1")));
}

TEST_F(EdicaoUsuario, TheLastAdministratorCannotBeDemoted)
{
    TEdicaoUsuario e = Alteracao(QStringLiteral("ADMIN"));
    e.Administrador = false;
    // The only administrator cannot be demoted. The refusal carries SemAdministrador, and the name
    // lookup in UltimoAdministrador ignores case.
    const TResultadoEdicao r = ConfirmarEdicaoUsuario(*usuarios, e, kAgora);
    EXPECT_EQ(r.Mensagem, mensagens_cadastro::SemAdministrador);
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("ADMIN"))->Administrador());
    EXPECT_TRUE(UltimoAdministrador(*usuarios, QStringLiteral("admin")));

    // With a second administrator the demotion goes through.
    TEdicaoUsuario promover = Alteracao(QStringLiteral("MARIA"));
    promover.Administrador = true;
    // Once a second administrator exists, the same edit e, which was refused and left nothing
    // changed, goes through.
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, promover, kAgora).Mensagem.isEmpty());
    EXPECT_FALSE(UltimoAdministrador(*usuarios, QStringLiteral("ADMIN")));
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    EXPECT_FALSE(usuarios->PorNome(QStringLiteral("ADMIN"))->Administrador());
}

TEST_F(EdicaoUsuario, OneAdministratorAlwaysKeepsAccessAtAnyHourAndDay)
{
    // The refusal for any edit that would leave no administrator able to enter at all hours with
    // no expiry.
    const QString recusa = QStringLiteral("\"Prezado Cliente\"\r\rÉ preciso manter ao menos um Usuário Administrador "
                                          "que possa entrar a qualquer hora (00:00:00 às 23:59:59) e sem vencimento "
                                          "(31/12/9999).");
    // Each case breaks the full-day, no-expiry rule on the only unrestricted administrator. One
    // gives a one-second window. One starts a second late. One ends a second early. One sets a due
    // date. Hour problems point at HoraInicial and the date problem at DataVencimento.
    struct Caso
    {
        const char *data, *inicial, *final;
        bool administrador;
        TCampoEdicao campo;
    } casos[] = {
        {"31/12/9999", "08:00:00", "08:00:00", true, TCampoEdicao::HoraInicial},
        {"31/12/9999", "00:00:01", "23:59:59", true, TCampoEdicao::HoraInicial},
        {"31/12/9999", "00:00:00", "23:59:58", true, TCampoEdicao::HoraInicial},
        {"11/05/2026", "00:00:00", "23:59:59", true, TCampoEdicao::DataVencimento},
    };
    for (const Caso &c : casos) {
        TEdicaoUsuario e = Alteracao(QStringLiteral("ADMIN"));
        e.DataVencimento = QString::fromLatin1(c.data);
        e.HoraInicial = QString::fromLatin1(c.inicial);
        e.HoraFinal = QString::fromLatin1(c.final);
        const TResultadoEdicao r = ConfirmarEdicaoUsuario(*usuarios, e, kAgora);
        EXPECT_EQ(r.Mensagem, recusa) << c.data << ' ' << c.inicial << ' ' << c.final;
        EXPECT_EQ(r.Campo, c.campo) << c.inicial;
        // The final hour still being 23:59:59 shows that no refused edit was saved.
        EXPECT_EQ(usuarios->PorNome(QStringLiteral("ADMIN"))->HoraFinal(), QTime(23, 59, 59));
    }
    EXPECT_TRUE(UltimoAcessoIrrestrito(*usuarios, QStringLiteral("admin")));

    // An administrator with a window of his own does not count ...
    TEdicaoUsuario maria = Alteracao(QStringLiteral("MARIA"));
    maria.Administrador = true;
    maria.HoraInicial = QStringLiteral("08:00:00");
    maria.HoraFinal = QStringLiteral("18:00:00");
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, maria, kAgora).Mensagem.isEmpty());
    // An administrator limited to 08:00 to 18:00 does not count, so the first administrator is
    // still the last unrestricted one. Demoting it is refused on the Administrador field.
    EXPECT_TRUE(UltimoAcessoIrrestrito(*usuarios, QStringLiteral("ADMIN")));
    TEdicaoUsuario rebaixar = Alteracao(QStringLiteral("ADMIN"));
    rebaixar.Administrador = false;
    EXPECT_EQ(ConfirmarEdicaoUsuario(*usuarios, rebaixar, kAgora).Campo, TCampoEdicao::Administrador);
    // Once she is allowed at any hour, the first one may be narrowed.
    maria.HoraInicial = QStringLiteral("00:00:00");
    maria.HoraFinal = QStringLiteral("23:59:59");
    // The same edit object is reused, now with a full-day window. After that the first
    // administrator can be narrowed, and the second becomes the last unrestricted one.
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, maria, kAgora).Mensagem.isEmpty());
    TEdicaoUsuario e = Alteracao(QStringLiteral("ADMIN"));
    e.HoraInicial = QStringLiteral("08:00:00");
    EXPECT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    EXPECT_FALSE(UltimoAcessoIrrestrito(*usuarios, QStringLiteral("ADMIN")));
    EXPECT_TRUE(UltimoAcessoIrrestrito(*usuarios, QStringLiteral("MARIA")));
}

TEST_F(EdicaoUsuario, TypedPasswordsAreAlwaysHashedAndUntouchedOnesKept)
{
    usuarios->SetUtilizaSenhas(true);
    // A typed text in the stored form is a password like any other.
    const QString pareceHash = senha_usuario::Gerar(QStringLiteral("outra123"));
    // The typed text has the stored digest's form but is hashed again like any password. The
    // stored value therefore differs from it, and only that exact text matches.
    TEdicaoUsuario e = Alteracao(QStringLiteral("MARIA"));
    e.SenhaAlterada = true;
    e.Senha = e.Confirmacao = pareceHash;
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    const IUsuarioPtr maria = usuarios->PorNome(QStringLiteral("MARIA"));
    EXPECT_TRUE(maria->ChecarSenha(pareceHash));
    EXPECT_FALSE(maria->ChecarSenha(QStringLiteral("outra123")));
    EXPECT_NE(maria->Senha(), pareceHash);

    // Untouched: the stored password stays, and passes the length check.
    TEdicaoUsuario intocada = Alteracao(QStringLiteral("ADMIN"));
    // SenhaAlterada is false, so the stored digest is kept. The length check passes even though
    // the edit's own Senha is empty.
    intocada.ImprimeBoleto = false;
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, intocada, kAgora).Mensagem.isEmpty());
    EXPECT_TRUE(usuarios->PorNome(QStringLiteral("ADMIN"))->ChecarSenha(QStringLiteral("segredo1")));

    // Untouched but empty while passwords are on: the empty password is too short.
    usuarios->Adicionar(QStringLiteral("SEMSENHA"), QString(), false, QDate(9999, 12, 31), QTime(0, 0),
                        QTime(23, 59, 59), nullptr, false, true);
    EXPECT_EQ(ConfirmarEdicaoUsuario(*usuarios, Alteracao(QStringLiteral("SEMSENHA")), kAgora).Mensagem,
              mensagens_cadastro::SenhaCurta);
}

TEST_F(EdicaoUsuario, HiddenBoxesLeaveTheSystemOpenAndThemeIsKept)
{
    // Hidden boxes arrive as psDesconhecido. The denied system 1 is refused, while
    // kCodigoKVTrivenor stays open because SistemaPermitido refuses only psNaoPermitido. The
    // chosen theme, id 3, is stored.
    Instalar(1);
    TEdicaoUsuario e = Nova(QStringLiteral("JOSE"));
    e.Permissoes = {{Sistema(1), psNaoPermitido}, {Sistema(kCodigoKVTrivenor), psDesconhecido}};
    e.Tema = FTemas->Tema(3);
    const IUsuarioPtr jose = ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Usuario;
    ASSERT_TRUE(jose);
    EXPECT_FALSE(jose->SistemaPermitido(*Sistema(1)));
    EXPECT_TRUE(jose->SistemaPermitido(*Sistema(kCodigoKVTrivenor)));
    EXPECT_EQ(jose->Tema()->Id(), 3);
}

TEST_F(EdicaoUsuario, EveryChangeIsLoggedWithoutThePassword)
{
    // The log lives in the application data folder. It is created empty before the logger starts,
    // so the text read later contains only this test's lines.
    const QString log = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    EscreverArquivo(log, "");
    CriarArquivoLog();
    TEdicaoUsuario e = Alteracao(QStringLiteral("MARIA"));
    e.SenhaAlterada = true;
    e.Senha = e.Confirmacao = QStringLiteral("novasenha9");
    e.HoraFinal = QStringLiteral("20:00:00");
    ASSERT_TRUE(ConfirmarEdicaoUsuario(*usuarios, e, kAgora).Mensagem.isEmpty());
    // Deletion is logged too, with the author and the deleted name.
    ExcluirUsuario(*usuarios, QStringLiteral("MARIA"), QStringLiteral("ADMIN"));
    const QString texto = LerLog(log);
    LiberarArquivoLog();
    // The line names what changed, here the password and the hours. It never includes the new
    // password or any text of its stored digest.
    EXPECT_TRUE(texto.contains(QStringLiteral("ADMIN alterou o usuário MARIA (senha, horário)"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("ADMIN excluiu o usuário MARIA"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("novasenha9")));
    EXPECT_FALSE(texto.contains(QStringLiteral("pbkdf2")));
}

} // namespace
