// Database objects without a server: server rules, paths, backup file names, keys,
// catalogue descriptors, shared servers and re-reading a location.
#include "ambiente_bancos_teste.h"

#include "databases/firebird/conexao_firebird.h"
#include "databases/firebird/servico_firebird.h"
#include "databases/model/banco_dados.h"
#include "databases/model/banco_dados_ponto_adicional.h"
#include "databases/model/bancos_dados_descritos.h"
#include "databases/model/caminho_rede.h"
#include "common/tabelas_catalogo.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

// Returns a Firebird 2.5 server description through the shared pointer type, so several objects
// can hold the same one; port 3050 and Windows are the defaults, so most cases vary only the host.
IServidorFirebirdPtr Servidor(const QString &host, TSistemaOperacional so = soWindows, int32_t porta = 3050)
{
    return std::make_shared<TServidorFirebird>(gbdFirebird_2_5, host, porta, so);
}

} // namespace

TEST(ServidorFirebird, LocalHostsPathSeparatorAndMonitoringTables)
{
    struct Caso
    {
        const char *host;
        bool remoto;
    };
    for (const Caso &c :
         {Caso{"127.0.0.1", false}, Caso{"localhost", false}, Caso{"LocalHost", false}, Caso{"LOCALHOST", false},
          Caso{"127.0.0.2", true}, Caso{"SERVIDOR", true}, Caso{"", true}, Caso{" 127.0.0.1", true}})
        EXPECT_EQ(Servidor(QString::fromUtf8(c.host))->Remoto(), c.remoto) << '"' << c.host << '"';

    // A Windows server joins paths with a backslash; Linux and an unknown OS both fall back to a
    // forward slash.
    EXPECT_EQ(Servidor(QStringLiteral("h"), soWindows)->SeparadorCaminho(), QStringLiteral("\\"));
    EXPECT_EQ(Servidor(QStringLiteral("h"), soLinux)->SeparadorCaminho(), QStringLiteral("/"));
    EXPECT_EQ(Servidor(QStringLiteral("h"), soDesconhecido)->SeparadorCaminho(), QStringLiteral("/"));

    // Only the 2.5 manager reports a connections table, while 1.5 and an unknown manager do not;
    // host and port play no part, so empty and zero are passed.
    EXPECT_TRUE(TServidorFirebird(gbdFirebird_2_5, QString(), 0, soLinux).PossuiTabelaConexoes());
    EXPECT_FALSE(TServidorFirebird(gbdFirebird_1_5, QString(), 0, soLinux).PossuiTabelaConexoes());
    EXPECT_FALSE(TServidorFirebird(gbdFirebirdDesconhecido, QString(), 0, soLinux).PossuiTabelaConexoes());
}

TEST(ServidorFirebird, OperatingSystemTexts)
{
    struct Caso
    {
        const char *texto;
        TSistemaOperacional so;
    };
    // Parsing ignores letter case but must match the whole text, so "Linux 5.10", "Win" and an
    // empty text all give soDesconhecido.
    for (const Caso &c :
         {Caso{"WINDOWS", soWindows}, Caso{"windows", soWindows}, Caso{"Linux", soLinux}, Caso{"LINUX", soLinux},
          Caso{"Linux 5.10", soDesconhecido}, Caso{"", soDesconhecido}, Caso{"Win", soDesconhecido}})
        EXPECT_EQ(TServidorFirebird::StrToSistemaOperacional(QString::fromUtf8(c.texto)), c.so) << c.texto;
    // The reverse conversion yields capitalised words, so "WINDOWS" read and written back comes
    // out as "Windows".
    EXPECT_EQ(TServidorFirebird::SistemaOperacionalToStr(soWindows), QStringLiteral("Windows"));
    EXPECT_EQ(TServidorFirebird::SistemaOperacionalToStr(soLinux), QStringLiteral("Linux"));
    EXPECT_EQ(TServidorFirebird::SistemaOperacionalToStr(soDesconhecido), QStringLiteral("Desconhecido"));
}

