// The bill printing window against the stand-in site's customer portal: the bill shown and
// printed to a PDF, and each way the sign-in can fail, with the message the office sees.
#include "../shell/ui/janela_teste.h"

#include "app/ui/tdm_aplicacao.h"
#include "customer/cliente.h"
#include "customer/portal_boleto.h"
#include "customer/ui/acoes_boleto.h"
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
#include <QBuffer>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPageLayout>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <QtTest/QTest>
#include <functional>
#include <gtest/gtest.h>
#include <optional>

namespace {

// The page of office 5000 names a picture of the portal and one of this machine, and links
// to another page of the portal and to another site (Fora).
QByteArray PaginaComFiguras(const QString &Local, const QString &Fora = QStringLiteral("http://127.0.0.1:9/"))
{
    // The picture "local" is a file: URL built from Local by QUrl::fromLocalFile, while "portal"
    // and "dentro" are relative and so resolve against the portal's address; only Fora is a full
    // address.
    return "<html><body><p>Pagador: Escrit\xc3\xb3rio Teste Ltda</p><img id=\"portal\" src=\"/logo.png\">"
           "<img id=\"local\" src=\"" +
           QUrl::fromLocalFile(Local).toEncoded() + "\"><a id=\"dentro\" href=\"/dentro\">2a via</a><a id=\"fora\" href=\"" +
           Fora.toUtf8() + "\">fora</a></body></html>";
}

// Gives an empty array when the file cannot be opened, so a missing demo file surfaces later as an
// empty JSON object and the ASSERT on office 2718 in SetUp fails.
QByteArray Ler(const QString &Caminho)
{
    QFile f(Caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Builds a 24 by 16 PNG in memory; the width 24 is what the test of the portal's picture expects
// from naturalWidth.
QByteArray FiguraPng()
{
    QImage figura(24, 16, QImage::Format_RGB32);
    figura.fill(Qt::darkBlue);
    QByteArray png;
    // The buffer writes straight into png and has to be opened before QImage::save can use it.
    QBuffer saida(&png);
    saida.open(QIODevice::WriteOnly);
    figura.save(&saida, "PNG");
    return png;
}

// Runs the events until Condicao holds or the deadline passed.
bool Aguardar(const std::function<bool()> &Condicao, int Milissegundos = 60000)
{
    // The deadline starts here, so the whole wait, not each pass, is bounded by Milissegundos (60
    // s by default).
    QDeadlineTimer prazo(Milissegundos);
    // The condition is checked before the deadline, so one that holds on the last pass still gives
    // true.
    while (!Condicao()) {
        if (prazo.hasExpired())
            return false;
        // Each pass handles events for at most 50 ms, so the condition is rechecked at least that
        // often while network replies and engine callbacks are delivered.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    return true;
}

// The engine shows the page on its own: the print button is enabled when it has.
bool AguardarPagina(const TfrmImpressaoBoleto &Janela)
{
    // Uses the default 60 s wait; false means the page never finished within it.
    return Aguardar([&] { return Janela.BotaoImprimir()->isEnabled(); });
}

QString TextoDaPagina(QWebEngineView *Visualizador)
{
    std::optional<QString> texto;
    // toPlainText answers asynchronously; the callback fills the optional, and the wait below
    // keeps this function from returning before it does.
    Visualizador->page()->toPlainText([&](const QString &t) { texto = t; });
    Aguardar([&] { return texto.has_value(); });
    // After a timeout the result is an empty string rather than an error.
    return texto.value_or(QString());
}

QVariant Avaliar(QWebEngineView *Visualizador, const QString &Script)
{
    std::optional<QVariant> valor;
    // Same pattern as TextoDaPagina: the script's result arrives in a callback, and a timeout
    // yields an invalid QVariant, whose toInt() is 0.
    Visualizador->page()->runJavaScript(Script, [&](const QVariant &v) { valor = v; });
    Aguardar([&] { return valor.has_value(); });
    return valor.value_or(QVariant());
}

// The page printed by the engine on A4 paper with 10 mm margins, as the print dialog offers.
bool ImprimirPdf(QWebEngineView *Visualizador, const QString &Pdf)
{
    std::optional<bool> pronto;
    // Connected before printToPdf is called so the finished signal cannot be missed.
    QObject::connect(Visualizador->page(), &QWebEnginePage::pdfPrintingFinished,
                     [&](const QString &, bool sucesso) { pronto = sucesso; });
    // A4 portrait with 10 mm on each side, in millimetres.
    Visualizador->page()->printToPdf(Pdf, QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                      QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter));
    // False both when the engine never reports within the wait and when it reports failure.
    return Aguardar([&] { return pronto.has_value(); }) && *pronto;
}

// One message box the window asked for: its text and icon, recorded by the hook installed in
// SetUp.
struct Caixa {
    QString texto;
    ui_hooks::Icone icone;
};

class ImpressaoBoleto : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Without a running site every test here would fail on the network, so the fixture stops
        // at once.
        ASSERT_TRUE(FSite.Ativo());
        // The demo's portal (office 2718 and its bill), plus an office without a bill and
        // one whose page names pictures.
        const QString demo = QStringLiteral(KV_SCRIPTS_DIR "/../demo/site/");
        // servico.json holds a "portal" object keyed by office code; it is read, extended below
        // and handed back to the site.
        QJsonObject servico = QJsonDocument::fromJson(Ler(demo + QStringLiteral("servico.json"))).object();
        QJsonObject portal = servico.value(QStringLiteral("portal")).toObject();
        ASSERT_TRUE(portal.contains(QStringLiteral("2718")));
        // Office 3141 has a password but no "boleto" entry: it signs in and has no bill.
        portal.insert(QStringLiteral("3141"), QJsonObject{{"senha", "sem-boleto"}});
        // Office 5000's password holds a space, an @ and an &, characters that form encoding must
        // escape.
        portal.insert(QStringLiteral("5000"), QJsonObject{{"senha", "s3nh@ certa&"}, {"boleto", "boleto_5000.html"}});
        servico.insert(QStringLiteral("portal"), portal);
        FSite.DefinirServico(servico);
        // The demo's bill for 2718 is copied under boletos/ in the site's folder.
        QDir().mkpath(FSite.Pasta() + QStringLiteral("/boletos"));
        EscreverArquivo(FSite.Pasta() + QStringLiteral("/boletos/2718.html"), Ler(demo + QStringLiteral("boletos/2718.html")));
        const QString local = FLocal.filePath(QStringLiteral("local.png"));
        EscreverArquivo(local, FiguraPng());
        // The picture of this machine lives in FLocal, outside the site's folder, so the portal
        // can never serve it.
        EscreverArquivo(FSite.Pasta() + QStringLiteral("/boleto_5000.html"), PaginaComFiguras(local));
        FSite.Publicar(QStringLiteral("/logo.png"), FiguraPng());
        // Every message box is recorded and answered Ok, so no modal box blocks a test.
        ui_hooks::DefinirCaixaMensagem([this](const QString &texto, const QString &, ui_hooks::Icone icone,
                                              ui_hooks::Botoes) {
            FCaixas.push_back({texto, icone});
            return ui_hooks::RespostaOk;
        });
        janela_teste::PrepararAparencia();
    }
    void TearDown() override
    {
        // The hook's lambda captures this, which dies with the test, so it is cleared along with
        // the bill window installed by one test.
        ui_hooks::DefinirCaixaMensagem({});
        DefinirJanelaBoleto({});
    }

    TAcessoPortalBoleto Acesso(int32_t Codigo, const QString &Senha) const
    {
        // Every access points at the site's /portal/boleto address; only the office code and
        // password vary.
        return {FSite.Endereco(QStringLiteral("/portal/boleto")), Codigo, Senha};
    }

    TServidorSite FSite;
    QTemporaryDir FLocal;
    // One HTTP client is shared by every window a test creates.
    std::shared_ptr<TClienteHTTP> FHttp = std::make_shared<TClienteHTTP>();
    // Cleared per case in the failure test, so each case counts only its own boxes.
    std::vector<Caixa> FCaixas;
};

QString Executar(const QString &Programa, const QStringList &Argumentos)
{
    QProcess p;
    p.start(Programa, Argumentos);
    // A program that cannot start, runs past 60 s or exits non-zero gives an empty string, so the
    // callers' checks fail instead of crashing.
    if (!p.waitForFinished(60000) || p.exitCode() != 0)
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

struct Palavra {
    QString texto;
    // pdftotext gives coordinates in PDF units, that is points.
    double altura; // points
};

// The words of the PDF with the height of their boxes (pdftotext -bbox).
std::vector<Palavra> PalavrasDoPdf(const QString &Pdf)
{
    // -bbox writes XHTML with one word element per word; "-" sends it to standard output.
    const QString xhtml = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), Pdf, QStringLiteral("-")});
    // Static so the pattern is compiled once; groups 1 and 2 are yMin and yMax, group 3 the word.
    static const QRegularExpression palavra(
        QStringLiteral(R"re(<word xMin="[-\d.]+" yMin="([-\d.]+)" xMax="[-\d.]+" yMax="([-\d.]+)">([^<]*)</word>)re"));
    std::vector<Palavra> palavras;
    for (auto it = palavra.globalMatch(xhtml); it.hasNext();) {
        const auto m = it.next();
        // Height is yMax minus yMin: yMin 100.2 and yMax 112.4 give 12.2 pt.
        palavras.push_back({m.captured(3), m.captured(2).toDouble() - m.captured(1).toDouble()});
    }
    return palavras;
}

