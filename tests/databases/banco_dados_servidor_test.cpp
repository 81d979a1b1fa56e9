// Database objects against the real Firebird server: who is connected (monitoring table
// and user-name list), taking a database off line and back, and servers that refuse.
#include "ambiente_bancos_teste.h"
#include "servidor_firebird_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/erro_firebird.h"
#include "databases/firebird/resultado_firebird.h"
#include "databases/firebird/servico_firebird.h"
#include "databases/model/banco_dados.h"

namespace {

qint64 IdConexao(TConexaoFirebird &conexao)
{
    return ConsultarFirebird(conexao, QStringLiteral("SELECT CURRENT_CONNECTION FROM RDB$DATABASE"))
        .Linhas.value(0)
        .value(0)
        .toLongLong();
}

bool Responde(TConexaoFirebird &conexao)
{
    try {
        ConsultarFirebird(conexao, QStringLiteral("SELECT 1 FROM RDB$DATABASE"));
        return true;
    } catch (const EFirebird &) {
        return false;
    }
}

template <typename Acao> qint64 CodigoDe(Acao acao, QString *texto = nullptr)
{
    try {
        acao();
    } catch (const EFirebird &e) {
        if (texto)
            *texto = e.Message();
        return e.Codigo() ? e.Codigo() : -1;
    }
    return 0;
}

} // namespace

class BancoDadosServidor : public ServidorFirebirdTeste
{
protected:
    // The object of a database made for the test, on the test server (a Linux server; the
    // catalogue calls a server with monitoring tables "Firebird 2.5").
    std::unique_ptr<TBancoDados> Banco(const QString &Nome, TGerenciadorBD Gerenciador = gbdFirebird_2_5)
    {
        const QString caminho = CriarBanco(Nome);
        TDadosBanco dados = DescritorTeste(caminhos::NomeArquivo(caminho), Gerenciador);
        dados.Usuario = Dados().Usuario;
        dados.Senha = Dados().Senha;
        const TDadosConexaoFirebird base = Dados();
        auto servidor =
            ServidoresFirebirdCompartilhados()->Adicionar(base.Host, base.Porta, soLinux, Gerenciador, true);
        return std::make_unique<TBancoDados>(dados, servidor, caminhos::Diretorio(caminho), QString());
    }
    // Another station's attachment to the same database.
    std::unique_ptr<TConexaoFirebird> Outra(TBancoDados &banco)
    {
        auto conexao = std::make_unique<TConexaoFirebird>(Dados(banco.CaminhoArquivo()));
        conexao->Conectar();
        return conexao;
    }

    TAmbienteBancos FAmbiente;
};

TEST_F(BancoDadosServidor, MonitoringTableListsTheOtherAttachments)
{
    auto banco = Banco(QStringLiteral("mon.fdb"));
    const auto conectados = [&] { return banco->UsuariosConectados()->Quantidade(); };
    EXPECT_EQ(AguardarServidor(conectados, 0), 0);

    auto outra = Outra(*banco);
    ASSERT_EQ(AguardarServidor(conectados, 1), 1);
    const TUsuariosBancoPtr usuarios = banco->UsuariosConectados();
    ASSERT_EQ(usuarios->Quantidade(), 1);
    const IUsuarioBancoPtr usuario = usuarios->PorIndice(0);
    EXPECT_EQ(usuario->IdConexao(), IdConexao(*outra));
    EXPECT_EQ(usuario->NomeLogin(), QStringLiteral("SYSDBA")); // not padded
    EXPECT_TRUE(usuario->EnderecoIP().startsWith(QStringLiteral("127.0.0.1/"))) << usuario->EnderecoIP().toStdString();
    EXPECT_EQ(usuario->Estacao(), QStringLiteral("localhost"));
    // The list is the database's own, enumerated anew; the connection is closed again.
    EXPECT_EQ(banco->UsuariosConectados(), usuarios);
    EXPECT_FALSE(banco->Conexao().Conectada());

    outra.reset();
    EXPECT_EQ(AguardarServidor(conectados, 0), 0);
}

TEST_F(BancoDadosServidor, UserNameListSkipsTheHubsOwnFirstEntry)
{
    // A 1.5 server has no monitoring tables: the names of the attachments are all there is.
    auto banco = Banco(QStringLiteral("nomes.fdb"), gbdFirebird_1_5);
    const auto conectados = [&] { return banco->UsuariosConectados()->Quantidade(); };
    EXPECT_EQ(AguardarServidor(conectados, 0), 0);

    auto segunda = Outra(*banco);
    auto terceira = Outra(*banco);
    ASSERT_EQ(AguardarServidor(conectados, 2), 2);
    const TUsuariosBancoPtr usuarios = banco->UsuariosConectados();
    ASSERT_EQ(usuarios->Quantidade(), 2);
    EXPECT_EQ(usuarios->PorIndice(0)->IdConexao(), 2);
    EXPECT_EQ(usuarios->PorIndice(1)->IdConexao(), 3);
    for (const IUsuarioBancoPtr &u : *usuarios) {
        EXPECT_EQ(u->NomeLogin(), QStringLiteral("SYSDBA"));
        EXPECT_TRUE(u->EnderecoIP().isEmpty());
        EXPECT_TRUE(u->Estacao().isEmpty());
    }
    EXPECT_FALSE(banco->Conexao().Conectada());
}