TEST(ServidoresFirebird, OneEntryPerHostAndPortUpdatedOnRequest)
{
    TServidoresFirebird lista;
    // Servers are keyed by "host;port". The last argument decides whether an entry already in the
    // list has its OS and manager overwritten.
    const auto a = lista.Adicionar(QStringLiteral("SERVIDOR"), 3050, soWindows, gbdFirebird_1_5, true);
    EXPECT_EQ(a->Chave(), QStringLiteral("SERVIDOR;3050"));
    EXPECT_EQ(lista.Adicionar(QStringLiteral("servidor"), 3050, soLinux, gbdFirebird_2_5, false), a);
    EXPECT_EQ(a->SistemaOperacional(), soWindows);
    // With true the same object comes back, and its OS and manager are replaced by the new values.
    EXPECT_EQ(lista.Adicionar(QStringLiteral("SERVIDOR"), 3050, soLinux, gbdFirebird_2_5, true), a);
    EXPECT_EQ(a->SistemaOperacional(), soLinux);
    EXPECT_EQ(a->Gerenciador(), gbdFirebird_2_5);
    // Port 3051 is another key, so a second entry is created and the count becomes 2.
    EXPECT_NE(lista.Adicionar(QStringLiteral("SERVIDOR"), 3051, soLinux, gbdFirebird_2_5, true), a);
    EXPECT_EQ(lista.Quantidade(), 2);

    // A server whose host was read again answers for its new host, not the old one.
    a->SetHost(QStringLiteral("OUTRO"));
    // Lookup uses each server's current host. After SetHost, "OUTRO" finds a, and the old name
    // "SERVIDOR" creates a new entry.
    EXPECT_EQ(lista.Adicionar(QStringLiteral("OUTRO"), 3050, soLinux, gbdFirebird_2_5, true), a);
    EXPECT_NE(lista.Adicionar(QStringLiteral("SERVIDOR"), 3050, soLinux, gbdFirebird_2_5, true), a);
}

// Each test gets a fresh environment; the tests write files under its root folder and read back
// the log lines it collects.
class BancoDados : public ::testing::Test
{
protected:
    TAmbienteBancos FAmbiente;
};

TEST_F(BancoDados, FullPathUsesTheServersSeparatorOnce)
{
    struct Caso
    {
        const char *pasta;
        TSistemaOperacional so;
        const char *esperado;
    };
    // Cases: a trailing separator of the server's own kind is not doubled. A trailing '/' on a
    // Windows folder is not one, so a backslash is still added after it. An empty folder leaves
    // just the separator and the name.
    for (const Caso &c :
         {Caso{"C:\\Dados", soWindows, "C:\\Dados\\DADOS.FDB"}, Caso{"C:\\Dados\\", soWindows, "C:\\Dados\\DADOS.FDB"},
          Caso{"/srv/dados", soLinux, "/srv/dados/DADOS.FDB"}, Caso{"/srv/dados/", soLinux, "/srv/dados/DADOS.FDB"},
          Caso{"/srv/dados", soDesconhecido, "/srv/dados/DADOS.FDB"},
          Caso{"C:\\Dados/", soWindows, "C:\\Dados/\\DADOS.FDB"},
          // No folder and the file in no default folder: the separator and the name.
          Caso{"", soWindows, "\\DADOS.FDB"}, Caso{"", soLinux, "/DADOS.FDB"}}) {
        // The file name DADOS.FDB comes from DescritorTeste; only the folder and the server's OS
        // change per case.
        TBancoDados banco(DescritorTeste(), Servidor(QStringLiteral("SERVIDOR"), c.so), QString::fromUtf8(c.pasta),
                          QString());
        EXPECT_EQ(banco.CaminhoArquivo(), QString::fromUtf8(c.esperado)) << c.pasta;
        // The connection's path is set from CaminhoArquivo when the object is built, so both
        // always read the same.
        EXPECT_EQ(banco.Conexao().Dados().Caminho, banco.CaminhoArquivo()) << c.pasta;
    }
}

