#pragma once
// The hub's main window: a borderless artwork window with the tree of the hub's functions
// and systems on the left and the system panels on the right.

#include "app/fonte_sistemas.h"
#include "shell/ui/form_padrao.h"
#include "shell/ui/imagem.h"

#include <QPointer>
#include <functional>
#include <vector>

class QLabel;
class QScrollArea;
class QTreeWidget;
class QTreeWidgetItem;
class TListaImagens;
class TPainelSistema;
class TdmAplicacao;
class TConjuntoCliente;
class TConjuntoUsuario;
class TAreaMensagemTema;

class TfrmPrincipal : public TFormPadrao
{
    Q_OBJECT
public:
    // `Aplicacao` gives the actions, the popup menu and the focus timer; `IconesArvore`
    // the tree icons (positions 0 to 14 and 41, systems at image index + 15).
    TfrmPrincipal(TdmAplicacao *Aplicacao, const TListaImagens *IconesArvore, TFonteSistemas Fonte,
                  QWidget *parent = nullptr);
    ~TfrmPrincipal() override;

    void CarregarSistemas();
    void CarregarMensagemTema();
    // Takes its own copy of the system: the list (and the panel that asked) may be rebuilt
    // during the wait after the launch. A launch in progress refuses another.
    void ExecutarSistema(ISistemaPtr Sistema);
    bool ExecutandoSistema() const { return FExecutandoSistema; }
    TPainelSistema *PainelSistemaSelecionado() const;

    // How long a freshly launched system gets before its window is brought to the front.
    int EsperaAposExecutar = 2000;
    // What the first activation runs before the list is built (start-up gives the login).
    // False closes the window.
    std::function<bool(TfrmPrincipal *)> AoPrimeiraAtivacao;

    // The customer and user labels show DS_CLIENTECOMPLETA and DS_USUARIO of these datasets
    // and follow their changes.
    void LigarConjuntos(TConjuntoCliente *Cliente, TConjuntoUsuario *Usuario);
    // The balloon text of the information button (the login window hands its hint over).
    void DefinirDicaInformacao(const QString &Texto, bool Exibir);

    // The parts, for tests and screenshots.
    QTreeWidget *Arvore() const { return FArvore; }
    QScrollArea *ScrollBox() const { return FScrollBox; }
    const std::vector<TPainelSistema *> &Paineis() const { return FPaineis; }
    const std::vector<QTreeWidgetItem *> &NosSistemas() const { return FNosSistemas; }
    QTreeWidgetItem *No(const QString &legenda) const;
    QLabel *RotuloCliente() const { return FCliente; }
    QLabel *RotuloUsuario() const { return FUsuario; }
    const TParBotao &BotaoFechar() const { return FFechar; }
    const TParBotao &BotaoMinimizar() const { return FMinimizar; }
    const TParBotao &BotaoInformacao() const { return FInformacao; }
    const TParBotao &BotaoAtendimento() const { return FAtendimento; }
    TImagem *Fundo() const { return FFundo; }
    TImagem *ImagemTema() const { return FImagemTema; }
    TAreaMensagemTema *AreaMensagemTema() const { return FAreaMensagemTema; }

    // The tree's double-click on the selected node.
    void ArvoreDuploClique();
    // Selects a panel (all others not), scrolling it into view.
    void SelecionarPainel(TPainelSistema *painel);

protected:
    bool TeclaPressionada(QKeyEvent *evento) override;
    bool eventFilter(QObject *objeto, QEvent *evento) override;
    bool event(QEvent *evento) override;
    void closeEvent(QCloseEvent *evento) override;
    // The pointer left the window: no button stays lit.
    void leaveEvent(QEvent *evento) override;

private:
    void CriarArvore();
    void LimparSistemas();
    void MontarSistemas();
    void Ativar();
    void PainelSelecionado(TPainelSistema *painel);
    void PainelFocado(TPainelSistema *painel);
    void EsconderOn();
    void ExecutarAcao(const QString &nome);
    bool TeclaArvore(QKeyEvent *evento);
    bool TeclaPaineis(QKeyEvent *evento);
    bool RodaMouse(QWheelEvent *evento);

    TdmAplicacao *FAplicacao;
    const TListaImagens *FIconesArvore;
    TFonteSistemas FFonte;
    bool FPrimeiraAtivacao = true;
    std::vector<QTreeWidgetItem *> FNosSistemas;
    std::vector<TPainelSistema *> FPaineis;

    TImagem *FFundo = nullptr;
    TParBotao FFechar, FMinimizar, FInformacao, FAtendimento;
    QLabel *FCliente = nullptr;
    QLabel *FUsuario = nullptr;
    TImagem *FImagemTema = nullptr;
    TAreaMensagemTema *FAreaMensagemTema = nullptr;
    QTreeWidget *FArvore = nullptr;
    QScrollArea *FScrollBox = nullptr;
    QWidget *FConteudo = nullptr;
    QTreeWidgetItem *FNoSistemas = nullptr;
    // A launch waits in a nested loop; a rebuild asked meanwhile runs when it ends.
    bool FExecutandoSistema = false;
    bool FRecarregarAoTerminar = false;
};
