#pragma once
// The bill printing window: signs the office in to the customer portal on a worker under
// the progress window, shows the bill page the portal answers in an embedded browser engine
// (its scripts and styles run, as in any browser) and prints it through the engine at the
// page's own size, from the system's print dialog.
//
// The engine is linked only into the programs that show this window (the hub and its
// tests); the main action reaches the window through InstalarJanelaBoleto.

#include "customer/portal_boleto.h"
#include "shell/ui/form_padrao.h"

#include <QUrl>
#include <memory>

class QPrinter;
class QPushButton;
class QVBoxLayout;
class QWebEngineView;

class TfrmImpressaoBoleto : public TFormPadrao
{
    Q_OBJECT
public:
    TfrmImpressaoBoleto(QWidget *AOwner, TAcessoPortalBoleto Acesso, std::shared_ptr<TClienteHTTP> Http);
    ~TfrmImpressaoBoleto() override;

    // Signs in and fetches the bill under the progress window, then hands the page to the
    // engine (which shows it on its own: the print button is enabled once it has). A
    // failure shows its message and answers false (a cancel answers false silently).
    bool Carregar();
    // Loads the bill and, when it came, shows the window modally.
    int exec() override;

    // For tests and screenshots. The view exists once a bill came (the engine starts then).
    QWebEngineView *Visualizador() const { return FVisualizador; }
    QPushButton *BotaoImprimir() const { return FImprimir; }

private:
    void CriarVisualizador();
    void ImprimirClick();
    void ImpressaoConcluida(bool Sucesso);

    TAcessoPortalBoleto FAcesso;
    std::shared_ptr<TClienteHTTP> FHttp;
    QVBoxLayout *FLayout = nullptr;
    QWebEngineView *FVisualizador = nullptr;
    QPushButton *FImprimir = nullptr;
    QPushButton *FFechar = nullptr;
    // The printer of a print under way: the engine paints on it until it reports the end.
    std::unique_ptr<QPrinter> FImpressora;
};

// Makes the main action "Imprimir Boleto" open this window (called once at the hub's start).
void InstalarJanelaBoleto();
