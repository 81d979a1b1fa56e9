#pragma once
// The information window: the hub's version and edition, links to the software house's
// site and to its "learn more" page.

#include "foundation/files/versao_executavel.h"
#include "shell/ui/form_padrao.h"
#include "shell/ui/imagem.h"

#include <functional>

class QLabel;

// How the window's links open a page. The hub installs its own opener at start-up (it tells
// the user when no browser is found); without one the desktop's default handler is asked.
using TAbridorPaginaInfo = std::function<void(const QString &Endereco)>;
void DefinirAbridorPaginaInfo(TAbridorPaginaInfo Abridor);

class TfrmInfo : public TFormPadrao
{
    Q_OBJECT
public:
    // The hub's own version and edition.
    explicit TfrmInfo(QWidget *AOwner = nullptr);
    TfrmInfo(QWidget *AOwner, const TVersaoExecutavel &Versao, const QString &Edicao);

    // Addresses the links open (the network configuration's "KavelinComBr" and "SaibaMais");
    // an empty one makes its link do nothing.
    QString EnderecoSite;
    QString EnderecoSaibaMais;

    QLabel *RotuloVersao() const { return FVersao; }
    QLabel *RotuloEdicao() const { return FEdicao; }
    const TParBotao &BotaoFechar() const { return FFechar; }
    const TParBotao &BotaoSaibaMais() const { return FSaibaMais; }
    TImagem *LinkSite() const { return FSite; }

protected:
    bool TeclaPressionada(QKeyEvent *evento) override;

private:
    void EsconderOn();

    TImagem *FFundo = nullptr;
    TParBotao FFechar;
    TParBotao FSaibaMais;
    TImagem *FSite = nullptr;
    QLabel *FVersao = nullptr;
    QLabel *FEdicao = nullptr;
};