TEST_F(BancoDados, EmptyFolderIsLookedForInTheDefaultFolders)
{
    const TDadosBanco dados = DescritorTeste(QStringLiteral("ACHADO.FDB"));
    const QString fdb32 =
        caminhos::Juntar(DiretorioProgramas32()->Caminho(), QStringLiteral("Kavelin Zizavidadav/FDB"));
    const QString fdb = caminhos::Juntar(DiretorioProgramas()->Caminho(), QStringLiteral("Kavelin Zizavidadav/FDB"));
    EXPECT_EQ(DiretorioFDB32()->Caminho(), fdb32);
    EXPECT_EQ(DiretorioFDB()->Caminho(), fdb);

    // A folder that exists without the file does not count.
    FAmbiente.Raiz().WriteFile(fdb32.mid(FAmbiente.Raiz().Path().size() + 1) + QStringLiteral("/OUTRO.FDB"), "x");
    // The 32-bit folder exists but holds only another file, so no folder is chosen and Caminho
    // stays empty.
    EXPECT_TRUE(TBancoDados(dados, Servidor(QStringLiteral("127.0.0.1")), {}, {}).Caminho().isEmpty());

    FAmbiente.Raiz().WriteFile(fdb.mid(FAmbiente.Raiz().Path().size() + 1) + QStringLiteral("/ACHADO.FDB"), "x");
    // With the file under program files only, that folder is taken.
    EXPECT_EQ(TBancoDados(dados, Servidor(QStringLiteral("127.0.0.1")), {}, {}).Caminho(), fdb);

    // The 32-bit program files folder comes first.
    FAmbiente.Raiz().WriteFile(fdb32.mid(FAmbiente.Raiz().Path().size() + 1) + QStringLiteral("/ACHADO.FDB"), "x");
    // With the file in both folders, the 32-bit one is searched first and wins. On a Linux server
    // the file name is joined with '/'.
    TBancoDados banco(dados, Servidor(QStringLiteral("127.0.0.1"), soLinux), {}, {});
    EXPECT_EQ(banco.Caminho(), fdb32);
    EXPECT_EQ(banco.CaminhoArquivo(), fdb32 + QStringLiteral("/ACHADO.FDB"));

    // A given folder is never replaced.
    EXPECT_EQ(TBancoDados(dados, Servidor(QStringLiteral("127.0.0.1")), QStringLiteral("D:\\X"), {}).Caminho(),
              QStringLiteral("D:\\X"));
}

TEST_F(BancoDados, ConstructionFieldsConnectionAndLogLine)
{
    TDadosBanco dados = DescritorTeste();
    TBancoDados banco(dados, Servidor(QStringLiteral("SERVIDOR"), soWindows, 3051), QStringLiteral("C:\\Dados"), {});
    EXPECT_EQ(banco.Rotulo(), QStringLiteral("Principal")); // empty label: the descriptor's
    EXPECT_EQ(banco.NomeArquivo(), QStringLiteral("DADOS.FDB"));
    // 40 is the descriptor's backup size, carried over unchanged.
    EXPECT_EQ(banco.TamanhoBackup(), 40);
    // The login user is built from the descriptor's credentials with connection id 0 and no IP
    // address or station.
    EXPECT_EQ(banco.Usuario()->IdConexao(), 0);
    EXPECT_EQ(banco.Usuario()->NomeLogin(), QStringLiteral("SYSDBA"));
    EXPECT_EQ(banco.Usuario()->Senha(), QStringLiteral("segredo-teste"));
    EXPECT_TRUE(banco.Usuario()->EnderecoIP().isEmpty());
    EXPECT_TRUE(banco.Usuario()->Estacao().isEmpty());
    // The key joins host, port, folder as given and file name with ';'.
    EXPECT_EQ(banco.Chave(), QStringLiteral("SERVIDOR;3051;C:\\Dados;DADOS.FDB"));
    EXPECT_EQ(TBancoDados(dados, Servidor(QStringLiteral("S")), {}, QStringLiteral("Filial")).Rotulo(),
              QStringLiteral("Filial"));

    const TDadosConexaoFirebird conexao = banco.Conexao().Dados();
    // TextoServidor names the server as host/port, here with the non-default 3051.
    EXPECT_EQ(conexao.TextoServidor(), QStringLiteral("SERVIDOR/3051"));
    EXPECT_EQ(conexao.Caminho, QStringLiteral("C:\\Dados\\DADOS.FDB"));
    EXPECT_EQ(conexao.Usuario, QStringLiteral("SYSDBA"));
    EXPECT_EQ(conexao.Senha, QStringLiteral("segredo-teste"));
    EXPECT_FALSE(banco.Conexao().Conectada());

    EXPECT_TRUE(FAmbiente.Log().contains(
        QStringLiteral("INFORMAÇÃO;Objeto de Banco de Dados Criado -> SERVIDOR;3051;C:\\Dados;DADOS.FDB")))
        << FAmbiente.TextoLog().toStdString();
    EXPECT_FALSE(FAmbiente.TextoLog().contains(QStringLiteral("segredo-teste")));
}

