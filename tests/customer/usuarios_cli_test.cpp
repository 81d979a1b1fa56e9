// kvtrivenor-cli users list and set-password: the real program on a real users file.
#include "usuarios_teste.h"

#include "customer/teste_login.h"

#include <QProcess>

namespace {

// Fixture that writes a known two-user file to disk and runs the command-line program as a
// separate process against it, so exit codes, standard input and printed text are exercised as a
// user would meet them.
class UsuariosCli : public UsuariosTeste
{
protected:
    void SetUp() override
    {
        UsuariosTeste::SetUp();
        TUsuarios usuarios(Caminho(), false);
        TPermissoesSistemas permissoes;
        // FISCAL's one explicit refusal, for system 4, is what the list test later expects to see
        // printed as "Não Permitido".
        permissoes.Adicionar(Sistema(4), psNaoPermitido, true);
        // ADMIN has the whole day, the far expiry and no per-system entries; FISCAL is an ordinary
        // user with a narrower window and an earlier expiry, so the two differ in every listed
        // field.
        usuarios.Adicionar("ADMIN", "segredo1", true, QDate(9999, 12, 31), QTime(0, 0), QTime(23, 59, 59), nullptr,
                           true, true);
        usuarios.Adicionar("FISCAL", "fiscal1", false, QDate(2030, 6, 1), QTime(8, 0), QTime(18, 0), &permissoes,
                           false, true);
        // Passwords are switched on because the listing reports that setting, and Salvar puts both
        // users on disk where the child process reads them.
        usuarios.SetUtilizaSenhas(true);
        usuarios.Salvar();
    }

    struct Saida
    {
        int Codigo = -1;
        QString Out, Err;
    };
    // Feeds entrada to standard input and closes it, so a command reading a password meets end of
    // input instead of waiting. If the process is still running after 120 seconds, Codigo stays -1
    // and the texts stay empty, which fails every exit-code assertion.
    Saida Rodar(const QStringList &args, const QByteArray &entrada = {})
    {
        QProcess p;
        p.start(QStringLiteral(KV_CLI_PATH), args);
        p.write(entrada);
        p.closeWriteChannel();
        Saida s;
        if (!p.waitForFinished(120000))
            return s;
        s.Codigo = p.exitCode();
        s.Out = QString::fromUtf8(p.readAllStandardOutput());
        s.Err = QString::fromUtf8(p.readAllStandardError());
        return s;
    }
};

TEST_F(UsuariosCli, ListShowsEveryUserAndRightButNoPassword)
{
    // The bytes before the run, compared at the end to show that listing writes nothing back: no
    // save and no re-hash.
    const QByteArray antes = [] {
        QFile f(Caminho());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    const Saida s = Rodar({QStringLiteral("users"), QStringLiteral("list")});
    ASSERT_EQ(s.Codigo, 0) << s.Err.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Uso de senhas: habilitado")));
    // Fields are tab-separated, with the date as dd/MM/yyyy, hours with seconds, "-" for no theme,
    // and only whether a password is set.
    EXPECT_TRUE(s.Out.contains(QStringLiteral("FISCAL\tadministrador: não\tvalidade: 01/06/2030\thorário: 08:00:00 a "
                                              "18:00:00\ttema: -\tboletos: não\tsenha: definida")))
        << s.Out.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("(4, Windows): Não Permitido"))) << s.Out.toStdString();
    EXPECT_FALSE(s.Out.contains(QStringLiteral("pbkdf2")));
    EXPECT_FALSE(s.Out.contains(QStringLiteral("fiscal1")));
    QFile f(Caminho());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), antes);
}

