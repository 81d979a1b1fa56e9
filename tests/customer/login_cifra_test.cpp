// The login checks in their order, the permission texts and the older cipher.
#include "usuarios_teste.h"

#include "customer/teste_login.h"
#include "foundation/datas.h"

namespace {

using Login = UsuariosTeste;

TEST_F(Login, ChecksRunInOrderAndTheFirstFailureIsReported)
{
    {
        // The list is built in its own scope, and each case below reopens the file, so what it
        // added must already be on disk.
        TUsuarios lista(Caminho());
        lista.Adicionar("Ana", "certa", false, QDate(2024, 6, 10), QTime(8, 0), QTime(18, 0), nullptr, false, true);
        // This user has the full-day window and a due date before every case's date.
        lista.Adicionar("Dia", "", false, QDate(2024, 6, 1), QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
        lista.SetUtilizaSenhas(true);
    }
    const QString prezado = QStringLiteral("\"Prezado Cliente\"\r\r");
    const QString incorreta = prezado + "Senha incorreta!";
    const QString vencida = prezado + "A senha para este Usuário está vencida!";
    const QString horario = prezado + "Horário não Autorizado!";
    const QDateTime meioDia(QDate(2024, 6, 5), QTime(12, 0));
    // Cases in check order. No name comes first, then an unknown name. A wrong password is
    // reported ahead of expiry. Expiry starts at the first moment of the due date. With passwords
    // off, expiry and the password are skipped but hours are not. The window includes 18:00:00
    // exactly and refuses half a second later, and the full default window refuses 23:59:59.500.
    struct Caso {
        const char *nome;
        bool senhas;
        QString usuario, senha;
        QDateTime agora;
        QString esperado;
    } casos[] = {
        {"no user chosen", true, "", "", meioDia, prezado + "Selecione um Usuário!"},
        {"unknown user", true, "ZE", "", meioDia, prezado + "Usuário não cadastrado!"},
        {"accepted", true, "ana", "certa", meioDia, ""},
        {"wrong password before expired date", true, "ana", "errada", QDateTime(QDate(2024, 7, 1), QTime(12, 0)),
         incorreta},
        {"expired with passwords on", true, "ana", "certa", QDateTime(QDate(2024, 7, 1), QTime(12, 0)), vencida},
        {"expired from the first moment of the date", true, "ana", "certa", QDateTime(QDate(2024, 6, 10), QTime(8, 0)),
         vencida},
        {"expired with passwords off logs in", false, "ana", "", QDateTime(QDate(2024, 7, 1), QTime(12, 0)), ""},
        {"expired and out of hours with passwords off", false, "ana", "", QDateTime(QDate(2024, 7, 1), QTime(7, 0)),
         horario},
        {"half a second after the window", true, "ana", "certa", QDateTime(QDate(2024, 6, 5), QTime(18, 0, 0, 500)),
         horario},
        {"last second of the window", true, "ana", "certa", QDateTime(QDate(2024, 6, 5), QTime(18, 0)), ""},
        {"one second before the window", false, "ana", "x", QDateTime(QDate(2024, 6, 5), QTime(7, 59, 59)), horario},
        {"default window refuses the last second", false, "dia", "", QDateTime(QDate(2024, 5, 5), QTime(23, 59, 59, 500)),
         horario},
        {"passwords off ignore the password", false, "dia", "qualquer", meioDia, ""},
    };
    for (const Caso &c : casos) {
        TUsuarios lista(Caminho());
        // The setting is toggled only when the stored value differs from the case's.
        if (lista.UtilizaSenhas() != c.senhas)
            lista.SetUtilizaSenhas(c.senhas);
        const TResultadoLogin r = TestarLogin(lista, c.usuario, c.senha, c.agora);
        EXPECT_EQ(r.Mensagem, c.esperado) << c.nome;
        // Focus goes back to the user field only when no name was given.
        EXPECT_EQ(r.FocarUsuario, c.usuario.isEmpty()) << c.nome;
    }
}

TEST_F(Login, ReloadsTheFileBeforeLookingTheUserUp)
{
    TUsuarios lista(Caminho());
    {
        // A second instance saves a new user after lista was opened. TestarLogin must reload the
        // file to find it, and the user it returns is lista's own entry.
        TUsuarios outroPrograma(Caminho());
        outroPrograma.Adicionar("Novo", "", false, DataMaxima(), QTime(0, 0), QTime(23, 59, 59), nullptr, false, true);
        outroPrograma.Salvar();
    }
    const TResultadoLogin r = TestarLogin(lista, "novo", "", QDateTime(QDate(2024, 1, 1), QTime(9, 0)));
    EXPECT_TRUE(r.Aceito());
    EXPECT_EQ(r.Usuario, lista.PorNome("NOVO"));
}

TEST(Permissoes, TextsBothWays)
{
    // Any value outside the enumeration reads as "Desconhecido". Parsing ignores case and folds Ã
    // as well, but the unaccented spelling is not recognised.
    EXPECT_EQ(TPermissaoSistema::PermissaoAcessoSistemaToStr(psPermitido), "Permitido");
    EXPECT_EQ(TPermissaoSistema::PermissaoAcessoSistemaToStr(psNaoPermitido), "Não Permitido");
    EXPECT_EQ(TPermissaoSistema::PermissaoAcessoSistemaToStr(static_cast<TPermissaoAcessoSistema>(7)), "Desconhecido");
    EXPECT_EQ(TPermissaoSistema::StrToPermissaoAcessoSistema("NÃO PERMITIDO"), psNaoPermitido) << "Ã folds too";
    EXPECT_EQ(TPermissaoSistema::StrToPermissaoAcessoSistema("permitido"), psPermitido);
    EXPECT_EQ(TPermissaoSistema::StrToPermissaoAcessoSistema("nao permitido"), psDesconhecido);
}

TEST_F(Login, SistemaPermitidoRefusesOnlyNaoPermitido)
{
    // Entries are added for codes 2 to 4, and the entry for code 5 is then removed from the user's
    // copy so code 5 has none.
    TPermissoesSistemas permissoes(nullptr, psDesconhecido);
    permissoes.Limpar();
    permissoes.Adicionar(Sistema(2), psPermitido, true);
    permissoes.Adicionar(Sistema(3), psNaoPermitido, true);
    permissoes.Adicionar(Sistema(4), psDesconhecido, true);
    TUsuario u("u", "", false, DataMaxima(), QTime(0, 0), QTime(23, 59, 59), &permissoes, false);
    u.PermissoesSistemas()->Apagar(u.PermissoesSistemas()->PorSistema(*Sistema(5)));
    EXPECT_TRUE(u.SistemaPermitido(*Sistema(2)));
    EXPECT_FALSE(u.SistemaPermitido(*Sistema(3)));
    // A system with the same code on the cloud platform is looked up separately, so the denial on
    // code 3 does not reach it.
    EXPECT_TRUE(u.SistemaPermitido(*Sistema(3, ptNuvem))) << "the cloud member is another system";
    EXPECT_TRUE(u.SistemaPermitido(*Sistema(4)));
    EXPECT_TRUE(u.SistemaPermitido(*Sistema(5))) << "no entry";

    // Atualizar copies the stored password, never hashes it again, and keeps the name.
    u.SetSenha("abc");
    // The copy starts different in every field. Atualizar brings over flags, permissions and the
    // stored digest, but it keeps the copy's own name in upper case.
    TUsuario copia("outro", "", true, QDate(2020, 1, 1), QTime(1, 0), QTime(2, 0), nullptr, true);
    copia.Atualizar(std::make_shared<TUsuario>(u));
    EXPECT_EQ(copia.Nome(), "OUTRO");
    EXPECT_EQ(copia.Senha(), u.Senha());
    EXPECT_TRUE(copia.ChecarSenha("abc"));
    EXPECT_FALSE(copia.Administrador());
    EXPECT_FALSE(copia.SistemaPermitido(*Sistema(3)));
}

TEST(Cifra, DecifrarUndoesCifrarForLettersDigitsAndCodesUpTo999)
{
    // Builds every character code from 10 to 999 so the round trip covers the whole range.
    QString todos;
    for (int c = 10; c <= 999; ++c)
        todos += QChar(c);
    for (const QString &s : {QStringLiteral("abcXYZ0189"), QStringLiteral("Senha2024"), todos, QString()})
        EXPECT_EQ(TUsuario::Decifrar(TUsuario::Cifrar(s)), s);
    EXPECT_NE(TUsuario::Cifrar("abc"), "abc");
    // 'a' is 97: digits exchanged give 79, plus the offset 37.
    EXPECT_EQ(TUsuario::Cifrar("a"), QString(QChar(79 + 37)));
}

} // namespace