TEST_F(BancoDados, ConnectionFollowsServerFolderAndLogin)
{
    const IServidorFirebirdPtr servidor = Servidor(QStringLiteral("A"), soLinux, 3050);
    TBancoDados banco(DescritorTeste(), servidor, QStringLiteral("/srv"), {});
    TConexaoFirebird &conexao = banco.Conexao();

    // SetCaminho rewrites the connection's path at once, and the trailing '/' is not doubled on a
    // Linux server.
    banco.SetCaminho(QStringLiteral("/novo/"));
    EXPECT_EQ(conexao.Dados().Caminho, QStringLiteral("/novo/DADOS.FDB")); // at once, before Conexao

    servidor->SetHost(QStringLiteral("B"));
    servidor->SetPorta(3055);
    EXPECT_EQ(&banco.Conexao(), &conexao);
    EXPECT_EQ(conexao.Dados().TextoConexao(), QStringLiteral("B/3055:/novo/DADOS.FDB"));

    // Once the server turns to Windows, the separator becomes a backslash and the folder's
    // trailing '/' no longer counts as one, giving "/novo/\DADOS.FDB".
    servidor->SetSistemaOperacional(soWindows);
    EXPECT_EQ(banco.Conexao().Dados().Caminho, QStringLiteral("/novo/\\DADOS.FDB"));

    // The password set on the user reaches both the database connection and the service
    // connection. The service text puts service_mgr in place of the file.
    banco.Usuario()->SetSenha(QStringLiteral("outra"));
    EXPECT_EQ(banco.Conexao().Dados().Senha, QStringLiteral("outra"));
    EXPECT_EQ(banco.ConfigConexao().Dados().Senha, QStringLiteral("outra"));
    EXPECT_EQ(banco.ConfigConexao().Dados().TextoServicos(), QStringLiteral("B/3055:service_mgr"));
}

TEST_F(BancoDados, BackupFileNames)
{
    struct Caso
    {
        const char *nome;
        int32_t cliente, ponto;
        const char *plano, *doPonto;
    };
    // The plain name swaps the last extension for FBK, or appends .FBK when there is none. A
    // point's name adds "_client", plus "_point" only when the point is above zero, so 0 and -1
    // both leave it out. For example, "a.b.gdb" with client 9 and point 0 gives "a.b_9.FBK".
    for (const Caso &c :
         {Caso{"DADOS.FDB", 15, 0, "DADOS.FBK", "DADOS_15.FBK"},
          Caso{"DADOS.FDB", 15, 2, "DADOS.FBK", "DADOS_15_2.FBK"},
          Caso{"DADOS.FDB", 15, -1, "DADOS.FBK", "DADOS_15.FBK"}, Caso{"SEMEXT", 3, 1, "SEMEXT.FBK", "SEMEXT_3_1.FBK"},
          Caso{"a.b.gdb", 9, 0, "a.b.FBK", "a.b_9.FBK"}}) {
        const TDadosBanco dados = DescritorTeste(QString::fromUtf8(c.nome));
        EXPECT_EQ(TBancoDados(dados, Servidor(QStringLiteral("S")), QStringLiteral("C:\\"), {}).NomeFBK(),
                  QString::fromUtf8(c.plano));
        // An additional point takes host, port and OS as separate values instead of a server
        // pointer.
        TBancoDadosPontoAdicional ponto(dados, c.cliente, c.ponto, {}, QStringLiteral("C:\\"), QStringLiteral("S"),
                                        3050, soWindows);
        EXPECT_EQ(ponto.NomeFBK(), QString::fromUtf8(c.doPonto)) << c.nome << ' ' << c.ponto;
    }
}

