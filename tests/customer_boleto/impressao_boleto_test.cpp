// The bill printing window against the stand-in site's customer portal: the bill shown and
// printed to a PDF, and each way the sign-in can fail, with the message the office sees.
#include "../shell/ui/janela_teste.h"

#include "app/ui/tdm_aplicacao.h"
#include "customer/cliente.h"
#include "customer/portal_boleto.h"
#include "customer/ui/frm_impressao_boleto.h"
#include "customer/usuarios.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/paths.h"
#include "foundation/settings/configuracoes.h"
#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"
#include "shell/ui/registro_acoes.h"
#include "support/arquivos_teste.h"
#include "support/servidor_site.h"
#include "support/temp_root.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

const QByteArray kPagina = "<html><body><p>Pagador: Escrit\xc3\xb3rio Teste Ltda</p>"
                           "<img src=\"/logo.png\"><img src=\"file:///etc/hostname\"></body></html>";

QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Caixa {
    QString texto;
    ui_hooks::Icone icone;
};

class ImpressaoBoleto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FSite.Ativo());
        // The demo's portal (office 2718 and its bill), plus an office without a bill and
        // one whose page names a picture.
        const QString demo = QStringLiteral(KV_SCRIPTS_DIR "/../demo/site/");
        QJsonObject servico = QJsonDocument::fromJson(Ler(demo + QStringLiteral("servico.json"))).object();
        QJsonObject portal = servico.value(QStringLiteral("portal")).toObject();
        ASSERT_TRUE(portal.contains(QStringLiteral("2718")));
        portal.insert(QStringLiteral("3141"), QJsonObject{{"senha", "sem-boleto"}});
        portal.insert(QStringLiteral("5000"), QJsonObject{{"senha", "s3nh@ certa&"}, {"boleto", "boleto_5000.html"}});
        servico.insert(QStringLiteral("portal"), portal);
        FSite.DefinirServico(servico);
        QDir().mkpath(FSite.Pasta() + QStringLiteral("/boletos"));
        EscreverArquivo(FSite.Pasta() + QStringLiteral("/boletos/2718.html"), Ler(demo + QStringLiteral("boletos/2718.html")));
        EscreverArquivo(FSite.Pasta() + QStringLiteral("/boleto_5000.html"), kPagina);
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            FCaixas.push_back({texto, icone});
            return ui_hooks::RespostaOk;
        });
        janela_teste::PrepararAparencia();
    }
    void TearDown() override { ui_hooks::DefinirCaixaMensagem({}); }

    TAcessoPortalBoleto Acesso(int32_t Codigo, const QString &Senha) const
    {
        return {FSite.Endereco(QStringLiteral("/portal/boleto")), Codigo, Senha};
    }

    TServidorSite FSite;
    std::shared_ptr<TClienteHTTP> FHttp = std::make_shared<TClienteHTTP>();
    std::vector<Caixa> FCaixas;
};

QString TextoDoPdf(const QString &Pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), Pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

TEST_F(ImpressaoBoleto, SignsInShowsTheBillAndPrintsIt)
{
    TfrmImpressaoBoleto janela(nullptr, Acesso(2718, QStringLiteral("portal-demo-2718")), FHttp);
    ASSERT_TRUE(janela.Carregar());
    EXPECT_TRUE(FCaixas.empty());
    EXPECT_TRUE(janela.BotaoImprimir()->isEnabled());
    EXPECT_TRUE(janela.Visualizador()->toPlainText().contains(QStringLiteral("Demonstração Contabilidade Ltda")));
    // The password went in the body only: the request line names the page and nothing else.
    EXPECT_EQ(FSite.Requisicoes(), QStringList{QStringLiteral("POST /portal/boleto")});

    ASSERT_TRUE(janela_teste::Exibir(&janela));
    janela_teste::Capturar(&janela, QStringLiteral("impressao_boleto"));

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    janela.Imprimir(impressora);
    const QString texto = TextoDoPdf(pdf);
    for (const char *trecho : {"Demonstração Contabilidade Ltda", "R$ 489,00", "10/01/2027",
                               "99999.27182 81828.100015 12345.678901 1 99990000048900"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(trecho))) << trecho << "\n" << texto.toStdString();
}

