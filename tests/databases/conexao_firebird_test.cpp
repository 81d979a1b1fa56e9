/*
 * Tests the Firebird connection layer: how connection and service texts are built, and, against
 * the test server fixture, login failures, typed parameter round trips, re-running one prepared
 * statement, error mapping, character sets and attachment time limits. The fixture's CriarBanco
 * makes a fresh database file per test, and Dados gives connection data for it. ExecutarFirebird
 * and ConsultarFirebird run statements on an attached TConexaoFirebird. The time-limit test needs
 * no server, only a listener that never answers.
 */
#include "ouvinte_mudo_teste.h"
#include "servidor_firebird_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/consulta_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/servico_firebird.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <functional>

TEST(DadosConexaoFirebird, AlwaysNamesTheHost)
{
    TDadosConexaoFirebird dados;
    dados.Host = QStringLiteral("servidor");
    dados.Porta = 3055;
    dados.Caminho = QStringLiteral("C:\\Dados\\BANCO.FDB");
    // Connection text is host/port:path, and service text is host/port:service_mgr.
    EXPECT_EQ(dados.TextoConexao(), QStringLiteral("servidor/3055:C:\\Dados\\BANCO.FDB"));
    EXPECT_EQ(dados.TextoServicos(), QStringLiteral("servidor/3055:service_mgr"));
    dados.Porta = 0;
    // Port 0 drops the "/port" part but keeps the host.
    EXPECT_EQ(dados.TextoConexao(), QStringLiteral("servidor:C:\\Dados\\BANCO.FDB"));
    // Without a host the client library would open the file in-process, without authentication.
    dados.Host = QStringLiteral("  ");
    // A host made only of spaces counts as none, so both texts throw.
    EXPECT_THROW(dados.TextoConexao(), EArgumentOutOfRangeException);
    EXPECT_THROW(dados.TextoServicos(), EArgumentOutOfRangeException);
}

using ConexaoFirebird = ServidorFirebirdTeste;

TEST_F(ConexaoFirebird, WrongPasswordCarriesGdsCodeAndServerText)
{
    const QString banco = CriarBanco(QStringLiteral("senha.fdb"));
    TDadosConexaoFirebird dados = Dados(banco);
    dados.Senha = QStringLiteral("errada");
    TConexaoFirebird conexao(dados);
    try {
        conexao.Conectar();
        FAIL() << "attached with a wrong password";
    } catch (const EFirebird &e) {
        // The primary status code is the invalid-login code, and the class name is reported as
        // EFirebird.
        EXPECT_EQ(e.Codigo(), gds::LoginInvalido);
        EXPECT_EQ(e.ClassName(), QStringLiteral("EFirebird"));
        EXPECT_TRUE(e.Message().contains(QStringLiteral("Your user name and password are not defined")))
            << e.Message().toStdString();
        // A Portuguese sentence first, the server's own text after it, on one line.
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("O Firebird informou uma falha: "))) << e.Message().toStdString();
        EXPECT_FALSE(e.Message().contains(QLatin1Char('\n')));
    }
    // A failed attachment leaves the connection marked unconnected.
    EXPECT_FALSE(conexao.Conectada());
}

TEST_F(ConexaoFirebird, ParametersRoundTripEveryColumnType)
{
    TConexaoFirebird conexao(Dados(CriarBanco(QStringLiteral("tipos.fdb"))));
    conexao.Conectar();
    ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE TIPOS (ID INTEGER, CODIGO CHAR(10), NOME VARCHAR(40), "
                                             "GRANDE BIGINT, VALOR NUMERIC(10,2), MOMENTO TIMESTAMP, DIA DATE, "
                                             "ATIVO BOOLEAN, NOTA BLOB SUB_TYPE TEXT)"));
    // A leap day with milliseconds checks that both survive the round trip.
    const QDateTime momento(QDate(2024, 2, 29), QTime(23, 59, 58, 123));
    const QString insercao = QStringLiteral("INSERT INTO TIPOS VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)");
    // A quote inside a value stays a value.
    ExecutarFirebird(conexao, insercao,
                     {1, QStringLiteral("AB"), QStringLiteral("O'Brien; ação"), Q_INT64_C(9000000000), 12.5, momento,
                      QDate(1899, 12, 30), true, QStringLiteral("texto longo é aceito")});
    // The second row has NULL in every column after ID.
    ExecutarFirebird(
        conexao, insercao,
        {2, QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()});

    const TResultadoFirebird r =
        ConsultarFirebird(conexao, QStringLiteral("SELECT * FROM TIPOS WHERE ID >= ? ORDER BY ID"), {1});
    ASSERT_EQ(r.Linhas.size(), 2);
    // Column lookup ignores case, so "codigo" finds CODIGO.
    EXPECT_EQ(r.Valor(0, QStringLiteral("codigo")), QVariant(QStringLiteral("AB"))); // CHAR padding trimmed
    EXPECT_EQ(r.Valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("O'Brien; ação"));
    EXPECT_EQ(r.Valor(0, QStringLiteral("GRANDE")).toLongLong(), Q_INT64_C(9000000000));
    EXPECT_DOUBLE_EQ(r.Valor(0, QStringLiteral("VALOR")).toDouble(), 12.5);
    EXPECT_EQ(r.Valor(0, QStringLiteral("MOMENTO")).toDateTime(), momento);
    // A date before 1900 is stored and read back unchanged.
    EXPECT_EQ(r.Valor(0, QStringLiteral("DIA")).toDate(), QDate(1899, 12, 30));
    EXPECT_EQ(r.Valor(0, QStringLiteral("ATIVO")), QVariant(true));
    EXPECT_EQ(r.Valor(0, QStringLiteral("NOTA")).toString(), QStringLiteral("texto longo é aceito"));
    // Every column of row two after ID reads back as null.
    for (const QVariant &valor : r.Linhas[1].mid(1))
        EXPECT_TRUE(valor.isNull());
}

