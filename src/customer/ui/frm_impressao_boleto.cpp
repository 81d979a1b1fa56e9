#include "customer/ui/frm_impressao_boleto.h"

#include "customer/ui/acoes_boleto.h"
#include "customer/ui/motor_navegador.h"
#include "network/rede.h"
#include "shell/ui/trabalho_progresso.h"
#include "themes/exibir_mensagem.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <atomic>

namespace {

// The window shows the portal only: a link to another site is not followed (there is no
// address bar to tell the user where they went).
class TPaginaPortal : public QWebEnginePage
{
public:
    TPaginaPortal(const QUrl &Portal, QObject *Dono) : QWebEnginePage(Dono), FPortal(Portal) {}

protected:
    bool acceptNavigationRequest(const QUrl &Url, NavigationType Tipo, bool PrincipalQuadro) override
    {
        if (!PrincipalQuadro || Tipo == NavigationTypeTyped || Url.scheme() == QLatin1String("data"))
            return true;
        return Url.scheme() == FPortal.scheme() && Url.host() == FPortal.host() && Url.port() == FPortal.port();
    }
    // The page's console lines are the portal's business, not the office's terminal.
    void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel, const QString &, int, const QString &) override {}

private:
    QUrl FPortal;
};

} // namespace

TfrmImpressaoBoleto::TfrmImpressaoBoleto(QWidget *AOwner, TAcessoPortalBoleto Acesso, std::shared_ptr<TClienteHTTP> Http)
    : TFormPadrao(AOwner), FAcesso(std::move(Acesso)), FHttp(std::move(Http))
{
    setObjectName(QStringLiteral("frmImpressaoBoleto"));
    setWindowTitle(QStringLiteral("Imprimir Boleto"));
    resize(820, 680);

    FImprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    FImprimir->setObjectName(QStringLiteral("btnImprimir"));
    FImprimir->setEnabled(false);
    FFechar = new QPushButton(QStringLiteral("&Fechar"), this);
    FFechar->setObjectName(QStringLiteral("btnFechar"));
    connect(FImprimir, &QPushButton::clicked, this, &TfrmImpressaoBoleto::ImprimirClick);
    connect(FFechar, &QPushButton::clicked, this, &QDialog::reject);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(FImprimir);
    botoes->addWidget(FFechar);
    FLayout = new QVBoxLayout(this);
    FLayout->addLayout(botoes);
}

TfrmImpressaoBoleto::~TfrmImpressaoBoleto()
{
    // A print under way paints on FImpressora: the view goes first.
    delete FVisualizador;
}

void TfrmImpressaoBoleto::CriarVisualizador()
{
    PrepararMotorNavegador();
    FVisualizador = new QWebEngineView(this);
    FVisualizador->setObjectName(QStringLiteral("wbrBoleto"));
    FVisualizador->setPage(new TPaginaPortal(QUrl(FAcesso.Endereco), FVisualizador));
    FVisualizador->setContextMenuPolicy(Qt::NoContextMenu);
    connect(FVisualizador, &QWebEngineView::loadFinished, FImprimir, &QPushButton::setEnabled);
    connect(FVisualizador, &QWebEngineView::printFinished, this, &TfrmImpressaoBoleto::ImpressaoConcluida);
    connect(FVisualizador->page(), &QWebEnginePage::pdfPrintingFinished, this,
            [this](const QString &, bool Sucesso) { ImpressaoConcluida(Sucesso); });
    FLayout->insertWidget(0, FVisualizador, 1);
}

bool TfrmImpressaoBoleto::Carregar()
{
    // The job keeps its own copies: if the window's loop ends under it, it may outlive this.
    auto cancelado = std::make_shared<std::atomic<bool>>(false);
    auto pagina = std::make_shared<QString>();
    TTrabalhoProgresso::TOpcoes opcoes;
    opcoes.Mensagem = QStringLiteral("Carregando o boleto do portal do cliente...");
    opcoes.Cancelar = [cancelado] { *cancelado = true; };
    opcoes.Interromper = opcoes.Cancelar;
    opcoes.LimiteInterrupcao = std::chrono::seconds(30);
    bool concluido = false;
    try {
        concluido = TTrabalhoProgresso::Executar(
            parentWidget(), opcoes, [acesso = FAcesso, http = FHttp, cancelado, pagina](TTrabalhoProgresso::TLado &) {
                *pagina = BuscarBoleto(acesso, *http, [cancelado](qint64, qint64) { return !*cancelado; });
            });
    } catch (const EFalhaBoleto &e) {
        const bool aviso = e.Motivo() == TMotivoFalhaBoleto::SemBoleto;
        ExibirMensagem(e.Message(), aviso ? MB_ICONINFORMATION : MB_ICONWARNING);
        return false;
    } catch (const EAbort &) {
        return false;
    }
    if (!concluido || *cancelado || pagina->isEmpty())
        return false;
    if (!FVisualizador)
        CriarVisualizador();
    FImprimir->setEnabled(false);
    // The portal's address is the page's base: its pictures, styles and scripts come from
    // there, as when a browser shows it.
    FVisualizador->setHtml(*pagina, QUrl(FAcesso.Endereco));
    return true;
}

int TfrmImpressaoBoleto::exec()
{
    if (!Carregar())
        return QDialog::Rejected;
    return TFormPadrao::exec();
}

void TfrmImpressaoBoleto::ImprimirClick()
{
    if (FImpressora || !FVisualizador)
        return;
    auto impressora = std::make_unique<QPrinter>(QPrinter::HighResolution);
    impressora->setDocName(QStringLiteral("Boleto"));
    QPrintDialog dialogo(impressora.get(), this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir Boleto"));
    if (dialogo.exec() != QDialog::Accepted)
        return;
    FImpressora = std::move(impressora);
    FImprimir->setEnabled(false);
    // A file chosen in the dialog is written by the engine as a PDF of its own, text and
    // all; a printer gets each page painted at its resolution.
    if (FImpressora->outputFormat() == QPrinter::PdfFormat && !FImpressora->outputFileName().isEmpty())
        FVisualizador->page()->printToPdf(FImpressora->outputFileName(), FImpressora->pageLayout());
    else
        FVisualizador->print(FImpressora.get());
}

void TfrmImpressaoBoleto::ImpressaoConcluida(bool Sucesso)
{
    FImpressora.reset();
    FImprimir->setEnabled(true);
    if (!Sucesso)
        ExibirMensagem(QStringLiteral("\"Prezado Cliente\"\r\rNão foi possível imprimir o boleto. Verifique a impressora "
                                      "e tente novamente."),
                       MB_ICONWARNING);
}

void InstalarJanelaBoleto()
{
    DefinirJanelaBoleto([](QWidget *Dono) {
        TfrmImpressaoBoleto janela(Dono, AcessoPortalBoletoDaExecucao(), ClienteHTTPRede());
        janela.exec();
    });
}