TEST_F(ImpressaoBoleto, ThePageFetchesNothingItNames)
{
    TfrmImpressaoBoleto janela(nullptr, Acesso(5000, QStringLiteral("s3nh@ certa&")), FHttp);
    ASSERT_TRUE(janela.Carregar());
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    EXPECT_TRUE(janela.Visualizador()->toPlainText().contains(QStringLiteral("Escritório Teste Ltda")));
    EXPECT_EQ(FSite.Requisicoes(), QStringList{QStringLiteral("POST /portal/boleto")});
    const QVariant local = janela.Visualizador()->document()->resource(QTextDocument::ImageResource,
                                                                       QUrl(QStringLiteral("file:///etc/hostname")));
    EXPECT_TRUE(local.toByteArray().isEmpty()) << "a local file the page names was read";
}

TEST_F(ImpressaoBoleto, EachFailureShowsItsMessageAndNoBill)
{
    QString parado;
    {
        TServidorSite outro;
        parado = outro.Endereco(QStringLiteral("/portal/boleto"));
    }
    struct Caso {
        const char *nome;
        TAcessoPortalBoleto acesso;
        QJsonObject cenario;
        QString mensagem;
        ui_hooks::Icone icone;
        bool pedido; // whether the portal was asked at all
    };
    const Caso casos[] = {
        {"senha errada", Acesso(2718, QStringLiteral("errada")), {},
         QStringLiteral("O portal do cliente recusou o acesso: código do cliente ou senha inválidos."),
         ui_hooks::Icone::Alerta, true},
        {"cliente desconhecido", Acesso(999, QStringLiteral("portal-demo-2718")), {},
         QStringLiteral("recusou o acesso"), ui_hooks::Icone::Alerta, true},
        {"sem boleto", Acesso(3141, QStringLiteral("sem-boleto")), {},
         QStringLiteral("Não há boleto disponível para impressão no momento."), ui_hooks::Icone::Informacao, true},
        {"pagina vazia", Acesso(5000, QStringLiteral("s3nh@ certa&")), {{"empty", true}},
         QStringLiteral("Não há boleto disponível"), ui_hooks::Icone::Informacao, true},
        {"erro do servidor", Acesso(5000, QStringLiteral("s3nh@ certa&")), {{"status", 503}},
         QStringLiteral("O portal do cliente está fora do ar (resposta 503)."), ui_hooks::Icone::Alerta, true},
        {"redirecionamento", Acesso(5000, QStringLiteral("s3nh@ certa&")), {{"redirect", "{base}/outro"}},
         QStringLiteral("respondeu de forma inesperada (resposta 302)"), ui_hooks::Icone::Alerta, true},
        {"conexao cortada", Acesso(5000, QStringLiteral("s3nh@ certa&")), {{"drop", true}},
         QStringLiteral("Não foi possível acessar o portal do cliente."), ui_hooks::Icone::Alerta, true},
        {"servidor parado", {parado, 2718, QStringLiteral("s3nh@ certa&")}, {},
         QStringLiteral("Não foi possível acessar o portal do cliente."), ui_hooks::Icone::Alerta, false},
        {"sem senha", Acesso(2718, QString()), {},
         QStringLiteral("A senha do portal do cliente não está configurada."), ui_hooks::Icone::Alerta, false},
        {"sem endereco", {QString(), 2718, QStringLiteral("s3nh@ certa&")}, {},
         QStringLiteral("O endereço do portal do cliente não está configurado."), ui_hooks::Icone::Alerta, false},
        {"http fora desta maquina", {QStringLiteral("http://portal.invalid/boleto"), 2718, QStringLiteral("x")}, {},
         QStringLiteral("não é seguro (https); a senha não foi enviada."), ui_hooks::Icone::Alerta, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FCaixas.clear();
        FSite.LimparRequisicoes();
        FSite.LimparCenarios();
        if (!c.cenario.isEmpty())
            FSite.DefinirCenario(QStringLiteral("/portal/boleto"), c.cenario);
        TfrmImpressaoBoleto janela(nullptr, c.acesso, FHttp);
        EXPECT_EQ(janela.exec(), QDialog::Rejected);
        ASSERT_EQ(FCaixas.size(), 1u);
        EXPECT_TRUE(FCaixas[0].texto.startsWith(QStringLiteral("\"Prezado Cliente\"\r\r")));
        EXPECT_TRUE(FCaixas[0].texto.contains(c.mensagem)) << FCaixas[0].texto.toStdString();
        EXPECT_EQ(FCaixas[0].icone, c.icone);
        EXPECT_FALSE(janela.isVisible());
        EXPECT_TRUE(janela.Visualizador()->toPlainText().isEmpty());
        EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
        EXPECT_EQ(FSite.Requisicoes().size(), c.pedido ? 1 : 0);
    }
}

TEST_F(ImpressaoBoleto, CancelOnTheProgressWindowStopsTheSignInSilently)
{
    FSite.DefinirCenario(QStringLiteral("/portal/boleto"), {{"delay", 30}});
    TfrmImpressaoBoleto janela(nullptr, Acesso(2718, QStringLiteral("portal-demo-2718")), FHttp);
    QTimer cancelar;
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        if (TfrmProgresso *progresso = TfrmProgresso::Aberta()) {
            progresso->BotaoCancelar()->click();
            cancelar.stop();
        }
    });
    cancelar.start(200);
    QElapsedTimer relogio;
    relogio.start();
    EXPECT_FALSE(janela.Carregar());
    EXPECT_LT(relogio.elapsed(), 25000) << "the sign-in was waited for to its end";
    EXPECT_TRUE(FCaixas.empty());
    EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
}

