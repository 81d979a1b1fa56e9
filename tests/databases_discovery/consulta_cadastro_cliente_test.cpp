// The query of the office's registration: built only from plain identifiers.
#include "customer/consulta_cadastro_cliente.h"
#include "foundation/text/identificador_sql.h"
#include "systems/catalogo_padrao.h"

#include <gtest/gtest.h>

namespace {

// The accepted names have 1 to 63 ASCII letters, digits or underscores and do not start with a
// digit. Empty text, 64 characters, spaces, dots, quotes, semicolons, comments, accents and line
// ends are all refused.
TEST(IdentificadorSQL, LettersDigitsAndUnderscoreOnly)
{
    const std::pair<QString, bool> casos[] = {
        {QStringLiteral("ESCRITORIO"), true},
        {QStringLiteral("cd_escritorio"), true},
        {QStringLiteral("_T1"), true},
        {QString(63, u'A'), true},
        {QString(64, u'A'), false},
        {QString(), false},
        {QStringLiteral("1TABELA"), false},
        {QStringLiteral("CD ESCRITORIO"), false},
        {QStringLiteral("T;DROP TABLE T"), false},
        {QStringLiteral("T--"), false},
        {QStringLiteral("S.T"), false},
        {QStringLiteral("\"T\""), false},
        {QStringLiteral("T'"), false},
        {QString::fromUtf8("AÇÃO"), false},
        {QStringLiteral("T\r\n"), false},
    };
    for (const auto &[nome, aceito] : casos)
        EXPECT_EQ(IdentificadorSQL(nome), aceito) << nome.toStdString();
}

// Keeps the first two fields of the description fixed, so only the table, client column and point
// column vary between cases.
TDadosTabelaCliente Descricao(const QString &Tabela, const QString &Cliente, const QString &Ponto)
{
    return {2, QStringLiteral("KVFISCAL.FDB"), Tabela, Cliente, Ponto};
}

// Both named columns are given fixed aliases, four more columns follow under their own names, each
// column is qualified by the table, and lines end in CRLF.
TEST(ConsultaCadastroCliente, TheExactTextOfTheQuery)
{
    const TDadosTabelaCliente d =
        Descricao(QStringLiteral("PARAMETROS_ESCRITORIO"), QStringLiteral("CD_CLIENTE"), QStringLiteral("NR_PONTO"));
    EXPECT_EQ(ConsultaCadastroCliente(&d), QStringLiteral("SELECT\r\n"
                                                          "  PARAMETROS_ESCRITORIO.CD_CLIENTE AS CD_ESCRITORIO,\r\n"
                                                          "  PARAMETROS_ESCRITORIO.NR_PONTO AS CD_PONTOADICIONAL,\r\n"
                                                          "  PARAMETROS_ESCRITORIO.DS_RAZAOSOCIAL,\r\n"
                                                          "  PARAMETROS_ESCRITORIO.NR_CNPJCPF,\r\n"
                                                          "  PARAMETROS_ESCRITORIO.DS_NOMEFANTASIA,\r\n"
                                                          "  PARAMETROS_ESCRITORIO.NR_TELEFONE\r\n"
                                                          "FROM PARAMETROS_ESCRITORIO"));
}

TEST(ConsultaCadastroCliente, NoQueryWithoutACompleteDescriptionOfPlainNames)
{
    // motivo starts with a marker so the test can see whether it was written: a null description
    // gives no query and leaves the marker in place.
    QString motivo = QStringLiteral("antes");
    EXPECT_FALSE(ConsultaCadastroCliente(nullptr, &motivo));
    EXPECT_EQ(motivo, QStringLiteral("antes")) << "no description: nothing to tell";

    // An empty point column makes the description incomplete, and the reason says so.
    const TDadosTabelaCliente incompleta = Descricao(QStringLiteral("ESCRITORIO"), QStringLiteral("CD_ESCRITORIO"), {});
    EXPECT_FALSE(ConsultaCadastroCliente(&incompleta, &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("incompleta"))) << motivo.toStdString();

    // A column text that is not a plain identifier is refused; the reason quotes that text and
    // names the database it belongs to.
    const TDadosTabelaCliente injetada = Descricao(QStringLiteral("ESCRITORIO"), QStringLiteral("CD_ESCRITORIO"),
                                                   QStringLiteral("0 FROM RDB$DATABASE; DELETE FROM ESCRITORIO --"));
    EXPECT_FALSE(ConsultaCadastroCliente(&injetada, &motivo));
    EXPECT_TRUE(motivo.contains(QStringLiteral("\"0 FROM RDB$DATABASE; DELETE FROM ESCRITORIO --\"")))
        << motivo.toStdString();
    EXPECT_TRUE(motivo.contains(QStringLiteral("KVFISCAL.FDB")));
}

TEST(ConsultaCadastroCliente, EveryMainDatabaseOfTheBuiltInCatalogueHasAQuery)
{
    const TTabelasCatalogo &catalogo = CatalogoPadrao();
    int sistemas = 0;
    for (const TDadosSistema &sistema : catalogo.Sistemas) {
        // KVXML lists a database but is no database-backed system: no registration there.
        const TDadosBanco *principal = catalogo.BancoPrincipal(sistema.CodigoSistema);
        if (!principal || sistema.CodigoSistema == 114)
            continue;
        SCOPED_TRACE(sistema.Rotulo.toStdString());
        // Each remaining system must describe the client table of its main database, and the query
        // built from that description ends with FROM and that table.
        const TDadosTabelaCliente *tabela = catalogo.TabelaCliente(sistema.CodigoSistema, principal->NomeBanco);
        ASSERT_TRUE(tabela);
        const auto consulta = ConsultaCadastroCliente(tabela);
        ASSERT_TRUE(consulta);
        EXPECT_TRUE(consulta->endsWith(QStringLiteral("\r\nFROM ") + tabela->Tabela));
        ++sistemas;
    }
    // Five systems are expected to pass; adding a system to the catalogue, or dropping one,
    // changes this count.
    EXPECT_EQ(sistemas, 5);
}

} // namespace
