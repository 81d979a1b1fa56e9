// The network configuration: rede.kvi read into the process-wide state, the entry filter
// through the IP lookup page of the stand-in site, the built-in values of kvtrivenor.ini,
// and damaged documents that never empty the configuration.
#include "foundation/documents/arquivo_xml.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "network/leitor_rede.h"
#include "network/rede.h"
#include "support/arquivos_teste.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QJsonObject>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

QDomDocument Documento(const QString &xml)
{
    QDomDocument d;
    EXPECT_TRUE(d.setContent(xml));
    return d;
}

TEST(LeitorRede, ValoresEFiltroComoODocumentoDiz)
{
    const QString xml = QStringLiteral(
        "<rede><ip_rede_kavelin>200.1.2.3</ip_rede_kavelin><consulta>http://s/p.php</consulta>"
        "<atendimento_online><tamanho><topo>5</topo><largura>x</largura></tamanho>"
        "<janelas><janela><classe>C</classe><titulo>T</titulo></janela><janela><classe>SemTitulo</classe></janela>"
        "<outra><classe>O</classe><titulo>O</titulo></outra></janelas></atendimento_online>"
        "<smtp><servidor><nome>interno</nome><uso>interno</uso></servidor>"
        "<servidor><nome>ambos</nome><autenticar>SIM</autenticar><porta>x</porta>"
        "<tls><habilitar>yes</habilitar><versao>1.3</versao></tls><uso>Ambos</uso></servidor></smtp>"
        "<ftp><servidor><nome>ext</nome><tls><habilitar>sim</habilitar><versao>1.2</versao></tls><uso>externo</uso></servidor>"
        "<servidor><nome>sem uso</nome></servidor></ftp></rede>");
    TConfiguracaoRede atual;
    atual.PosicionamentoAtendimentoOnline = {20, 20, 600, 700};
    atual.EMailsSuporte.append({QStringLiteral("a@b"), {}, {}, ueAmbos});
    int perguntas = 0;
    QString ipPerguntado;
    const TConfiguracaoRede c = LerConfiguracaoRede(Documento(xml), atual, [&](const QString &ip) {
        ++perguntas;
        ipPerguntado = ip;
        return false; // outside the software house
    });
    EXPECT_EQ(ipPerguntado, QStringLiteral("200.1.2.3")) << "the document's address is read first";
    EXPECT_EQ(perguntas, 1) << "one lookup per load";
    EXPECT_EQ(c.EnderecoConsulta, QStringLiteral("http://s/p.php"));
    EXPECT_EQ(c.PosicionamentoAtendimentoOnline.Topo, 5);
    EXPECT_EQ(c.PosicionamentoAtendimentoOnline.Largura, 600) << "an unconvertible width keeps the old one";
    ASSERT_EQ(c.JanelasAtendimentoOnline.size(), 1);
    ASSERT_EQ(c.ServidoresSMTP.size(), 1);
    const TDadosServidorSMTP &s = c.ServidoresSMTP.first();
    EXPECT_EQ(s.Nome, QStringLiteral("ambos"));
    EXPECT_TRUE(s.Autenticar);
    EXPECT_EQ(s.Porta, 0);
    EXPECT_FALSE(s.UsarTLS);
    EXPECT_EQ(s.VersaoTLS, TVersaoTLS::TLS10);
    ASSERT_EQ(c.ServidoresFTP.size(), 1);
    EXPECT_EQ(c.ServidoresFTP.first().VersaoTLS, TVersaoTLS::TLS12);
    EXPECT_TRUE(c.EMailsSuporte.isEmpty()) << "no built-in contacts are added to a document without emails";
}

TEST(LeitorRede, SemRaizEhDocumentoInvalido)
{
    EXPECT_THROW(LerConfiguracaoRede(Documento(QStringLiteral("<outra/>")), {}, {}), EDocumentoRedeInvalido);
}

class Rede : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ConfigurarPastasAplicacao();
        ASSERT_TRUE(FSite.Ativo());
        TConfiguracoes ini = Configuracoes();
        ini.Gravar("Rede", "EnderecoConsulta", FSite.EnderecoServico());
        ini.Gravar("Rede", "EnderecoConsultaIP", FSite.Endereco(QStringLiteral("/ip")));
        ini.Gravar("Rede", "IPRedeInterna", "127.0.0.1");
        ini.Gravar("Rede", "Site", "http://site.exemplo/");
        ini.Gravar("RedeSMTP", "Senha", "segredo-smtp");
        ini.Gravar("RedeFTPInterno", "Nome", "FTP interno");
        ini.Gravar("RedeFTPExterno", "Nome", "FTP externo");
        ini.Gravar("RedeEMails", "Contato1", "suporte@exemplo|Ana|Suporte Técnico");
        ini.Gravar("RedeEMails", "Contato2", "fiscal@exemplo|Bia|Contabilidade/Escrita Fiscal");
    }
    static QString CaminhoRede() { return caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), TRede::NomeArquivo()); }
    static void GravarRede(const QString &xml)
    {
        TArquivoXML arquivo(CaminhoRede());
        ASSERT_TRUE(arquivo.Documento().setContent(xml));
        arquivo.Salvar();
    }
    TempRoot FRaiz;
    TServidorSite FSite;
};

