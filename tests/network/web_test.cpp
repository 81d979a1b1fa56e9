// Web queries and downloads against the stand-in site, and the addresses opened for the user.
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "network/http/erros_rede.h"
#include "network/rede.h"
#include "network/web/arquivo_download.h"
#include "network/web/consulta_trivenor_php.h"
#include "network/web/url.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QDir>
#include <QElapsedTimer>
#include <QThread>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <gtest/gtest.h>

namespace {

TEST(URL, Normalizacao)
{
    const std::pair<const char *, const char *> casos[] = {
        {"WWW.exemplo.com.br/a", "http://WWW.exemplo.com.br/a"},
        {"ww2.exemplo.com", "http://ww2.exemplo.com"},
        {"https://exemplo.com/a b", "https://exemplo.com/a%20b"},
        {"http://exemplo.com/ação?x=1&y=2", "http://exemplo.com/a%C3%A7%C3%A3o?x=1&y=2"},
        {"/home/ajuda.html", "file:///home/ajuda.html"},
        {"C:/ajuda.html", "file://C:/ajuda.html"},
        {"http://exemplo.com/a%20b", "http://exemplo.com/a%20b"},
    };
    for (const auto &[entrada, esperado] : casos)
        EXPECT_EQ(TURL::Normalizar(QString::fromUtf8(entrada)), QString::fromUtf8(esperado)) << entrada;
    EXPECT_FALSE(TURL::EnderecoPermitido(TURL::Normalizar(QStringLiteral("javascript:alert(1)"))));
}

TEST(URL, LimitesDaJanelaDoNavegador)
{
    EXPECT_EQ(TURL::ArgumentosEdge(QStringLiteral("http://a"), 600, 700, 20, 20).value(1),
              QStringLiteral("--ash-host-window-bounds=20+20-600x700"));
    EXPECT_EQ(TURL::ArgumentosEdge(QStringLiteral("http://a"), 0, 0, 1, 2).value(1),
              QStringLiteral("--ash-host-window-bounds=1+2-0x0"));
    EXPECT_EQ(TURL::ArgumentosEdge(QStringLiteral("http://a"), -5, 1, 1, 2).value(1),
              QStringLiteral("--ash-host-window-bounds=1+2"));
}

TEST(URL, SemInternetExplorerAbreONavegadorPadraoEDizQueNao)
{
    QTemporaryDir pasta;
    const QString registro = pasta.filePath(QStringLiteral("aberto.txt"));
    const QString abridor = pasta.filePath(QStringLiteral("abrir.sh"));
    QFile f(abridor);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\necho \"$1\" >> %1\n").arg(registro).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("KVTRIVENOR_OPENER", abridor.toUtf8());
    EXPECT_FALSE(TURL(QStringLiteral("www.exemplo.com")).AbrirNoInternetExplorer());
    EXPECT_FALSE(TURL(QStringLiteral("javascript:alert(1)")).AbrirNoNavegadorPadrao());
    EXPECT_FALSE(TInternetExplorer().SetModo(mdIE11));
    qunsetenv("KVTRIVENOR_OPENER");
    // The handler runs on its own: wait for it, with a deadline.
    QFile lido(registro);
    for (QElapsedTimer relogio; relogio.isValid() ? relogio.elapsed() < 10000 : (relogio.start(), true);) {
        if (lido.size() > 0)
            break;
        QThread::msleep(20);
    }
    ASSERT_TRUE(lido.open(QIODevice::ReadOnly));
    EXPECT_EQ(lido.readAll().trimmed(), QByteArray("http://www.exemplo.com"));
}

TEST(ConsultaPagina, CadaValorCodificadoUmaVez)
{
    TConsultaPagina consulta(QStringLiteral("http://s/clientekviweb/trivenor130.php"));
    consulta.Campo(QStringLiteral("operacao")) = QStringLiteral("LinkChat");
    consulta.Campo(QStringLiteral("parametro")) = QStringLiteral("2718");
    consulta.Campo(QStringLiteral("vazio"));
    EXPECT_EQ(consulta.EnderecoConsulta(),
              QStringLiteral("http://s/clientekviweb/trivenor130.php?operacao=LinkChat&parametro=2718"));
    consulta.Campo(QStringLiteral("PARAMETRO")) = QStringLiteral("São & Cia 50%");
    EXPECT_EQ(consulta.EnderecoConsulta(), QStringLiteral("http://s/clientekviweb/trivenor130.php?operacao=LinkChat"
                                                          "&parametro=S%C3%A3o%20%26%20Cia%2050%25"));
    consulta.Limpar();
    EXPECT_EQ(consulta.EnderecoConsulta(), consulta.Endereco());
}

