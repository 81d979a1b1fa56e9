/*
 * Checks how the users attached to a Firebird database are listed. The first test covers which
 * server versions get the monitoring-table query with MON$SYSTEM_FLAG, and the second covers the
 * version the test server reports. The last two count attachments through the monitoring query and
 * through the information call while other connections attach and detach. The fixture tests work
 * on databases created by CriarBanco and connect with the data from Dados. Each expected count is
 * awaited through AguardarServidor, which takes a counting callable and the value to wait for,
 * because the server reports attachments with a delay.
 */
#include "servidor_firebird_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/usuarios_anexados.h"
#include "databases/firebird/versao_motor_firebird.h"
#include "databases/model/consulta_conectados.h"

namespace {

// Asks the server for the attachment id of this same connection; with no rows, the default values
// of value() turn the result into 0.
qint64 IdConexao(TConexaoFirebird &conexao)
{
    return ConsultarFirebird(conexao, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
        .Linhas.value(0)
        .value(0)
        .toLongLong();
}

} // namespace

using UsuariosConectados = ServidorFirebirdTeste;

// 1.5 has no monitoring tables and so no flag; 2.5 has the tables but its query must not name
// MON$SYSTEM_FLAG; 3.0 and 4.0 get both. An empty text gives a version that is not known.
TEST(ConsultaConectados, TheSystemFlagOnlyGoesToServersThatHaveIt)
{
    const struct
    {
        const char *versao;
        bool monitoramento, marca;
    } casos[] = {{"WI-V1.5.6.5026 Firebird 1.5", false, false},
                 {"WI-V2.5.9.27139 Firebird 2.5", true, false},
                 {"LI-V3.0.11.33637 Firebird 3.0", true, true},
                 {"LI-V4.0.4.3010 Firebird 4.0", true, true}};
    for (const auto &caso : casos) {
        const TVersaoServidorFirebird versao = TVersaoServidorFirebird::DoTexto(QString::fromLatin1(caso.versao));
        EXPECT_EQ(versao.PossuiTabelasMonitoramento(), caso.monitoramento) << caso.versao;
        EXPECT_EQ(ConsultaConectados(versao).contains(QStringLiteral("MON$SYSTEM_FLAG")), caso.marca) << caso.versao;
    }
    EXPECT_FALSE(TVersaoServidorFirebird::DoTexto(QString()).Conhecida());
}

// The server of the run must be 3 or later, which is why the system flag is expected; the version
// text is printed if the check fails.
TEST_F(UsuariosConectados, TheEngineTellsItsVersion)
{
    TConexaoFirebird conexao(Dados(CriarBanco(QStringLiteral("versao.fdb"))));
    conexao.Conectar();
    const TVersaoServidorFirebird versao = VersaoMotorFirebird(conexao);
    EXPECT_GE(versao.Maior, 3) << versao.Texto.toStdString();
    EXPECT_TRUE(versao.PossuiMarcaSistema());
}

// Both forms of the query run on the test server (Firebird 3); the form for 2.5 servers lacks
// the system flag, so there the server's own attachments are left out by their user name.
TEST_F(UsuariosConectados, MonitoringTableListsTheOtherAttachmentOnly)
{
    // With marca true the query filters by the system flag; with false it is the 2.5 form, and the
    // lambda below keeps only SYSDBA rows so the server's own attachments drop out. Each form gets
    // its own database so the counts of one pass cannot leak into the other.
    for (const bool marca : {true, false}) {
        SCOPED_TRACE(marca ? "Firebird 3 form" : "Firebird 2.5 form");
        const QString consulta = ConsultaConectados(marca);
        const QString banco = CriarBanco(marca ? QStringLiteral("mon3.fdb") : QStringLiteral("mon25.fdb"));
        TConexaoFirebird propria(Dados(banco));
        propria.Conectar();
        // Runs the query on the test's own connection and returns a copy of the result holding
        // only the rows that count, with the rest of the result kept so Valor and Texto still find
        // columns by name.
        const auto linhas = [&] {
            TResultadoFirebird r = ConsultarFirebird(propria, consulta);
            TResultadoFirebird deUsuarios = r;
            deUsuarios.Linhas.clear();
            for (int i = 0; i < r.Linhas.size(); ++i)
                if (marca || r.Texto(i, QStringLiteral("LOGIN")) == QStringLiteral("SYSDBA"))
                    deUsuarios.Linhas.append(r.Linhas[i]);
            return deUsuarios;
        };
        const auto outras = [&] { return linhas().Linhas.size(); };
        // The count starts at 0 because the query leaves out the connection that runs it, and the
        // attachment that created the database must have gone.
        EXPECT_EQ(AguardarServidor(outras, qsizetype(0)), 0) << "the creation's attachment is gone";

        TConexaoFirebird outra(Dados(banco));
        outra.Conectar();
        ASSERT_EQ(AguardarServidor(outras, qsizetype(1)), 1);
        const TResultadoFirebird r = linhas();
        ASSERT_EQ(r.Linhas.size(), 1);
        EXPECT_EQ(r.Valor(0, QStringLiteral("ATTACHMENT_ID")).toLongLong(), IdConexao(outra));
        EXPECT_EQ(r.Valor(0, QStringLiteral("LOGIN")), QVariant(QStringLiteral("SYSDBA")));
        EXPECT_TRUE(r.Valor(0, QStringLiteral("REMOTE_ADDRESS")).toString().startsWith(QStringLiteral("127.0.0.1/")))
            << r.Valor(0, QStringLiteral("REMOTE_ADDRESS")).toString().toStdString();

        outra.Desconectar();
        // After the disconnect the count falls back to 0, so the next form starts with no other
        // attachment.
        EXPECT_EQ(AguardarServidor(outras, qsizetype(0)), 0);
    }
}

TEST_F(UsuariosConectados, InformationCallNamesEveryAttachmentOwnIncluded)
{
    const QString banco = CriarBanco(QStringLiteral("info.fdb"));
    TConexaoFirebird propria(Dados(banco));
    propria.Conectar();
    // Unlike the monitoring query, NomesUsuariosAnexados includes the connection that asks, so one
    // name is expected with only propria attached.
    const auto nomes = [&] { return NomesUsuariosAnexados(propria); };
    EXPECT_EQ(AguardarServidor(nomes, QStringList{QStringLiteral("SYSDBA")}), QStringList{QStringLiteral("SYSDBA")});
    {
        // These two connections live only in this block; after it the list must shrink back to one
        // name, so ending their scope has to detach them from the server.
        TConexaoFirebird segunda(Dados(banco));
        TConexaoFirebird terceira(Dados(banco));
        segunda.Conectar();
        terceira.Conectar();
        EXPECT_EQ(AguardarServidor(nomes, QStringList(3, QStringLiteral("SYSDBA"))), QStringList(3, QStringLiteral("SYSDBA")));
    }
    EXPECT_EQ(AguardarServidor(nomes, QStringList{QStringLiteral("SYSDBA")}), QStringList{QStringLiteral("SYSDBA")});
}
