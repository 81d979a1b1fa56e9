#pragma once
// The bill printing window: signs the office in to the customer portal under the progress
// window, shows the bill page the portal answers and prints it through the system's print
// dialog. The page is shown by a light HTML view that loads nothing further (no scripts,
// no pictures from elsewhere, no links followed).

#include "customer/portal_boleto.h"
#include "shell/ui/form_padrao.h"

#include <memory>

class QPrinter;
class QPushButton;
class QTextBrowser;

class TfrmImpressaoBoleto : public TFormPadrao
{
    Q_OBJECT
public:
    TfrmImpressaoBoleto(QWidget *AOwner, TAcessoPortalBoleto Acesso, std::shared_ptr<TClienteHTTP> Http);
    ~TfrmImpressaoBoleto() override;

    // Signs in and loads the bill with the progress window; a failure shows its message
    // and answers false (a cancel answers false silently).
    bool Carregar();
    // Loads the bill and, when it came, shows the window modally.
    int exec() override;
    // Prints the bill page on Impressora (the print dialog's choice; a PDF file in tests).
    void Imprimir(QPrinter &Impressora) const;

    // For tests and screenshots.
    QTextBrowser *Visualizador() const { return FVisualizador; }
    QPushButton *BotaoImprimir() const { return FImprimir; }

private:
    void ImprimirClick();

    TAcessoPortalBoleto FAcesso;
    std::shared_ptr<TClienteHTTP> FHttp;
    QTextBrowser *FVisualizador = nullptr;
    QPushButton *FImprimir = nullptr;
    QPushButton *FFechar = nullptr;
};