TEST_F(BancoDados, AdditionalPointKeyServerAndLogLines)
{
    TBancosDadosPontosAdicionais pontos;
    // The last argument, true, lets a later call with the same key refresh the stored point.
    const auto ponto = pontos.Adicionar(DescritorTeste(), 15, 2, QStringLiteral("Filial Centro"),
                                        QStringLiteral("C:\\Dados"), QStringLiteral("FILIAL"), 3050, soWindows, true);
    // The key is client;point;host;full file path, the path joined with the Windows separator.
    EXPECT_EQ(ponto->Chave(), QStringLiteral("15;2;FILIAL;C:\\Dados\\DADOS.FDB"));
    // System code 7 comes from DescritorTeste.
    EXPECT_EQ(ponto->CodigoSistema(), 7);
    EXPECT_EQ(ponto->CodigoCliente(), 15);
    EXPECT_EQ(ponto->Codigo(), 2);
    EXPECT_EQ(ponto->Rotulo(), QStringLiteral("Filial Centro"));
    // The server comes from the shared list.
    EXPECT_EQ(ponto->Servidor(), ServidoresFirebirdCompartilhados()->Adicionar(QStringLiteral("FILIAL"), 3050,
                                                                               soWindows, gbdFirebird_2_5, false));

    // Re-added: the stored point, its login and sizes taken from the new object.
    TDadosBanco outro = DescritorTeste();
    outro.TamanhoBackup = 99;
    // Same client, point and folder, with the host in other case: the stored point is returned,
    // the count stays 1, and its backup size now comes from the new descriptor.
    const auto mesmo = pontos.Adicionar(outro, 15, 2, QStringLiteral("Outro rótulo"), QStringLiteral("C:\\Dados"),
                                        QStringLiteral("filial"), 3050, soWindows, true);
    EXPECT_EQ(mesmo, ponto);
    EXPECT_EQ(ponto->TamanhoBackup(), 99);
    EXPECT_EQ(pontos.Quantidade(), 1);

    const QStringList log = FAmbiente.Log();
    // Two log lines appear in order. The first names system, client and point; the one right after
    // it gives the finished object's key.
    const int i = log.indexOf(QStringLiteral(
        "INFORMAÇÃO;Criando Objeto de Banco de Dados de Ponto Adicional -> Sistema: 7 Cliente: 15 Ponto Adicional: 2"));
    ASSERT_GE(i, 0) << FAmbiente.TextoLog().toStdString();
    EXPECT_EQ(log.value(i + 1),
              QStringLiteral("INFORMAÇÃO;Objeto de Banco de Dados Criado -> 15;2;FILIAL;C:\\Dados\\DADOS.FDB"));
}

TEST_F(BancoDados, ListsMergeByKeyAndKeepTheStoredObject)
{
    TBancosDados bancos;
    const IServidorFirebirdPtr servidor = Servidor(QStringLiteral("S"));
    // The first add stores the object itself; later adds with an equal key return it.
    const auto primeiro = bancos.Adicionar(DescritorTeste(), servidor, QStringLiteral("C:\\D"), {}, true);
    TDadosBanco novo = DescritorTeste();
    novo.TamanhoBackup = 500;
    novo.Senha = QStringLiteral("nova");
    // A folder differing only in case matches the same key. With false nothing is refreshed, so
    // the backup size stays 40.
    EXPECT_EQ(bancos.Adicionar(novo, servidor, QStringLiteral("c:\\d"), {}, false), primeiro);
    EXPECT_EQ(primeiro->TamanhoBackup(), 40);
    // With true the stored object takes the new backup size and password, and stays the same
    // object.
    EXPECT_EQ(bancos.Adicionar(novo, servidor, QStringLiteral("C:\\D"), {}, true), primeiro);
    EXPECT_EQ(primeiro->TamanhoBackup(), 500);
    EXPECT_EQ(primeiro->Usuario()->Senha(), QStringLiteral("nova"));
    EXPECT_EQ(bancos.PorIndice(0), primeiro);
    EXPECT_TRUE(bancos.Possui(primeiro));
    // Apagar removes the object from the list, leaving it empty.
    bancos.Apagar(primeiro);
    EXPECT_EQ(bancos.Quantidade(), 0);

    TUsuariosBanco usuarios;
    // Users are keyed by connection id alone, written as text.
    const auto u = usuarios.Adicionar(5, QStringLiteral("ANA"), QString(), QStringLiteral("PC-ANA"), true);
    EXPECT_EQ(u->Chave(), QStringLiteral("5"));
    // The same id returns the stored user; with true its login and station are replaced.
    EXPECT_EQ(usuarios.Adicionar(5, QStringLiteral("BIA"), QString(), QStringLiteral("PC-BIA"), true), u);
    EXPECT_EQ(u->NomeLogin(), QStringLiteral("BIA"));
    EXPECT_EQ(u->Estacao(), QStringLiteral("PC-BIA"));
    EXPECT_EQ(usuarios.Indice(u), 0);
}