TEST_F(Rede, ValoresEmbutidosSemArquivoEFiltroPelaConsultaDeIP)
{
    auto rede = IniciarRede();
    auto c = rede->Configuracao();
    EXPECT_EQ(c->EnderecoConsulta, FSite.EnderecoServico());
    EXPECT_EQ(c->DadosInfo.KavelinComBr, QStringLiteral("http://site.exemplo/"));
    ASSERT_EQ(c->ServidoresFTP.size(), 1);
    EXPECT_EQ(c->ServidoresFTP.first().Nome, QStringLiteral("FTP interno")) << "the lookup says 127.0.0.1: inside";
    ASSERT_EQ(c->EMailsSuporte.size(), 2);
    EXPECT_EQ(c->EMailsSuporte[1].Setor, QStringLiteral("Contabilidade/Escrita Fiscal"));
    EXPECT_EQ(c->ServidoresSMTP.first().Senha, QStringLiteral("segredo-smtp"));
    EXPECT_EQ(ConfiguracaoRede(), c) << "registered as the run's network state";
}

TEST_F(Rede, ConsultaDeIPComOutrosDigitosLentaOuForaDoAr)
{
    TRede rede;
    // Other digits on the page (a year) do not spoil the address.
    FSite.DefinirCenario(QStringLiteral("/ip"),
                         {{"body", "<html><title>IP 2026</title><body>Seu IP: 127.0.0.1 (visita 42)</body></html>"}});
    EXPECT_EQ(rede.ConsultarIPPublico(FSite.Endereco(QStringLiteral("/ip"))), QStringLiteral("127.0.0.1"));
    // A lookup that hangs is cut after a few seconds and counts as no address.
    FSite.DefinirCenario(QStringLiteral("/ip"), {{"delay", 30}});
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_TRUE(rede.ConsultarIPPublico(FSite.Endereco(QStringLiteral("/ip"))).isEmpty());
    EXPECT_LT(relogio.elapsed(), 20000);
    FSite.DefinirCenario(QStringLiteral("/ip"), {{"status", 500}});
    EXPECT_TRUE(rede.ConsultarIPPublico(FSite.Endereco(QStringLiteral("/ip"))).isEmpty());
}

TEST_F(Rede, ArquivoDanificadoNuncaEsvaziaAConfiguracao)
{
    // At start-up: the built-in values, and the bad file kept beside.
    EscreverArquivo(CaminhoRede(), "isto não é um contêiner");
    auto rede = IniciarRede();
    EXPECT_EQ(rede->Configuracao()->EMailsSuporte.size(), 2);
    EXPECT_TRUE(QFileInfo::exists(CaminhoRede() + QStringLiteral(".danificado")));
    IniciarRede();
    EXPECT_FALSE(QFileInfo::exists(CaminhoRede() + QStringLiteral(".danificado.2"))) << "the same damage is kept once";

    // Later: a good file loads, then a document without its root leaves it in place.
    GravarRede(QStringLiteral("<rede><emails><email><endereco>x@y</endereco><uso>ambos</uso></email></emails></rede>"));
    EXPECT_TRUE(rede->CarregarEnderecosRede());
    ASSERT_EQ(rede->Configuracao()->EMailsSuporte.size(), 1);
    GravarRede(QStringLiteral("<semraiz/>"));
    EXPECT_THROW(rede->AtualizarEnderecosRede(), Exception);
    EXPECT_EQ(rede->Configuracao()->EMailsSuporte.size(), 1);
    EXPECT_EQ(rede->Configuracao()->EMailsSuporte.first().Endereco, QStringLiteral("x@y"));
}

// rede.kvi present at start-up: the lookup page (a built-in value) is asked once per load,
// not once per entry, and decides which half of the entries is kept.
TEST_F(Rede, DezMilContatosCarregamSemConsultaPorEntrada)
{
    struct Caso {
        const char *ip;       // the document's address of the inside network
        const char *primeiro; // the first contact kept
        TUsoEndereco uso;     // the half kept
    };
    for (const Caso &caso : {Caso{"127.0.0.1", "c1@x", ueInterno}, Caso{"10.9.9.9", "c0@x", ueExterno}}) {
        SCOPED_TRACE(caso.ip);
        QString xml = QStringLiteral("<rede><ip_rede_kavelin>%1</ip_rede_kavelin><emails>").arg(QLatin1String(caso.ip));
        for (int i = 0; i < 10000; ++i)
            xml += QStringLiteral("<email><endereco>c%1@x</endereco><uso>%2</uso></email>")
                       .arg(i)
                       .arg(i % 2 ? QStringLiteral("interno") : QStringLiteral("externo"));
        GravarRede(xml + QStringLiteral("</emails></rede>"));
        FSite.LimparRequisicoes();
        auto rede = IniciarRede();
        const auto c = rede->Configuracao();
        ASSERT_EQ(c->EMailsSuporte.size(), 5000);
        EXPECT_EQ(c->EMailsSuporte.first().Endereco, QLatin1String(caso.primeiro));
        EXPECT_EQ(c->EMailsSuporte.first().Uso, caso.uso);
        EXPECT_EQ(FSite.Requisicoes().filter(QRegularExpression(QStringLiteral("^GET /ip\\b"))).size(), 1)
            << FSite.Requisicoes().join(u',').toStdString();
    }
}

} // namespace