TEST(ConsultaTrivenorPHP, SepararSistemas)
{
    EXPECT_EQ(TConsultaTrivenorPHP::SepararSistemas(QStringLiteral("12;22")), QStringList({"12", "22"}));
    EXPECT_EQ(TConsultaTrivenorPHP::SepararSistemas(QStringLiteral("1 2;\"3 4\";")), QStringList({"1", "2", "3 4"}));
    EXPECT_TRUE(TConsultaTrivenorPHP::SepararSistemas(QString()).isEmpty());
}

class Web : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        ASSERT_TRUE(FSite.Ativo());
        Configuracoes().Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        IniciarRede();
        QJsonObject cliente{{"sistemas", "12;22"},
                            {"dados", QJsonArray{"2718", "0", "Escritório Demo", "Demo Contábil Ltda", "Rua A\nBloco 2"}},
                            {"chat", "{base}/chat.html"}};
        FSite.DefinirServico({{"clientes", QJsonObject{{"2718", cliente}}},
                              {"versao_kvteamviewer", "15.2"},
                              {"downloads", QJsonObject{{"Suporte & Cia", "{base}/instaladores/suporte.exe"}}}});
    }
    QString UltimaConsulta() const { return FSite.Requisicoes().value(FSite.Requisicoes().size() - 1); }
    TempRoot FRaiz;
    TServidorSite FSite;
};

TEST_F(Web, AsCincoOperacoes)
{
    TConsultaTrivenorPHP ws(2718);
    EXPECT_EQ(ws.Sistemas(), QStringList({"12", "22"}));
    EXPECT_EQ(UltimaConsulta(), QStringLiteral("GET /clientekviweb/trivenor130.php?operacao=SistemaCliente&parametro=2718"));
    const QStringList dados = ws.DadosCliente(0);
    EXPECT_EQ(UltimaConsulta(), QStringLiteral("GET /clientekviweb/trivenor130.php?operacao=DadosCliente&parametro=2718"));
    ASSERT_EQ(dados.size(), 5);
    EXPECT_EQ(dados[2], QStringLiteral("Escritório Demo"));
    EXPECT_EQ(dados[4], QStringLiteral("Rua A\nBloco 2")) << "split on ESC only";
    ws.DadosCliente(3);
    EXPECT_TRUE(UltimaConsulta().endsWith(QStringLiteral("&parametro2=3")));
    EXPECT_EQ(ws.VersaoKVTeamViewer(), QStringLiteral("15.2"));
    EXPECT_EQ(ws.EnderecoDownload(QStringLiteral("Suporte & Cia")), FSite.Endereco(QStringLiteral("/instaladores/suporte.exe")));
    EXPECT_EQ(ws.LinkAtendimentoOnline(), FSite.Endereco(QStringLiteral("/chat.html")));

    // The address is read at each query: a reloaded configuration counts at once.
    Configuracoes().Gravar("Rede", "EnderecoConsulta", FSite.Endereco(QStringLiteral("/outro.php")));
    Rede()->CarregarEnderecosPadrao();
    EXPECT_THROW(ws.Sistemas(), EFalhaHTTP);
    EXPECT_TRUE(UltimaConsulta().startsWith(QStringLiteral("GET /outro.php?")));
}