TEST_F(BancoDados, DescriptorsFromTheCatalogue)
{
    auto banco = [](int32_t sistema, const char *rotulo, const char *nome) {
        TDadosBanco d;
        d.CodigoSistema = sistema;
        d.Rotulo = QString::fromUtf8(rotulo);
        d.NomeBanco = QString::fromUtf8(nome);
        return d;
    };
    TTabelasCatalogo tabelas;
    // Each system's rows cover one case of the lookup rule below.
    tabelas.Bancos = {banco(1, "Contábil", "UM.FDB"),                                  // one, labelled otherwise
                      banco(2, "Folha", "A.FDB"),     banco(2, "Fiscal", "B.FDB"),     // two, none "principal"
                      banco(3, "Extra", "X.FDB"),     banco(3, "Principal", "P.FDB"),  // the second is
                      banco(4, "PRINCIPAL", "Q.FDB"), banco(4, "principal", "R.FDB")}; // first of two

    struct Caso
    {
        int32_t sistema;
        const char *nome; // expected NomeBanco; empty: an all-empty descriptor
    };
    // A system with one descriptor gets it whatever the label. With several, the first labelled
    // "principal" in any case wins, so system 4 gives Q.FDB. Two with no such label (system 2) and
    // an unknown system (5) both give an all-empty descriptor with system code 0.
    for (const Caso &c : {Caso{1, "UM.FDB"}, Caso{2, ""}, Caso{3, "P.FDB"}, Caso{4, "Q.FDB"}, Caso{5, ""}}) {
        const TDadosBanco d = TBancoDados::DadosBancoPrincipal(tabelas, c.sistema);
        EXPECT_EQ(d.NomeBanco, QString::fromUtf8(c.nome)) << c.sistema;
        if (!*c.nome) {
            EXPECT_EQ(d.CodigoSistema, 0);
        }
    }

    // DadosBancoPadrao matches the system and the exact file name with case; otherwise it returns
    // an empty descriptor with an unknown manager.
    EXPECT_EQ(TBancoDados::DadosBancoPadrao(tabelas, 2, QStringLiteral("B.FDB")).Rotulo, QStringLiteral("Fiscal"));
    EXPECT_TRUE(TBancoDados::DadosBancoPadrao(tabelas, 2, QStringLiteral("b.fdb")).Rotulo.isEmpty()); // exact name
    const TDadosBanco vazio = TBancoDados::DadosBancoPadrao(tabelas, 9, QStringLiteral("A.FDB"));
    EXPECT_EQ(vazio.CodigoSistema, 0);
    EXPECT_EQ(vazio.GerenciadorBD, gbdFirebirdDesconhecido);
    EXPECT_TRUE(vazio.NomeBanco.isEmpty());
    // Limpar empties the tables after use.
    tabelas.Limpar();
}

