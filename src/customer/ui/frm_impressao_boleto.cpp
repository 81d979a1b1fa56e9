#include "customer/ui/frm_impressao_boleto.h"

#include "foundation/ui_hooks.h"
#include "shell/ui/frm_progresso.h"
#include "themes/exibir_mensagem.h"

#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace {

// The portal's page may name pictures, style sheets or local files: none is fetched, so
// showing the page reaches nothing but what the sign-in already answered. The answer is an
// empty resource, not an invalid one, because the document reads local files itself when
// its view answers nothing.
class TVisualizadorBoleto : public QTextBrowser
{
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl &) override { return QByteArray(); }
};

} // namespace

TfrmImpressaoBoleto::TfrmImpressaoBoleto(QWidget *AOwner, TAcessoPortalBoleto Acesso, std::shared_ptr<TClienteHTTP> Http)
    : TFormPadrao(AOwner), FAcesso(std::move(Acesso)), FHttp(std::move(Http))
{
    setObjectName(QStringLiteral("frmImpressaoBoleto"));
    setWindowTitle(QStringLiteral("Imprimir Boleto"));
    resize(820, 680);

    auto *visualizador = new TVisualizadorBoleto(this);
    visualizador->setObjectName(QStringLiteral("wbrBoleto"));
    visualizador->setOpenLinks(false);
    visualizador->setOpenExternalLinks(false);
    FVisualizador = visualizador;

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
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FVisualizador);
    layout->addLayout(botoes);
}

TfrmImpressaoBoleto::~TfrmImpressaoBoleto() = default;

bool TfrmImpressaoBoleto::Carregar()
{
    QString pagina;
    TfrmProgresso progresso(
        parentWidget(),
        [&](TfrmProgresso *janela) {
            pagina = BuscarBoleto(FAcesso, *FHttp, [janela](qint64, qint64) {
                ui_hooks::ProcessarMensagens();
                return !janela->Cancelado;
            });
        },
        [] {}, 1, 0, 100, QStringLiteral("Carregando o boleto do portal do cliente..."));
    try {
        progresso.exec();
    } catch (const EFalhaBoleto &e) {
        const bool aviso = e.Motivo() == TMotivoFalhaBoleto::SemBoleto;
        ExibirMensagem(e.Message(), aviso ? MB_ICONINFORMATION : MB_ICONWARNING);
        return false;
    } catch (const EAbort &) {
        return false;
    }
    if (progresso.Cancelado || pagina.isEmpty())
        return false;
    FVisualizador->setHtml(pagina);
    FImprimir->setEnabled(true);
    return true;
}

int TfrmImpressaoBoleto::exec()
{
    if (!Carregar())
        return QDialog::Rejected;
    return TFormPadrao::exec();
}

void TfrmImpressaoBoleto::Imprimir(QPrinter &Impressora) const { FVisualizador->document()->print(&Impressora); }

void TfrmImpressaoBoleto::ImprimirClick()
{
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setDocName(QStringLiteral("Boleto"));
    QPrintDialog dialogo(&impressora, this);
    dialogo.setWindowTitle(QStringLiteral("Imprimir Boleto"));
    if (dialogo.exec() == QDialog::Accepted)
        Imprimir(impressora);
}
