#include "servidor_firebird_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/usuarios_anexados.h"

namespace {

const QString ConsultaConectados = QStringLiteral("SELECT\n"
                                                  "  ATTACHMENTS.MON$ATTACHMENT_ID AS ATTACHMENT_ID,\n"
                                                  "  ATTACHMENTS.MON$USER AS LOGIN,\n"
                                                  "  ATTACHMENTS.MON$REMOTE_ADDRESS AS REMOTE_ADDRESS\n"
                                                  "FROM MON$ATTACHMENTS ATTACHMENTS\n"
                                                  "WHERE ATTACHMENTS.MON$ATTACHMENT_ID <> CURRENT_CONNECTION\n"
                                                  "  AND ATTACHMENTS.MON$SYSTEM_FLAG = 0");

qint64 IdConexao(TConexaoFirebird &conexao)
{
    return ConsultarFirebird(conexao, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
        .Linhas.value(0)
        .value(0)
        .toLongLong();
}

} // namespace

using UsuariosConectados = ServidorFirebirdTeste;

TEST_F(UsuariosConectados, MonitoringTableListsTheOtherAttachmentOnly)
{
    const QString banco = CriarBanco(QStringLiteral("mon.fdb"));
    TConexaoFirebird propria(Dados(banco));
    propria.Conectar();
    const auto outras = [&] { return ConsultarFirebird(propria, ConsultaConectados).Linhas.size(); };
    EXPECT_EQ(AguardarServidor(outras, qsizetype(0)), 0) << "the creation's attachment is gone";

    TConexaoFirebird outra(Dados(banco));
    outra.Conectar();
    ASSERT_EQ(AguardarServidor(outras, qsizetype(1)), 1);
    const TResultadoFirebird r = ConsultarFirebird(propria, ConsultaConectados);
    ASSERT_EQ(r.Linhas.size(), 1);
    EXPECT_EQ(r.Valor(0, QStringLiteral("ATTACHMENT_ID")).toLongLong(), IdConexao(outra));
    EXPECT_EQ(r.Valor(0, QStringLiteral("LOGIN")), QVariant(QStringLiteral("SYSDBA")));
    EXPECT_TRUE(r.Valor(0, QStringLiteral("REMOTE_ADDRESS")).toString().startsWith(QStringLiteral("127.0.0.1/")))
        << r.Valor(0, QStringLiteral("REMOTE_ADDRESS")).toString().toStdString();

    outra.Desconectar();
    EXPECT_EQ(AguardarServidor(outras, qsizetype(0)), 0);
}

TEST_F(UsuariosConectados, InformationCallNamesEveryAttachmentOwnIncluded)
{
    const QString banco = CriarBanco(QStringLiteral("info.fdb"));
    TConexaoFirebird propria(Dados(banco));
    propria.Conectar();
    const auto nomes = [&] { return NomesUsuariosAnexados(propria); };
    EXPECT_EQ(AguardarServidor(nomes, QStringList{QStringLiteral("SYSDBA")}), QStringList{QStringLiteral("SYSDBA")});
    {
        TConexaoFirebird segunda(Dados(banco));
        TConexaoFirebird terceira(Dados(banco));
        segunda.Conectar();
        terceira.Conectar();
        EXPECT_EQ(AguardarServidor(nomes, QStringList(3, QStringLiteral("SYSDBA"))), QStringList(3, QStringLiteral("SYSDBA")));
    }
    EXPECT_EQ(AguardarServidor(nomes, QStringList{QStringLiteral("SYSDBA")}), QStringList{QStringLiteral("SYSDBA")});
}