// The access comes from kvtrivenor.ini and the customer record; the log tells what happened
// and never the password.
TEST_F(ImpressaoBoleto, AccessFromTheSettingsAndALogWithoutThePassword)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString log = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    EscreverArquivo(log, "");
    CriarArquivoLog();
    Configuracoes().Gravar("Boleto", "Portal", FSite.Endereco(QStringLiteral("/portal/boleto")));
    Configuracoes().Gravar("Boleto", "Senha", "errada-secreta");
    auto cliente = std::make_shared<TCliente>();
    cliente->SetCodigo(2718);
    DefinirCliente(cliente);

    const TAcessoPortalBoleto acesso = AcessoPortalBoletoDaExecucao();
    EXPECT_EQ(acesso.Endereco, FSite.Endereco(QStringLiteral("/portal/boleto")));
    EXPECT_EQ(acesso.Senha, QStringLiteral("errada-secreta"));
    EXPECT_EQ(acesso.CodigoCliente, 2718);

    TfrmImpressaoBoleto janela(nullptr, acesso, FHttp);
    EXPECT_FALSE(janela.Carregar());
    const QString texto = LerLog(log);
    LiberarArquivoLog();
    EXPECT_TRUE(texto.contains(QStringLiteral("Boleto do cliente 2718 no portal"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("acesso recusado (401)"))) << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("errada-secreta")));
}

// The main action: refused to a user without the bill right, otherwise the window opens on
// the bill of the office that the settings and the customer record name.
TEST_F(ImpressaoBoleto, TheActionOpensTheWindowOnlyForAUserWithTheBillRight)
{
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    Configuracoes().Gravar("Boleto", "Portal", FSite.Endereco(QStringLiteral("/portal/boleto")));
    Configuracoes().Gravar("Boleto", "Senha", "portal-demo-2718");
    auto cliente = std::make_shared<TCliente>();
    cliente->SetCodigo(2718);
    DefinirCliente(cliente);
    auto usuarios = std::make_shared<TUsuarios>(raiz.Sub(QStringLiteral("usuarios.kvi")), false);
    const QTime inicio(0, 0), fim(23, 59, 59);
    usuarios->Adicionar("FISCAL", "x", false, QDate(9999, 12, 31), inicio, fim, nullptr, false, true);
    usuarios->Adicionar("PESSOAL", "y", false, QDate(9999, 12, 31), inicio, fim, nullptr, true, true);
    TdmAplicacao dm;
    TRegistroAcoes &registro = *dm.aclPrincipal();

    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("FISCAL")));
    registro.Executar(QStringLiteral("actPrincipalImprimirBoleto"));
    ASSERT_EQ(FCaixas.size(), 1u);
    EXPECT_EQ(FCaixas[0].texto, QStringLiteral("Você não tem permissão para utilizar esta função!"));
    EXPECT_TRUE(FSite.Requisicoes().isEmpty());

    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("PESSOAL")));
    QString mostrado;
    QTimer fechar;
    QDeadlineTimer prazo(60000);
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        auto *janela = qobject_cast<TfrmImpressaoBoleto *>(QApplication::activeModalWidget());
        if (janela) {
            mostrado = janela->Visualizador()->toPlainText();
            janela->reject();
        }
        if (janela || prazo.hasExpired())
            fechar.stop();
    });
    fechar.start(50);
    registro.Executar(QStringLiteral("actPrincipalImprimirBoleto"));
    EXPECT_EQ(FCaixas.size(), 1u);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Demonstração Contabilidade Ltda"))) << mostrado.toStdString();
}

} // namespace