// The first page of the PDF as a picture at 150 dots per inch (pdftoppm).
QImage PaginaDoPdf(const QString &Pdf)
{
    // The picture is written beside the PDF, so it goes away with the test's temporary folder.
    const QString prefixo = QFileInfo(Pdf).absolutePath() + QStringLiteral("/pagina");
    // Only page 1 is rendered; with -singlefile pdftoppm names the file prefix.png with no page
    // number.
    Executar(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"), QStringLiteral("-png"),
                                          QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                          QStringLiteral("1"), QStringLiteral("-singlefile"), Pdf, prefixo});
    // Null when pdftoppm wrote nothing, which the tests assert against.
    return QImage(prefixo + QStringLiteral(".png"));
}

// The widths of the dark runs along one row of the picture.
std::vector<int> CorridasEscuras(const QImage &Pagina, int Linha)
{
    std::vector<int> corridas;
    int inicio = -1;
    // x runs one past the last pixel, which counts as light, so a run touching the right edge is
    // still closed and counted.
    for (int x = 0; x <= Pagina.width(); ++x) {
        // A pixel is dark when its gray value is under 128.
        const bool escuro = x < Pagina.width() && qGray(Pagina.pixel(x, Linha)) < 128;
        if (escuro && inicio < 0)
            inicio = x;
        else if (!escuro && inicio >= 0) {
            // For light, dark, dark, light the run starts at x = 1 and closes at x = 3, width 2.
            corridas.push_back(x - inicio);
            inicio = -1;
        }
    }
    return corridas;
}