TEST_F(ConexaoFirebird, PreparedStatementRunsAgainWithOtherValueKinds)
{
    TConexaoFirebird conexao(Dados(CriarBanco(QStringLiteral("reexecucao.fdb"))));
    conexao.Conectar();
    // The statement is prepared once on this transaction and executed three times.
    TTransacaoFirebird transacao(conexao);
    TConsultaFirebird consulta(transacao, QStringLiteral("SELECT RDB$RELATION_NAME AS NOME FROM RDB$RELATIONS "
                                                         "WHERE RDB$RELATION_NAME = ? AND RDB$SYSTEM_FLAG = ?"));
    // Parameter count and column aliases are known from preparation, before any execution.
    EXPECT_EQ(consulta.QuantidadeParametros(), 2);
    EXPECT_EQ(consulta.Colunas(), QStringList{QStringLiteral("NOME")});
    // A number, then the same parameter as text, then a NULL: each run starts from the server's description.
    const QList<QVariantList> execucoes = {{QStringLiteral("RDB$DATABASE"), 1},
                                           {QStringLiteral("RDB$DATABASE"), QStringLiteral("1")},
                                           {QStringLiteral("RDB$DATABASE"), QVariant()}};
    // Comparing the flag with NULL is never true, so the third run returns no rows.
    const QList<int> esperado = {1, 1, 0};
    for (int i = 0; i < execucoes.size(); ++i) {
        consulta.Executar(execucoes[i]);
        int linhas = 0;
        while (consulta.Proxima()) {
            EXPECT_EQ(consulta.Valor(QStringLiteral("nome")).toString(), QStringLiteral("RDB$DATABASE"));
            ++linhas;
        }
        EXPECT_EQ(linhas, esperado[i]) << "run " << i;
    }
    // Giving one value for two parameters throws before anything runs.
    EXPECT_THROW(consulta.Executar({1}), EArgumentOutOfRangeException);
}

TEST_F(ConexaoFirebird, ServerRefusalsBecomeEFirebird)
{
    TConexaoFirebird conexao(Dados(CriarBanco(QStringLiteral("recusa.fdb"))));
    conexao.Conectar();
    try {
        ConsultarFirebird(conexao, QStringLiteral("SELECT NADA FROM LUGAR_NENHUM"));
        FAIL() << "a query of a missing table ran";
    } catch (const EFirebird &e) {
        // Codigos holds the whole status chain, so it has more than the primary code.
        EXPECT_EQ(e.Codigo(), 335544569); // dynamic SQL error
        EXPECT_GT(e.Codigos().size(), 1);
        EXPECT_TRUE(e.Message().contains(QStringLiteral("LUGAR_NENHUM"))) << e.Message().toStdString();
    }
    // The connection stays usable after a refused statement.
    EXPECT_EQ(ConsultarFirebird(conexao, QStringLiteral("SELECT 1 FROM RDB$DATABASE")).Linhas.size(), 1);
}