TEST_F(BancoDados, ReReadingOneRegistryEntryMovesTheSharedServer)
{
    auto local = [](const char *host, const char *pasta) {
        TLocalDescrito l;
        l.Servidor = QString::fromUtf8(host);
        l.Porta = 3050;
        l.SistemaOperacional = soWindows;
        l.CaminhoBanco = QString::fromUtf8(pasta);
        return l;
    };
    // Two fake registry entries name the same host in different case, so both objects resolve to
    // one shared server.
    auto registroA = std::make_shared<TRegistroFalso>(QStringLiteral("SistemaA"), local("SERVIDOR", "C:\\A"));
    auto registroB = std::make_shared<TRegistroFalso>(QStringLiteral("SistemaB"), local("servidor", "C:\\B"));
    TBancosDados &compartilhados = *BancosDadosCompartilhados();
    const auto a =
        compartilhados.Adicionar(DescritorTeste(QStringLiteral("A.FDB")), registroA, QStringLiteral("x"), true);
    const auto b = compartilhados.Adicionar(DescritorTeste(QStringLiteral("B.FDB")), registroB, {}, true);
    // Both objects hold the same server, and the shared server list has a single entry.
    ASSERT_EQ(a->Servidor(), b->Servidor());
    EXPECT_EQ(a->Rotulo(), QStringLiteral("Principal")); // the label argument is not used
    EXPECT_EQ(ServidoresFirebirdCompartilhados()->Quantidade(), 1);
    EXPECT_TRUE(
        FAmbiente.Log().contains(QStringLiteral("INFORMAÇÃO;Criando Objeto Banco de Dados Registrado -> SistemaA")));

    // The system moved its data: another host, port, OS and folder, and a bigger backup.
    registroA->FLocal = local("NOVO", "/dados/a");
    registroA->FLocal.Porta = 3055;
    registroA->FLocal.SistemaOperacional = soLinux;
    registroA->FLocal.TamanhoBackup = 10; // smaller than the descriptor's: kept
    // Carregar re-reads the entry and changes the shared server in place, so b sees the new host
    // and port while its own folder stays. A backup size only replaces the descriptor's 40 when it
    // is larger.
    a->Carregar();
    EXPECT_EQ(b->Servidor()->Host(), QStringLiteral("NOVO"));
    EXPECT_EQ(b->Servidor()->Porta(), 3055);
    EXPECT_EQ(a->Caminho(), QStringLiteral("/dados/a"));
    EXPECT_EQ(b->Caminho(), QStringLiteral("C:\\B"));
    EXPECT_EQ(a->TamanhoBackup(), 40);
    EXPECT_EQ(a->Conexao().Dados().TextoConexao(), QStringLiteral("NOVO/3055:/dados/a/A.FDB"));
    // b keeps its backslash folder but is joined with '/' because the shared server is now Linux.
    EXPECT_EQ(b->Conexao().Dados().TextoConexao(), QStringLiteral("NOVO/3055:C:\\B/B.FDB"));
    registroA->FLocal.TamanhoBackup = 70;
    a->Carregar();
    // 70 is above the descriptor's 40, so it replaces it.
    EXPECT_EQ(a->TamanhoBackup(), 70);

    // Rediscovery finds the same object under its new key.
    EXPECT_EQ(compartilhados.Adicionar(DescritorTeste(QStringLiteral("A.FDB")), registroA, {}, true), a);
    // The rediscovered object was returned rather than added, so the list still holds two.
    EXPECT_EQ(compartilhados.Quantidade(), 2);

    // The same with an initialization file.
    auto arquivo = std::make_shared<TArquivoInicializacaoFalso>(FAmbiente.Raiz().Sub(QStringLiteral("sis.ini")),
                                                                local("NOVO", "D:\\C"));
    // The file's entry points at NOVO:3055 with the Windows OS from the local helper.
    arquivo->FLocal.Porta = 3055;
    // An object read from an initialization file on the same host and port reuses the shared
    // server and sets its OS back to Windows.
    const auto c = compartilhados.Adicionar(DescritorTeste(QStringLiteral("C.FDB")), arquivo, {}, true);
    EXPECT_EQ(c->Servidor(), a->Servidor());
    EXPECT_EQ(a->Servidor()->SistemaOperacional(), soWindows); // updated from the file's entry
    // Re-reading the file moves the shared server for every holder and gives c a new folder.
    arquivo->FLocal = local("OUTRO", "E:\\C");
    c->Carregar();
    EXPECT_EQ(a->Servidor()->Host(), QStringLiteral("OUTRO"));
    EXPECT_EQ(c->CaminhoArquivo(), QStringLiteral("E:\\C\\C.FDB"));
    // Objects from a file log their creation with the file's key.
    EXPECT_TRUE(FAmbiente.Log().contains(QStringLiteral("INFORMAÇÃO;Criando Objeto Banco de Dados Inicializado -> ") +
                                         arquivo->Chave()));
}

TEST_F(BancoDados, MissingRegistryKeyGivesAnEmptyRemoteHost)
{
    // An empty description stands for a registry key with no values.
    auto registro = std::make_shared<TRegistroFalso>(QStringLiteral("Ausente"), TLocalDescrito{});
    TBancoDadosRegistrado banco(DescritorTeste(), registro);
    // The server has an empty host (so remote) and port 0; the path is joined with '/', giving
    // "/DADOS.FDB" and the key ";0;;DADOS.FDB".
    EXPECT_TRUE(banco.Servidor()->Host().isEmpty());
    EXPECT_TRUE(banco.Servidor()->Remoto());
    EXPECT_EQ(banco.Servidor()->Porta(), 0);
    EXPECT_EQ(banco.CaminhoArquivo(), QStringLiteral("/DADOS.FDB"));
    EXPECT_EQ(banco.Chave(), QStringLiteral(";0;;DADOS.FDB"));
}