TEST_F(Web, DownloadPorEndereco)
{
    FSite.Publicar(QStringLiteral("/instaladores/suporte.exe"), "MZ instalador");
    QTemporaryDir pasta;
    TArquivoDownload download(FSite.Endereco(QStringLiteral("/instaladores/suporte.exe")));
    EXPECT_EQ(download.NomeArquivo(), QStringLiteral("suporte.exe"));
    download.Baixar(pasta.filePath(QStringLiteral("nova")));
    QFile baixado(pasta.filePath(QStringLiteral("nova/suporte.exe")));
    ASSERT_TRUE(baixado.open(QIODevice::ReadOnly));
    EXPECT_EQ(baixado.readAll(), QByteArray("MZ instalador"));

    EXPECT_EQ(TArquivoDownload(QStringLiteral("https://x/a/")).NomeArquivo(), QString());
    EXPECT_EQ(TArquivoDownload(QStringLiteral("https://x/a")).EnderecoCompleto(), QStringLiteral("https://x/a"));
    EXPECT_EQ(TArquivoDownload(QStringLiteral("x.com/a")).EnderecoCompleto(), QStringLiteral("http://x.com/a"));
    EXPECT_THROW(TArquivoDownload(QStringLiteral("file:///etc/passwd")).Baixar(pasta.path()), EEnderecoRecusado);

    // An empty reply leaves no file behind.
    FSite.DefinirCenario(QStringLiteral("/vazio.kvi"), {{"empty", true}});
    EXPECT_THROW(TArquivoDownload(FSite.Endereco(QStringLiteral("/vazio.kvi"))).Baixar(pasta.path()), EFalhaRede);
    EXPECT_FALSE(QFile::exists(pasta.filePath(QStringLiteral("vazio.kvi"))));
}

// A download's name (from its address or given) stays inside its folder and never lands
// on one of the hub's own files; the refusal comes before any request.
TEST_F(Web, NomeDoDownloadFicaNaPastaEForaDosArquivosProtegidos)
{
    const QString dados = DiretorioDadosAplicacao()->Caminho();
    FSite.Publicar(QStringLiteral("/d/usuarios.kvi"), "de fora");
    FSite.Publicar(QStringLiteral("/d/temas.kvi"), "tema");
    FSite.LimparRequisicoes();
    struct Caso
    {
        const char *caminho;
        const char *nome;
    };
    for (const Caso &caso : {Caso{"/d/usuarios.kvi", ""}, Caso{"/d/temas.kvi", "USUARIOS.KVI"},
                             Caso{"/d/temas.kvi", "credenciais_nuvem.chave"}, Caso{"/d/temas.kvi", "../fora.kvi"},
                             Caso{"/d/temas.kvi", "..\\fora.kvi"}, Caso{"/d/", ""}}) {
        SCOPED_TRACE(std::string(caso.caminho) + " " + caso.nome);
        EXPECT_THROW(TArquivoDownload(FSite.Endereco(QString::fromLatin1(caso.caminho))).Baixar(dados, QString::fromLatin1(caso.nome)),
                     EEnderecoRecusado);
    }
    EXPECT_TRUE(FSite.Requisicoes().isEmpty()) << FSite.Requisicoes().join(u' ').toStdString();
    EXPECT_FALSE(QFile::exists(caminhos::Juntar(dados, QStringLiteral("usuarios.kvi"))));
    EXPECT_FALSE(QFile::exists(caminhos::Juntar(caminhos::Diretorio(dados), QStringLiteral("fora.kvi"))));

    TArquivoDownload(FSite.Endereco(QStringLiteral("/d/temas.kvi"))).Baixar(dados);
    EXPECT_TRUE(QFile::exists(caminhos::Juntar(dados, QStringLiteral("temas.kvi"))));
}

// The web service decides what is downloaded: plain http only to this machine.
TEST_F(Web, ServicoWebSemHttpsEhRecusado)
{
    TConsultaTrivenorPHP ws(2718);
    Configuracoes().Gravar("Rede", "EnderecoConsulta", QStringLiteral("http://127.exemplo.invalid/clientekviweb/trivenor130.php"));
    Rede()->CarregarEnderecosPadrao();
    FSite.LimparRequisicoes();
    try {
        ws.EnderecoDownload(QStringLiteral("Suporte & Cia"));
        FAIL() << "aceito";
    } catch (const EEnderecoRecusado &e) {
        EXPECT_TRUE(e.Message().startsWith(QStringLiteral("\"Prezado Cliente\"\r\rO endereço do serviço web não usa conexão segura")))
            << e.Message().toStdString();
    }
    EXPECT_TRUE(FSite.Requisicoes().isEmpty());
}

} // namespace