// The rows that cross the demo bill's barcode: its 114 bars, 69 narrow (2 px of the page,
// 3.1 dots at 150 dpi) and 45 wide (4 px, 6.25 dots), each within a dot of its width.
int LinhasComAsBarras(const QImage &Pagina)
{
    int linhas = 0;
    for (int y = 0; y < Pagina.height(); ++y) {
        const std::vector<int> corridas = CorridasEscuras(Pagina, y);
        // Exactly 114 dark runs are required, so a row that also crosses text or a border does not
        // count.
        if (corridas.size() != 114)
            continue;
        int finas = 0, largas = 0;
        for (const int w : corridas) {
            // Narrow bars may measure 2 to 4 dots and wide ones 5 to 8; any other width leaves the
            // row short of 69 plus 45.
            if (w >= 2 && w <= 4)
                ++finas;
            else if (w >= 5 && w <= 8)
                ++largas;
        }
        // 69 plus 45 is 114, so every run in the row has to fall into one of the two ranges.
        if (finas == 69 && largas == 45)
            ++linhas;
    }
    return linhas;
}

QString PastaCapturas()
{
    // KV_SCREENSHOTS_DIR comes from the build; cleanPath below folds the "..".
    const QString pasta = QStringLiteral(KV_SCREENSHOTS_DIR "/../test/screenshots");
    QDir().mkpath(pasta);
    return QDir::cleanPath(pasta);
}

