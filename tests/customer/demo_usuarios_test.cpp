// The demo preparation writes a users file the hub reads, with the documented passwords.
#include "usuarios_teste.h"

#include "customer/teste_login.h"

#include <QProcess>

namespace {

using DemoUsuarios = UsuariosTeste;

TEST_F(DemoUsuarios, PreparedUsersLogInWithTheirPasswordsAndHours)
{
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

    TUsuarios usuarios(Caminho());
    ASSERT_EQ(usuarios.Quantidade(), 3);
    EXPECT_TRUE(usuarios.UtilizaSenhas());
    const QDateTime manha(QDate(2025, 3, 10), QTime(9, 0));
    EXPECT_TRUE(TestarLogin(usuarios, "administrador", "admin123", manha).Aceito());
    EXPECT_TRUE(TestarLogin(usuarios, "fiscal", "fiscal123", manha).Aceito());
    EXPECT_TRUE(TestarLogin(usuarios, "pessoal", "pessoal123", manha).Aceito());
    EXPECT_FALSE(TestarLogin(usuarios, "fiscal", "fiscal123", QDateTime(QDate(2025, 3, 10), QTime(19, 0))).Aceito());
    EXPECT_FALSE(TestarLogin(usuarios, "fiscal", "admin123", manha).Aceito());

    const IUsuarioPtr fiscal = usuarios.PorNome("FISCAL");
    EXPECT_TRUE(fiscal->SistemaPermitido(*Sistema(2)));
    EXPECT_FALSE(fiscal->SistemaPermitido(*Sistema(1)));
    const IUsuarioPtr pessoal = usuarios.PorNome("PESSOAL");
    EXPECT_TRUE(pessoal->SistemaPermitido(*Sistema(1)));
    EXPECT_FALSE(pessoal->SistemaPermitido(*Sistema(2)));
    EXPECT_TRUE(usuarios.PorNome("ADMINISTRADOR")->Administrador());
    EXPECT_FALSE(usuarios.PorNome("ADMINISTRADOR")->Senha().contains("admin123"));
}

} // namespace
