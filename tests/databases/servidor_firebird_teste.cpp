/*
 * Implements the fixture base: SetUp reads the server's host, port, password and data folder from
 * the environment and skips the test when FB_HOST is absent, Caminho hands out per-test paths in
 * that folder and records each one, and TearDown removes every recorded path. Dados copies the
 * base connection data with a database path set, and the creation helpers go through Caminho so
 * their files are removed too.
 */
#include "servidor_firebird_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"

#include <QFile>

void ServidorFirebirdTeste::SetUp()
{
    const QString host = qEnvironmentVariable("FB_HOST");
    // GTEST_SKIP only returns from this SetUp, so derived fixtures check IsSkipped before going
    // on.
    if (host.isEmpty())
        GTEST_SKIP() << "FB_HOST not set: no Firebird server for this run";
    FBase.Host = host;
    // An unset or non-numeric FB_PORT gives 0.
    FBase.Porta = qEnvironmentVariableIntValue("FB_PORT");
    FBase.Usuario = QStringLiteral("SYSDBA");
    FBase.Senha = qEnvironmentVariable("FB_PASS", QStringLiteral("masterkey"));
    FPasta = qEnvironmentVariable("FB_DATA");
    ASSERT_FALSE(FPasta.isEmpty()) << "FB_DATA must name the server's data folder";
}

void ServidorFirebirdTeste::TearDown()
{
    for (const QString &caminho : FCriados)
        QFile::remove(caminho);
}

QString ServidorFirebirdTeste::Caminho(const QString &Nome)
{
    const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The prefix is suite and test name, with '/' replaced so names of parameterised tests stay
    // one file name, e.g. DescobertaServidor_SomeTest_pasta.
    QString prefixo = QString::fromUtf8(info->test_suite_name()) + QLatin1Char('_') + QString::fromUtf8(info->name());
    prefixo.replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString caminho = FPasta + QLatin1Char('/') + prefixo + QLatin1Char('_') + Nome;
    // A leftover from an earlier run is removed before the path is handed out.
    QFile::remove(caminho);
    FCriados.append(caminho);
    return caminho;
}

TDadosConexaoFirebird ServidorFirebirdTeste::Dados(const QString &CaminhoBanco) const
{
    TDadosConexaoFirebird dados = FBase;
    dados.Caminho = CaminhoBanco;
    return dados;
}

QString ServidorFirebirdTeste::CriarBanco(const QString &Nome)
{
    const QString caminho = Caminho(Nome);
    TConexaoFirebird::CriarBanco(Dados(caminho));
    return caminho;
}

QString ServidorFirebirdTeste::CriarBancoComDados(const QString &Nome, int Linhas)
{
    const QString caminho = CriarBanco(Nome);
    TConexaoFirebird conexao(Dados(caminho));
    conexao.Conectar();
    ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE T (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40))"));
    // The block inserts IDs 0 to N-1 with NOME 'nome i', N bound from Linhas; Linhas = 3 gives
    // rows 0, 1 and 2.
    ExecutarFirebird(conexao,
                     QStringLiteral("EXECUTE BLOCK (N INTEGER = ?) AS DECLARE I INTEGER = 0; BEGIN "
                                    "WHILE (I < N) DO BEGIN INSERT INTO T VALUES (:I, 'nome ' || :I); "
                                    "I = I + 1; END END"),
                     {Linhas});
    return caminho;
}