TEST_F(ImpressaoBoleto, SignsInShowsTheBillAndPrintsItAtThePageSize)
{
    // A null parent makes a top-level window.
    TfrmImpressaoBoleto janela(nullptr, Acesso(2718, QStringLiteral("portal-demo-2718")), FHttp);
    // Carregar signs in and fetches the bill; true means a bill came back.
    ASSERT_TRUE(janela.Carregar());
    EXPECT_TRUE(FCaixas.empty());
    ASSERT_TRUE(AguardarPagina(janela));
    // The page's script ran: it wrote the payment line and counted the bars.
    const QString texto = TextoDaPagina(janela.Visualizador());
    EXPECT_TRUE(texto.contains(QStringLiteral("Demonstração Contabilidade Ltda"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Pagável em qualquer banco até o vencimento (114 barras)")))
        << texto.toStdString();
    // The password went in the body only: the sign-in is the first request, and no request
    // line carries the password.
    const QStringList pedidos = FSite.Requisicoes();
    ASSERT_FALSE(pedidos.isEmpty());
    EXPECT_EQ(pedidos.first(), QStringLiteral("POST /portal/boleto"));
    // Counts request lines holding the password's prefix; the expected count is zero.
    EXPECT_EQ(pedidos.filter(QStringLiteral("portal-demo")).size(), 0) << pedidos.join(u'\n').toStdString();

    ASSERT_TRUE(janela_teste::Exibir(&janela));
    QTest::qWait(500); // the engine paints its frame after the load
    janela.grab().save(PastaCapturas() + QStringLiteral("/boleto-depois-janela.png"));

    // pagina.png from PaginaDoPdf lands here too and is removed with the folder.
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("boleto.pdf"));
    ASSERT_TRUE(ImprimirPdf(janela.Visualizador(), pdf));
    // -layout keeps the page's columns, so each fragment is searched for as it stands on the page.
    const QString impresso = Executar(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    for (const char *trecho : {"Demonstração Contabilidade Ltda", "R$ 489,00", "10/01/2027",
                               "99999.27182 81828.100015 12345.678901 1 99990000048900",
                               "Pagável em qualquer banco até o vencimento (114 barras)"})
        EXPECT_TRUE(impresso.contains(QString::fromUtf8(trecho))) << trecho << "\n" << impresso.toStdString();

    // The text keeps the page's size: the table's 14 px (10.5 pt) and the digitable line's
    // 16 px (12 pt); a box is a little taller than the letters' size, never smaller.
    double pagador = 0, linha = 0;
    for (const Palavra &p : PalavrasDoPdf(pdf)) {
        if (p.texto == QLatin1String("Pagador"))
            pagador = std::max(pagador, p.altura);
        if (p.texto == QLatin1String("99999.27182"))
            linha = std::max(linha, p.altura);
    }
    // 10.5 × 0.85 is 8.925 and 10.5 × 1.5 is 15.75; for the 12 pt line the bounds are 10.2 and 18.
    EXPECT_GE(pagador, 10.5 * 0.85);
    EXPECT_LE(pagador, 10.5 * 1.5);
    EXPECT_GE(linha, 12 * 0.85);
    EXPECT_LE(linha, 12 * 1.5);

    // The bars are drawn at their widths, over the bar's height (50 px, 78 dots).
    const QImage pagina = PaginaDoPdf(pdf);
    ASSERT_FALSE(pagina.isNull());
    pagina.save(PastaCapturas() + QStringLiteral("/boleto-depois-pdf.png"));
    // At 150 dpi the 50 px bars span about 78 rows; 60 leaves room for rows lost at their edges.
    EXPECT_GE(LinhasComAsBarras(pagina), 60);
}

// The user's road: "Imprimir", the system's print dialog, a file chosen there; the engine
// prints the page at its size while the window stays responsive.
TEST_F(ImpressaoBoleto, ThePrintDialogPrintsThePageThroughTheEngine)
{
    TfrmImpressaoBoleto janela(nullptr, Acesso(2718, QStringLiteral("portal-demo-2718")), FHttp);
    ASSERT_TRUE(janela.Carregar());
    ASSERT_TRUE(AguardarPagina(janela));
    ASSERT_TRUE(janela_teste::Exibir(&janela));
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("escolhido.pdf"));
    bool dialogo = false;
    // click() below blocks inside the dialog's own loop, so this timer finds the dialog every 50
    // ms and fills it in from there.
    QTimer escolher;
    QObject::connect(&escolher, &QTimer::timeout, [&] {
        // Ticks before the dialog opens find no modal widget and do nothing.
        auto *caixa = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
        if (!caixa)
            return;
        escolher.stop();
        dialogo = true;
        EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Imprimir Boleto"));
        // "filename" is the file field of Qt's own print dialog; the ASSERT leaves only this
        // lambda.
        auto *arquivo = caixa->findChild<QLineEdit *>(QStringLiteral("filename"));
        ASSERT_NE(arquivo, nullptr);
        arquivo->setText(pdf);
        // Accepting the dialog lets click() return with the printing started.
        caixa->accept();
    });
    escolher.start(50);
    janela.BotaoImprimir()->click();
    EXPECT_TRUE(dialogo);
    // While the engine prints, a second print is not offered.
    EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
    // The button comes back when the engine finishes the PDF.
    ASSERT_TRUE(Aguardar([&] { return janela.BotaoImprimir()->isEnabled(); }));
    EXPECT_TRUE(FCaixas.empty());
    const QImage pagina = PaginaDoPdf(pdf);
    ASSERT_FALSE(pagina.isNull()) << "nothing printed";
    EXPECT_GE(LinhasComAsBarras(pagina), 60);
    // A file is the engine's own PDF: its text is there, at the page's size.
    double linha = 0;
    for (const Palavra &p : PalavrasDoPdf(pdf))
        if (p.texto == QLatin1String("99999.27182"))
            linha = std::max(linha, p.altura);
    EXPECT_GE(linha, 12 * 0.85);
    EXPECT_LE(linha, 12 * 1.5);
}

// The page is the portal's: it shows what the portal serves beside it, never a file of this
// machine that the page names.
TEST_F(ImpressaoBoleto, ThePageReadsFromThePortalAndNeverFromThisMachine)
{
    // A second site that should get no request at all; any request there means the outside link
    // was followed.
    TServidorSite outro;
    ASSERT_TRUE(outro.Ativo());
    EscreverArquivo(FSite.Pasta() + QStringLiteral("/boleto_5000.html"),
                    PaginaComFiguras(FLocal.filePath(QStringLiteral("local.png")), outro.Endereco(QStringLiteral("/fora"))));
    FSite.Publicar(QStringLiteral("/dentro"), "<html><body>Segunda via</body></html>");
    TfrmImpressaoBoleto janela(nullptr, Acesso(5000, QStringLiteral("s3nh@ certa&")), FHttp);
    ASSERT_TRUE(janela.Carregar());
    ASSERT_TRUE(AguardarPagina(janela));
    EXPECT_TRUE(TextoDaPagina(janela.Visualizador()).contains(QStringLiteral("Escritório Teste Ltda")));
    // The script answers false until the picture is loaded, then its width; false becomes 0
    // through toInt().
    const QString largura = QStringLiteral("document.getElementById('%1').complete && "
                                           "document.getElementById('%1').naturalWidth");
    // 24 is FiguraPng's width, so the portal's picture really loaded.
    ASSERT_TRUE(Aguardar([&] { return Avaliar(janela.Visualizador(), largura.arg(QStringLiteral("portal"))).toInt() == 24; }))
        << "the portal's picture was not shown";
    EXPECT_TRUE(FSite.Requisicoes().contains(QStringLiteral("GET /logo.png")));
    // Checked after the portal's picture arrived; 0 means the file: picture never loaded.
    EXPECT_EQ(Avaliar(janela.Visualizador(), QStringLiteral("document.getElementById('local').naturalWidth")).toInt(), 0)
        << "a local file the page names was read";

    // A link to another site is not followed; one within the portal is.
    Avaliar(janela.Visualizador(), QStringLiteral("document.getElementById('fora').click(); true"));
    // Aguardar is expected to time out: three seconds pass with no request reaching the other
    // site.
    EXPECT_FALSE(Aguardar([&] { return !outro.Requisicoes().isEmpty(); }, 3000)) << outro.Requisicoes().join(u' ').toStdString();
    Avaliar(janela.Visualizador(), QStringLiteral("document.getElementById('dentro').click(); true"));
    EXPECT_TRUE(Aguardar([&] { return FSite.Requisicoes().contains(QStringLiteral("GET /dentro")); }));
}

TEST_F(ImpressaoBoleto, EachFailureShowsItsMessageAndNoBill)
{
    // The server is started and destroyed in this block, so its address points at a port that no
    // longer answers.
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
        // For "servidor parado" the attempt goes to the dead port, so the site itself sees no
        // request.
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
    // Each case gets a clean request list, no scenario except its own, and a new window.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        FCaixas.clear();
        FSite.LimparRequisicoes();
        FSite.LimparCenarios();
        // The scenario keys (empty, status, redirect, drop) change only this address's answer.
        if (!c.cenario.isEmpty())
            FSite.DefinirCenario(QStringLiteral("/portal/boleto"), c.cenario);
        TfrmImpressaoBoleto janela(nullptr, c.acesso, FHttp);
        // On failure exec() returns Rejected without the window ever being shown.
        EXPECT_EQ(janela.exec(), QDialog::Rejected);
        ASSERT_EQ(FCaixas.size(), 1u);
        // Every failure message starts with this greeting, followed by two carriage returns.
        EXPECT_TRUE(FCaixas[0].texto.startsWith(QStringLiteral("\"Prezado Cliente\"\r\r")));
        EXPECT_TRUE(FCaixas[0].texto.contains(c.mensagem)) << FCaixas[0].texto.toStdString();
        EXPECT_EQ(FCaixas[0].icone, c.icone);
        EXPECT_FALSE(janela.isVisible());
        // No engine view is made when there is no bill.
        EXPECT_EQ(janela.Visualizador(), nullptr) << "the engine started for no bill";
        EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
        // Cases stopped by the settings checks never reach the site: no password, no address, or
        // plain http off this machine.
        EXPECT_EQ(FSite.Requisicoes().size(), c.pedido ? 1 : 0);
    }
}

TEST_F(ImpressaoBoleto, CancelOnTheProgressWindowStopsTheSignInSilently)
{
    // The sign-in answer is held back well past the 25 s limit checked below.
    FSite.DefinirCenario(QStringLiteral("/portal/boleto"), {{"delay", 30}});
    TfrmImpressaoBoleto janela(nullptr, Acesso(2718, QStringLiteral("portal-demo-2718")), FHttp);
    QTimer cancelar;
    // Every 200 ms the timer looks for the open progress window and clicks its Cancel once.
    QObject::connect(&cancelar, &QTimer::timeout, [&] {
        if (TfrmProgresso *progresso = TfrmProgresso::Aberta()) {
            progresso->BotaoCancelar()->click();
            cancelar.stop();
        }
    });
    cancelar.start(200);
    QElapsedTimer relogio;
    relogio.start();
    // A cancelled sign-in makes Carregar give false.
    EXPECT_FALSE(janela.Carregar());
    EXPECT_LT(relogio.elapsed(), 25000) << "the sign-in was waited for to its end";
    // Cancelling shows no message box, unlike the failures in the previous test.
    EXPECT_TRUE(FCaixas.empty());
    EXPECT_FALSE(janela.BotaoImprimir()->isEnabled());
}

// The access comes from kvtrivenor.ini and the customer record; the log tells what happened
// and never the password.
TEST_F(ImpressaoBoleto, AccessFromTheSettingsAndALogWithoutThePassword)
{
    // TempRoot gives the test its own root, under which the application's folders are set up.
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    const QString log = caminhos::Juntar(DiretorioDadosAplicacao()->Caminho(), QStringLiteral("KVTrivenor.log"));
    // The log file is made empty before CriarArquivoLog opens it.
    EscreverArquivo(log, "");
    CriarArquivoLog();
    Configuracoes().Gravar("Boleto", "Portal", FSite.Endereco(QStringLiteral("/portal/boleto")));
    // A wrong password that is easy to look for in the log.
    Configuracoes().Gravar("Boleto", "Senha", "errada-secreta");
    auto cliente = std::make_shared<TCliente>();
    cliente->SetCodigo(2718);
    DefinirCliente(cliente);

    // The access is built from the Boleto settings and the current customer's code.
    const TAcessoPortalBoleto acesso = AcessoPortalBoletoDaExecucao();
    EXPECT_EQ(acesso.Endereco, FSite.Endereco(QStringLiteral("/portal/boleto")));
    EXPECT_EQ(acesso.Senha, QStringLiteral("errada-secreta"));
    EXPECT_EQ(acesso.CodigoCliente, 2718);

    TfrmImpressaoBoleto janela(nullptr, acesso, FHttp);
    EXPECT_FALSE(janela.Carregar());
    // Read before LiberarArquivoLog releases the log.
    const QString texto = LerLog(log);
    LiberarArquivoLog();
    EXPECT_TRUE(texto.contains(QStringLiteral("Boleto do cliente 2718 no portal"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("acesso recusado (401)"))) << texto.toStdString();
    // The password appears nowhere in the log, though it was sent.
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
    // The two users below differ in the argument after nullptr: FISCAL gets false and is refused,
    // PESSOAL gets true and is let through.
    auto usuarios = std::make_shared<TUsuarios>(raiz.Sub(QStringLiteral("usuarios.kvi")), false);
    const QTime inicio(0, 0), fim(23, 59, 59);
    usuarios->Adicionar("FISCAL", "x", false, QDate(9999, 12, 31), inicio, fim, nullptr, false, true);
    usuarios->Adicionar("PESSOAL", "y", false, QDate(9999, 12, 31), inicio, fim, nullptr, true, true);
    // TdmAplicacao owns the main action registry used below.
    TdmAplicacao dm;
    TRegistroAcoes &registro = *dm.aclPrincipal();

    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("FISCAL")));
    registro.Executar(QStringLiteral("actPrincipalImprimirBoleto"));
    ASSERT_EQ(FCaixas.size(), 1u);
    EXPECT_EQ(FCaixas[0].texto, QStringLiteral("Você não tem permissão para utilizar esta função!"));
    // The refusal happens before any sign-in.
    EXPECT_TRUE(FSite.Requisicoes().isEmpty());

    DefinirUsuarioAtual(usuarios->PorNome(QStringLiteral("PESSOAL")));
    // TearDown calls DefinirJanelaBoleto({}) so later tests do not inherit what is installed here.
    InstalarJanelaBoleto();
    QString mostrado;
    QTimer fechar;
    QDeadlineTimer prazo(60000);
    // The action runs the window modally, so this timer waits for it, takes its text once printing
    // is offered, and closes it.
    QObject::connect(&fechar, &QTimer::timeout, [&] {
        auto *janela = qobject_cast<TfrmImpressaoBoleto *>(QApplication::activeModalWidget());
        if (janela && janela->BotaoImprimir()->isEnabled()) {
            fechar.stop();
            // reject() is called inside the callback so the text is taken before the window
            // closes.
            janela->Visualizador()->page()->toPlainText([&mostrado, janela](const QString &texto) {
                mostrado = texto;
                janela->reject();
            });
        }
        // After 60 s the window is closed anyway, so Executar returns and the checks below fail
        // rather than hang.
        if (prazo.hasExpired()) {
            fechar.stop();
            if (janela)
                janela->reject();
        }
    });
    fechar.start(50);
    registro.Executar(QStringLiteral("actPrincipalImprimirBoleto"));
    // Still only the refusal from the first user: the second run showed no message.
    EXPECT_EQ(FCaixas.size(), 1u);
    EXPECT_TRUE(mostrado.contains(QStringLiteral("Demonstração Contabilidade Ltda"))) << mostrado.toStdString();
}

} // namespace