TEST_F(BancoDados, ServerScanLooksThroughTheShares)
{
    // Network shares are looked for under a "mnt" folder in the scratch root.
    const QString raiz = PastaCompartilhamentosRede();
    EXPECT_EQ(raiz, FAmbiente.Raiz().Path() + QStringLiteral("/mnt"));
    struct Caso
    {
        const char *unc, *local; // local relative to the shares folder; empty: refused
    };
    // Cases: a UNC path maps to shares-folder/HOST/share/..., and empty segments collapse. An
    // empty host, a ".." host, a segment holding '/', a drive path and a bare "\\" give an empty
    // result.
    for (const Caso &c : {Caso{"\\\\HOST\\FDB\\A.FBK", "/HOST/FDB/A.FBK"}, Caso{"\\\\HOST\\\\A.FBK", "/HOST/A.FBK"},
                          Caso{"\\\\HOST\\Program Files\\K Z\\FDB\\A.FBK", "/HOST/Program Files/K Z/FDB/A.FBK"},
                          Caso{"\\\\\\FDB\\A.FBK", ""}, Caso{"\\\\..\\etc\\passwd", ""},
                          Caso{"\\\\HOST\\a/b\\A.FBK", ""}, Caso{"C:\\FDB\\A.FBK", ""}, Caso{"\\\\", ""}}) {
        const QString esperado = *c.local ? raiz + QString::fromUtf8(c.local) : QString();
        EXPECT_EQ(CaminhoRedeLocal(QString::fromUtf8(c.unc)), esperado) << c.unc;
    }

    TBancoDados banco(DescritorTeste(), Servidor(QStringLiteral("SRV")), QStringLiteral("C:\\"), {});
    // With no backup file on the share, the scan returns null.
    EXPECT_EQ(banco.EscanearServidor(), nullptr);
    // Of two candidates the earlier folder wins; the share's root (the empty folder) is last.
    FAmbiente.Raiz().WriteFile(QStringLiteral("mnt/SRV/DADOS.FBK"), "x");
    // DADOS.FBK at the share's root is found, the root being the last candidate.
    ASSERT_NE(banco.EscanearServidor(), nullptr);
    EXPECT_EQ(banco.EscanearServidor()->Caminho(), raiz + QStringLiteral("/SRV"));
    FAmbiente.Raiz().WriteFile(QStringLiteral("mnt/SRV/Arquivos de Programas/Kavelin Zizavidadav/FDB/DADOS.FBK"), "x");
    // The same file in an earlier candidate folder takes priority over the root.
    EXPECT_EQ(banco.EscanearServidor()->Caminho(),
              raiz + QStringLiteral("/SRV/Arquivos de Programas/Kavelin Zizavidadav/FDB"));
    // Another database's backup file is not this one's.
    TBancoDados outro(DescritorTeste(QStringLiteral("OUTRO.FDB")), Servidor(QStringLiteral("SRV")),
                      QStringLiteral("C:\\"), {});
    // The scan looks for the database's own backup name, OUTRO.FBK, which is absent.
    EXPECT_EQ(outro.EscanearServidor(), nullptr);
    // Seven candidate folders are searched.
    EXPECT_EQ(TBancoDados::PastasEscaneamento.size(), 7);
}

namespace {

// A database whose path cannot be worked out: the failure is none of the project's.
class TBancoDadosFalho : public TBancoDados
{
public:
    using TBancoDados::TBancoDados;
    // Runs before the path is worked out, so a test can make the path getter throw anything.
    std::function<void()> Falha;
    // Overrides the virtual getter, so every call on it made inside TBancoDados meets the injected
    // failure.
    QString CaminhoArquivo() const override
    {
        if (Falha)
            Falha();
        return TBancoDados::CaminhoArquivo();
    }
};

} // namespace

TEST_F(BancoDados, ShutdownAndStartNeverRaiseWhateverFails)
{
    // One standard exception with a message and one thrown int, which is no exception class at
    // all.
    const std::function<void()> falhas[] = {
        [] { throw std::runtime_error("falha da biblioteca"); },
        [] { throw 42; },
    };
    for (const auto &falha : falhas) {
        TBancoDadosFalho banco(DescritorTeste(), Servidor(QStringLiteral("127.0.0.1"), soLinux), QStringLiteral("/srv"),
                               {});
        banco.Falha = falha;
        EXPECT_NO_THROW(banco.Encerrar());
        EXPECT_NO_THROW(banco.Iniciar());
    }
    EXPECT_TRUE(FAmbiente.TextoLog().contains(QStringLiteral("ERRO;"))) << FAmbiente.TextoLog().toStdString();
    EXPECT_TRUE(FAmbiente.TextoLog().contains(QStringLiteral("falha da biblioteca")));
}