// The suite's databases declare no character set: their text is Windows-1252, whatever the
// attachment asked for. Declared sets are read by the set the server names.
TEST_F(ConexaoFirebird, TextOfNoDeclaredCharacterSetIsWindows1252)
{
    // The database declares no character set, so undeclared columns store raw bytes.
    TConexaoFirebird conexao(Dados(CriarBanco(QStringLiteral("none.fdb"))));
    conexao.Conectar();
    ExecutarFirebird(conexao, QStringLiteral("CREATE TABLE T (FIXO CHAR(12), NOME VARCHAR(20), NOTA BLOB SUB_TYPE TEXT, "
                                             "DECLARADO VARCHAR(20) CHARACTER SET WIN1252, "
                                             "UNICODE VARCHAR(20) CHARACTER SET UTF8)"));
    // "Contábil" as the suite writes it, one byte for the accented letter, through an attachment
    // of no character set as the suite's own programs have; the declared columns through ours.
    const QByteArray cp1252("Cont\xE1" "bil");
    TDadosConexaoFirebird semCharset = conexao.Dados();
    // A cleared Charset attaches with no character set, so the bytes are stored as given.
    semCharset.Charset.clear();
    {
        // Scoped so this attachment is closed before the reads below.
        TConexaoFirebird suite(semCharset);
        suite.Conectar();
        ExecutarFirebird(suite, QStringLiteral("INSERT INTO T (FIXO, NOME, NOTA) VALUES (?, ?, ?)"),
                         {cp1252, cp1252, cp1252});
    }
    // The declared columns are written as text through our attachment.
    ExecutarFirebird(conexao, QStringLiteral("UPDATE T SET DECLARADO = ?, UNICODE = ?"),
                     {QStringLiteral("Contábil"), QStringLiteral("Contábil ção")});
    // Reads through a UTF8 attachment and through one with no set; the undeclared columns must
    // decode as Windows-1252 either way.
    for (const QString &charset : {QStringLiteral("UTF8"), QString()}) {
        SCOPED_TRACE(charset.isEmpty() ? "attachment without a character set" : "UTF8 attachment");
        TDadosConexaoFirebird dados = conexao.Dados();
        dados.Charset = charset;
        TConexaoFirebird leitura(dados);
        leitura.Conectar();
        const TResultadoFirebird r = ConsultarFirebird(leitura, QStringLiteral("SELECT * FROM T"));
        ASSERT_EQ(r.Linhas.size(), 1);
        EXPECT_EQ(r.Texto(0, QStringLiteral("FIXO")), QStringLiteral("Contábil"));
        EXPECT_EQ(r.Valor(0, QStringLiteral("NOME")).toString(), QStringLiteral("Contábil"));
        EXPECT_EQ(r.Valor(0, QStringLiteral("NOTA")).toString(), QStringLiteral("Contábil"));
        EXPECT_EQ(r.Valor(0, QStringLiteral("DECLARADO")).toString(), QStringLiteral("Contábil"));
        // The UTF8 column is only compared when the attachment itself uses UTF8.
        if (!charset.isEmpty()) {
            EXPECT_EQ(r.Valor(0, QStringLiteral("UNICODE")).toString(), QStringLiteral("Contábil ção"));
        }
    }
}

TEST(ConexaoFirebirdTempoLimite, AServerThatNeverAnswersFailsTheAttachmentWithinItsLimit)
{
    // The listener accepts connections on a free port and never replies.
    OuvinteMudo ouvinte;
    ASSERT_GT(ouvinte.Porta(), 0);
    TDadosConexaoFirebird dados;
    dados.Host = QStringLiteral("127.0.0.1");
    dados.Porta = ouvinte.Porta();
    dados.Caminho = QStringLiteral("/dados/BANCO.FDB");
    dados.Usuario = QStringLiteral("SYSDBA");
    dados.Senha = QStringLiteral("masterkey");
    // A 2-second limit, well below the 60 seconds allowed below.
    dados.TempoLimite = 2;
    // A default-built value starts at TempoLimitePadrao.
    EXPECT_EQ(TDadosConexaoFirebird().TempoLimite, TDadosConexaoFirebird::TempoLimitePadrao);

    // The library's own limit is three minutes; well below that means ours was used.
    const auto medir = [](const std::function<void()> &tentar) {
        QElapsedTimer relogio;
        relogio.start();
        EXPECT_THROW(tentar(), EFirebird);
        return relogio.elapsed();
    };
    TConexaoFirebird conexao(dados);
    // Both the database attachment and the service attachment must fail with EFirebird within a
    // minute and stay unconnected.
    EXPECT_LT(medir([&] { conexao.Conectar(); }), 60000);
    EXPECT_FALSE(conexao.Conectada());
    TServicoFirebird servico(dados);
    EXPECT_LT(medir([&] { servico.Conectar(); }), 60000);
    EXPECT_FALSE(servico.Conectado());
}
