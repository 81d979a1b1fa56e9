// The demo preparation writes a users file the hub reads, with the documented passwords.
#include "usuarios_teste.h"

#include "common/plataforma.h"
#include "customer/teste_login.h"

#include <QProcess>

namespace {

using DemoUsuarios = UsuariosTeste;

TEST_F(DemoUsuarios, PreparedUsersLogInWithTheirPasswordsAndHours)
{
    // Runs the demo preparation script through bash, with the CLI and demo system paths in its
    // environment. It starts two folders above the fixtures directory and takes the test root as
    // its argument. It gets two minutes and must exit 0, and on failure its stderr is printed.
    QProcess preparar;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert("KV_CLI", KV_CLI_PATH);
    ambiente.insert("KV_SISTEMA_DEMO", KV_SISTEMA_DEMO_PATH);
    preparar.setProcessEnvironment(ambiente);
    preparar.setWorkingDirectory(QDir::cleanPath(KV_FIXTURES_DIR "/../.."));
    preparar.start("bash", {"scripts/prepare-demo.sh", FRaiz.Path()});
    ASSERT_TRUE(preparar.waitForFinished(120000));
    ASSERT_EQ(preparar.exitCode(), 0) << preparar.readAllStandardError().toStdString();
    ConfigurarPastasAplicacao();

    // The script is expected to leave exactly three users with passwords turned on.
    TUsuarios usuarios(Caminho());
    ASSERT_EQ(usuarios.Quantidade(), 3);
    EXPECT_TRUE(usuarios.UtilizaSenhas());
    // A morning time that lies inside every prepared user's window. The 19:00 attempt below falls
    // outside the fiscal user's hours and must be refused.
    const QDateTime manha(QDate(2025, 3, 10), QTime(9, 0));
    EXPECT_TRUE(TestarLogin(usuarios, "administrador", "admin123", manha).Aceito());
    EXPECT_TRUE(TestarLogin(usuarios, "fiscal", "fiscal123", manha).Aceito());
    EXPECT_TRUE(TestarLogin(usuarios, "pessoal", "pessoal123", manha).Aceito());
    EXPECT_FALSE(TestarLogin(usuarios, "fiscal", "fiscal123", QDateTime(QDate(2025, 3, 10), QTime(19, 0))).Aceito());
    // Another user's password does not open this account.
    EXPECT_FALSE(TestarLogin(usuarios, "fiscal", "admin123", manha).Aceito());

    // What README.md's table says, and nothing more: a system without an entry would be
    // allowed, so every system of the catalogue counts.
    const auto permitidos = [&](const char *nome) {
        // Lists, for one user, each catalogue system except code 11 that the user may open, as
        // "code platform". The result is compared in catalogue order.
        QStringList lista;
        const IUsuarioPtr usuario = usuarios.PorNome(nome);
        for (const ISistemaPtr &sistema : *FCatalogo->Sistemas())
            if (sistema->Codigo() != 11 && usuario->SistemaPermitido(*sistema))
                lista << QStringLiteral("%1 %2").arg(sistema->Codigo()).arg(PlataformaToStr(sistema->Plataforma()));
        return lista;
    };
    EXPECT_EQ(permitidos("FISCAL"), (QStringList{"2 Windows", "3 Windows"}));
    EXPECT_EQ(permitidos("PESSOAL"), (QStringList{"1 Windows", "6 Windows"}));
    EXPECT_TRUE(usuarios.PorNome("ADMINISTRADOR")->Administrador());
    // The stored password must not contain the plain text.
    EXPECT_FALSE(usuarios.PorNome("ADMINISTRADOR")->Senha().contains("admin123"));
}

} // namespace