TEST_F(UsuariosCli, SetPasswordReadsStandardInputAndRefusesWhatTheWindowRefuses)
{
    // The lower-case name still finds FISCAL, and the new password is the first line of standard
    // input.
    Saida s = Rodar({QStringLiteral("users"), QStringLiteral("set-password"), QStringLiteral("fiscal")},
                    "nova-senha\n");
    ASSERT_EQ(s.Codigo, 0) << s.Err.toStdString();
    EXPECT_TRUE(TUsuarios(Caminho()).PorNome(QStringLiteral("FISCAL"))->ChecarSenha(QStringLiteral("nova-senha")));

    // Each case must exit with 1: a password too short for the login window, an empty line, and a
    // name not in the file. The later check shows that a refused call leaves the stored password
    // as it was.
    for (auto [nome, entrada] : {std::pair{"FISCAL", "curta\n"}, std::pair{"FISCAL", "\n"},
                                 std::pair{"NINGUEM", "qualquer1\n"}}) {
        s = Rodar({QStringLiteral("users"), QStringLiteral("set-password"), QString::fromLatin1(nome)},
                  QByteArray(entrada));
        EXPECT_EQ(s.Codigo, 1) << nome << ' ' << entrada;
    }
    EXPECT_TRUE(TUsuarios(Caminho()).PorNome(QStringLiteral("FISCAL"))->ChecarSenha(QStringLiteral("nova-senha")));
    // With no user name the call is a usage error, and exit code 2 keeps it apart from the 1 of a
    // refused request.
    EXPECT_EQ(Rodar({QStringLiteral("users"), QStringLiteral("set-password")}).Codigo, 2);
}

// A users file whose only administrator can no longer log in: unlock is the way back.
TEST_F(UsuariosCli, UnlockClearsHoursAndValidityOfALockedOutAdministrator)
{
    {
        // Start equal to end and an expiry in the past, saved, give the file an administrator who
        // cannot log in at any moment.
        TUsuarios usuarios(Caminho());
        const IUsuarioPtr admin = usuarios.PorNome(QStringLiteral("ADMIN"));
        ASSERT_TRUE(admin);
        admin->SetHoraInicial(QTime(8, 0));
        admin->SetHoraFinal(QTime(8, 0));
        admin->SetDataVencimento(QDate(2020, 1, 1));
        usuarios.Salvar();
    }
    TUsuarios trancado(Caminho());
    EXPECT_FALSE(TestarLogin(trancado, QStringLiteral("ADMIN"), QStringLiteral("segredo1"),
                             QDateTime(QDate(2026, 5, 10), QTime(12, 0)))
                     .Aceito());

    // Unlock must reset the window to the whole day and the expiry to the far date, and leave the
    // password hash untouched, as the checks below show.
    const Saida s = Rodar({QStringLiteral("users"), QStringLiteral("unlock"), QStringLiteral("admin")});
    ASSERT_EQ(s.Codigo, 0) << s.Err.toStdString();
    EXPECT_TRUE(s.Out.contains(QStringLiteral("Usuário ADMIN liberado: entra a qualquer hora, sem vencimento.")))
        << s.Out.toStdString();
    TUsuarios liberado(Caminho());
    const IUsuarioPtr admin = liberado.PorNome(QStringLiteral("ADMIN"));
    EXPECT_EQ(admin->HoraInicial(), QTime(0, 0));
    EXPECT_EQ(admin->HoraFinal(), QTime(23, 59, 59));
    EXPECT_EQ(admin->DataVencimento(), QDate(9999, 12, 31));
    EXPECT_TRUE(admin->ChecarSenha(QStringLiteral("segredo1")));
    EXPECT_TRUE(TestarLogin(liberado, QStringLiteral("ADMIN"), QStringLiteral("segredo1"),
                            QDateTime(QDate(2026, 5, 10), QTime(12, 0)))
                    .Aceito());

    // An unknown user gives 1 and a missing name gives 2, the same codes set-password uses.
    EXPECT_EQ(Rodar({QStringLiteral("users"), QStringLiteral("unlock"), QStringLiteral("NINGUEM")}).Codigo, 1);
    EXPECT_EQ(Rodar({QStringLiteral("users"), QStringLiteral("unlock")}).Codigo, 2);
}

} // namespace