TEST_F(BancoDadosServidor, ShutdownEndsOtherAttachmentsAndStartBringsTheDatabaseBack)
{
    auto banco = Banco(QStringLiteral("encerrar.fdb"));
    auto outra = Outra(*banco);
    const QString caminho = banco->CaminhoArquivo();

    banco->Encerrar();
    EXPECT_FALSE(AguardarServidor([&] { return Responde(*outra); }, false)); // cut a moment later on a busy server
    EXPECT_TRUE(banco->ConfigConexao().Conectado()); // stays attached after a shutdown
    EXPECT_EQ(CodigoDe([&] { Outra(*banco); }), gds::BancoEncerrado);
    EXPECT_TRUE(FAmbiente.Log().filter(QStringLiteral("ERRO;")).isEmpty()) << FAmbiente.TextoLog().toStdString();

    // A second shutdown is refused by the server: logged, never raised.
    banco->Encerrar();
    const QStringList erros = FAmbiente.Log().filter(QStringLiteral("ERRO;"));
    ASSERT_EQ(erros.size(), 1) << FAmbiente.TextoLog().toStdString();
    EXPECT_TRUE(erros[0].startsWith(QStringLiteral("ERRO;EFirebird -> "))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].endsWith(QStringLiteral(" -> ") + caminho)) << erros[0].toStdString();

    banco->Iniciar();
    auto depois = Outra(*banco);
    EXPECT_TRUE(Responde(*depois));
    EXPECT_EQ(FAmbiente.Log().filter(QStringLiteral("ERRO;")).size(), 1);

    banco->Iniciar(); // already on line: refused, logged
    EXPECT_EQ(FAmbiente.Log().filter(QStringLiteral("ERRO;")).size(), 2);
    EXPECT_FALSE(FAmbiente.TextoLog().contains(Dados().Senha));
}

TEST_F(BancoDadosServidor, RestartCutsAttachmentsAndLeavesTheDatabaseOnLine)
{
    auto banco = Banco(QStringLiteral("reiniciar.fdb"));
    auto outra = Outra(*banco);
    banco->Reiniciar();
    EXPECT_FALSE(AguardarServidor([&] { return Responde(*outra); }, false)); // cut a moment later on a busy server
    EXPECT_FALSE(banco->ConfigConexao().Conectado()); // was not attached before
    auto depois = Outra(*banco);
    EXPECT_TRUE(Responde(*depois));
    EXPECT_TRUE(FAmbiente.Log().filter(QStringLiteral("ERRO;")).isEmpty()) << FAmbiente.TextoLog().toStdString();
}

TEST_F(BancoDadosServidor, ServerDownOrLoginRefusedGiveClearErrors)
{
    // Two refused logins only: the server slows down a client that keeps failing.
    auto banco = Banco(QStringLiteral("recusa.fdb"));
    banco->Usuario()->SetSenha(QStringLiteral("senha-errada"));
    QString texto;
    EXPECT_EQ(CodigoDe([&] { banco->UsuariosConectados(); }, &texto), gds::LoginInvalido);
    EXPECT_FALSE(texto.isEmpty());
    EXPECT_FALSE(banco->Conexao().Conectada());
    banco->Encerrar();
    QStringList erros = FAmbiente.Log().filter(QStringLiteral("ERRO;"));
    ASSERT_EQ(erros.size(), 1) << FAmbiente.TextoLog().toStdString();
    EXPECT_EQ(erros[0],
              QStringLiteral("ERRO;EFirebird -> ") + texto + QStringLiteral(" -> ") + banco->CaminhoArquivo());
    EXPECT_FALSE(banco->ConfigConexao().Conectado());

    // Nothing listens on port 1 of the loopback interface.
    banco->Usuario()->SetSenha(Dados().Senha);
    banco->Servidor()->SetPorta(1);
    EXPECT_NE(CodigoDe([&] { banco->UsuariosConectados(); }, &texto), 0);
    EXPECT_TRUE(texto.contains(QStringLiteral("127.0.0.1"))) << texto.toStdString();
    banco->Iniciar();
    EXPECT_EQ(FAmbiente.Log().filter(QStringLiteral("ERRO;")).size(), 2);
    // A restart that cannot reach the server fails for its caller.
    EXPECT_NE(CodigoDe([&] { banco->Reiniciar(); }), 0);

    // A server entry without a host never reaches the client library (which would run the
    // engine inside this process).
    banco->Servidor()->SetHost(QString());
    EXPECT_THROW(banco->UsuariosConectados(), Exception);
    banco->Encerrar();
    erros = FAmbiente.Log().filter(QStringLiteral("ERRO;"));
    ASSERT_EQ(erros.size(), 3);
    EXPECT_TRUE(erros[2].startsWith(QStringLiteral("ERRO;EArgumentOutOfRangeException -> "))) << erros[2].toStdString();
    EXPECT_FALSE(FAmbiente.TextoLog().contains(QStringLiteral("senha-errada")));
    EXPECT_FALSE(FAmbiente.TextoLog().contains(Dados().Senha));
}
