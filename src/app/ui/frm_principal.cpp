/*
 * Builds the main window from artwork widgets at fixed positions, a tree and a scroll area of
 * system panels. The tree holds fixed function nodes plus one node per shown system, and each
 * system node stores the index of its panel, so a double-click or Enter on either side reaches the
 * same system. The first activation runs AoPrimeiraAtivacao and then builds the systems. A later
 * rebuild restores the current node by its caption path, the selected panel by system code, and
 * both scroll positions. ExecutarSistema keeps FExecutandoSistema set through the launch and its
 * wait, so a rebuild asked meanwhile is deferred through FRecarregarAoTerminar until the launch
 * ends.
 */
#include "app/ui/frm_principal.h"

#include "customer/conjuntos_cliente.h"
#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/ui_hooks.h"
#include "shell/espera_responsiva.h"
#include "shell/posicao_paineis.h"
#include "shell/ui/navegacao_arvore.h"
#include "app/ui/painel_sistema.h"
#include "app/ui/area_mensagem_tema.h"
#include "shell/ui/recursos.h"
#include "shell/ui/rotulo_reticencias.h"
#include "shell/ui/titulo_aplicacao.h"
#include "app/ui/tdm_aplicacao.h"
#include "systems/catalogo_sistemas.h"
#include "systems/lista_imagens.h"
#include "systems/sistema_local.h"
#include "common/plataforma.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QWheelEvent>

namespace {

const QString kSistemasKavelin = QStringLiteral("Sistemas Kavelin");

// One fixed tree node: its caption, an index into the tree icon list, and the object name of the
// application action that it runs.
struct TNoFixo
{
    QString legenda;
    int icone;
    QString acao; // run by a double-click; empty for the group nodes
};

// A top-level node and its children. The systems group has none here; MontarSistemas adds its
// children, one per system.
struct TGrupoFixo
{
    TNoFixo grupo;
    std::vector<TNoFixo> filhos;
};

// A node named by the captions from the top level down, so it can be found again after the
// systems' nodes were rebuilt.
QStringList CaminhoNo(const QTreeWidgetItem *No)
{
    // Walks up to the root, prepending each caption, so the top-level caption comes first. A null
    // node gives an empty list, which MontarSistemas reads as no current node.
    QStringList caminho;
    for (; No; No = No->parent())
        caminho.prepend(No->text(0));
    return caminho;
}

// Descends one level per caption, taking the first child whose caption matches; a caption not
// found gives null. Example: {"Utilitários", "Cópias de Segurança"} finds the top-level
// Utilitários, then that child.
QTreeWidgetItem *NoPorCaminho(const QTreeWidget *Arvore, const QStringList &Caminho)
{
    QTreeWidgetItem *no = nullptr;
    for (const QString &legenda : Caminho) {
        QTreeWidgetItem *achado = nullptr;
        // A null no stands for the top level, so the first caption is looked up among the tree's
        // top-level items.
        const int filhos = no ? no->childCount() : Arvore->topLevelItemCount();
        for (int i = 0; i < filhos && !achado; ++i) {
            QTreeWidgetItem *filho = no ? no->child(i) : Arvore->topLevelItem(i);
            if (filho->text(0) == legenda)
                achado = filho;
        }
        if (!achado)
            return nullptr;
        no = achado;
    }
    return no;
}

// Built once on first use, in display order. The systems group comes first, and Ativar makes it
// current through topLevelItem(0). The numbers are indexes into the tree icon list.
const std::vector<TGrupoFixo> &NosFixos()
{
    static const std::vector<TGrupoFixo> nos = {
        {{kSistemasKavelin, 0, {}}, {}},
        {{QStringLiteral("Configurações Gerais"), 1, {}},
         {{QStringLiteral("Cadastro de Usuários"), 4, QStringLiteral("actPrincipalCadastroUsuarios")},
          {QStringLiteral("Configurar Dados"), 5, QStringLiteral("actPrincipalConfigurarDados")}}},
        {{QStringLiteral("Utilitários"), 2, {}},
         {{QStringLiteral("Cópias de Segurança"), 6, QStringLiteral("actPrincipalCopiaSeguranca")},
          {QStringLiteral("Assistência Remota (TeamViewer)"), 7,
           QStringLiteral("actPrincipalAssistenciaRemotaTeamViewer")},
          {QStringLiteral("Assistência Remota (DORareze)"), 41,
           QStringLiteral("actPrincipalAssistenciaRemotaDORareze")},
          {QStringLiteral("Enviar e-mail ao Kavelin"), 8, QStringLiteral("actPrincipalEnviarEMail")},
          {QStringLiteral("Manutenção da Base de Dados"), 10, QStringLiteral("actPrincipalManutencaoBaseDados")}}},
        {{QStringLiteral("Clientes"), 3, {}},
         {{QStringLiteral("Atualização de Sistemas"), 12, QStringLiteral("actPrincipalAtualizacaoSistemas")},
          {QStringLiteral("Imprimir Boleto"), 13, QStringLiteral("actPrincipalImprimirBoleto")},
          {QStringLiteral("ZIRadaz"), 14, QStringLiteral("actPrincipalNuvem")}}},
    };
    return nos;
}

// Item data roles: kPapelAcao holds an action name on fixed child nodes, and kPapelSistema holds a
// system node's index into FPaineis. ArvoreDuploClique checks the system role first.
const int kPapelAcao = Qt::UserRole + 1;
const int kPapelSistema = Qt::UserRole + 2;

// CriarArvore appends kEstiloRolagem to this sheet, so the tree's scroll bar looks like the one of
// the panel area.
const char *const kEstiloArvore = R"(
QTreeWidget { border: none; background: white; color: #16263A; outline: 0; }
QTreeWidget::item { height: 22px; padding-left: 2px; border-radius: 3px; }
QTreeWidget::item:hover { background: #EEF4FB; }
QTreeWidget::item:selected { background: #DDEBF8; color: #0B2D5C; }
QTreeWidget::item:selected:focus { background: #0661B2; color: white; }
)";

const char *const kEstiloRolagem = R"(
QScrollArea, QScrollArea > QWidget > QWidget { background: white; border: none; }
QScrollBar:vertical { background: #F3F6FA; width: 16px; margin: 0; border-radius: 4px; }
QScrollBar::handle:vertical { background: #CDD8E5; min-height: 30px; border-radius: 4px; margin: 3px; }
QScrollBar::handle:vertical:hover { background: #7FA9D9; }
QScrollBar::add-line:vertical, QScrollBar::sub-line:vertical { height: 0; }
QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical { background: none; }
)";

} // namespace

// Every widget sits at a fixed pixel position over the fixed-size background. FAplicacao may be
// null; the balloon hint, the actions and the popup menu are then skipped.
TfrmPrincipal::TfrmPrincipal(TdmAplicacao *Aplicacao, const TListaImagens *IconesArvore, TFonteSistemas Fonte,
                             QWidget *parent)
    : TFormPadrao(parent, Qt::Window | Qt::FramelessWindowHint), FAplicacao(Aplicacao),
      FIconesArvore(IconesArvore), FFonte(std::move(Fonte))
{
    setObjectName(QStringLiteral("frmPrincipal"));
    setWindowTitle(TituloAplicacao());
    setWindowIcon(IconeAplicacao());
    setFixedSize(875, 638);
    setFont(FonteTahoma(15));
    // Centred on the primary screen's available area; without a screen the window keeps its
    // default position.
    if (QScreen *tela = QGuiApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());

    // Both the background and the theme image hide the lit buttons when the pointer moves over
    // them, and they drag the borderless window when pressed.
    FFundo = new TImagem(ImagemRecurso(QStringLiteral("main/fundo_principal.png")), this);
    FFundo->setGeometry(rect());
    connect(FFundo, &TImagem::MouseMovido, this, &TfrmPrincipal::EsconderOn);
    connect(FFundo, &TImagem::Pressionado, this, [this](QMouseEvent *e) { ArrastarJanela(this, e); });

    FImagemTema = new TImagem(this);
    FImagemTema->setGeometry(0, 514, 469, 123);
    connect(FImagemTema, &TImagem::MouseMovido, this, &TfrmPrincipal::EsconderOn);
    connect(FImagemTema, &TImagem::Pressionado, this, [this](QMouseEvent *e) { ArrastarJanela(this, e); });
    FAreaMensagemTema = new TAreaMensagemTema(this, FImagemTema);

    // Each button is an off and on image pair. For close, minimise and information, only the on
    // image takes the click.
    FFechar = CriarParBotao(this, QRect(847, 5, 24, 22), QStringLiteral("main/fechar_off.png"),
                            QStringLiteral("main/fechar_on.png"));
    connect(FFechar.On, &TImagem::Clicado, this, &QWidget::close);
    FMinimizar = CriarParBotao(this, QRect(809, 5, 24, 22), QStringLiteral("main/minimizar_off.png"),
                               QStringLiteral("main/minimizar_on.png"));
    connect(FMinimizar.On, &TImagem::Clicado, this, [this] { ExecutarAcao(QStringLiteral("actPrincipalMinimizar")); });
    FInformacao = CriarParBotao(this, QRect(777, 5, 24, 22), QStringLiteral("main/informacao_off.png"),
                                QStringLiteral("main/informacao_on.png"));
    connect(FInformacao.On, &TImagem::Clicado, this,
            [this] { ExecutarAcao(QStringLiteral("actPrincipalInformacao")); });
    if (FAplicacao)
        FAplicacao->BalloonHint()->Associar(FInformacao.On, QStringLiteral("Informações sobre o KVTrivenor."));
    FAtendimento = CriarParBotao(this, QRect(537, 531, 262, 63), QStringLiteral("main/atendimento_off.png"),
                                 QStringLiteral("main/atendimento_on.png"));
    FAtendimento.On->setCursor(Qt::PointingHandCursor);
    // Both images of the service button run its action, so a click works whichever image of the
    // pair is showing.
    for (TImagem *imagem : {FAtendimento.Off, FAtendimento.On})
        connect(imagem, &TImagem::Clicado, this,
                [this] { ExecutarAcao(QStringLiteral("actPrincipalAtendimentoOnline")); });

    QPalette branco;
    branco.setColor(QPalette::WindowText, Qt::white);
    // Long office names end in "…" with the whole name as the tooltip, never cut mid-word.
    FCliente = new TRotuloReticencias(this);
    FCliente->setGeometry(447, 51, 349, 17);
    FUsuario = new TRotuloReticencias(this);
    FUsuario->setGeometry(447, 93, 349, 17);
    for (QLabel *rotulo : {FCliente, FUsuario}) {
        rotulo->setFont(FonteTahoma(12));
        rotulo->setPalette(branco);
        rotulo->setMouseTracking(true);
    }

    CriarArvore();

    // The panels live on FConteudo inside this scroll area, and MontarSistemas resizes FConteudo
    // to fit them. The viewport and FConteudo are both routed through eventFilter for hover
    // clearing and wheel scrolling.
    FScrollBox = new QScrollArea(this);
    FScrollBox->setGeometry(458, 155, 327, 353);
    FScrollBox->setFrameShape(QFrame::NoFrame);
    FScrollBox->setFocusPolicy(Qt::NoFocus);
    FScrollBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FScrollBox->setStyleSheet(QString::fromLatin1(kEstiloRolagem));
    FConteudo = new QWidget;
    FConteudo->setMouseTracking(true);
    FConteudo->resize(327, 353);
    FScrollBox->setWidget(FConteudo);
    FScrollBox->viewport()->setMouseTracking(true);
    FScrollBox->viewport()->installEventFilter(this);
    FConteudo->installEventFilter(this);

    setContextMenuPolicy(Qt::CustomContextMenu);
    // The popup opens only when the application's popup menu has actions.
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        if (FAplicacao && !FAplicacao->ppmPrincipal()->actions().isEmpty())
            FAplicacao->ppmPrincipal()->popup(mapToGlobal(p));
    });
    // Adds the application's actions to this window, so their shortcuts reach it.
    if (FAplicacao)
        addActions(FAplicacao->aclPrincipal()->findChildren<QAction *>());
}

TfrmPrincipal::~TfrmPrincipal() = default;

// Each label shows its dataset's value at once and again on every Alterado. A null dataset leaves
// its label untouched. The customer label is emptied when the dataset has no record.
void TfrmPrincipal::LigarConjuntos(TConjuntoCliente *Cliente, TConjuntoUsuario *Usuario)
{
    if (Cliente) {
        auto mostrar = [this, Cliente] {
            FCliente->setText(Cliente->PossuiRegistro() ? Cliente->DS_CLIENTECOMPLETA() : QString());
        };
        connect(Cliente, &TConjuntoCliente::Alterado, this, mostrar);
        mostrar();
    }
    if (Usuario) {
        auto mostrar = [this, Usuario] { FUsuario->setText(Usuario->DS_USUARIO()); };
        connect(Usuario, &TConjuntoUsuario::Alterado, this, mostrar);
        mostrar();
    }
}

// Without FAplicacao nothing changes. Showing strips carriage returns from the text; hiding clears
// the kvTextoBalao property of the on image.
void TfrmPrincipal::DefinirDicaInformacao(const QString &Texto, bool Exibir)
{
    if (!FAplicacao)
        return;
    if (Exibir)
        FAplicacao->BalloonHint()->Associar(FInformacao.On, QString(Texto).remove(QLatin1Char('\r')));
    else
        FInformacao.On->setProperty("kvTextoBalao", QVariant());
}

// Creates only the fixed nodes from NosFixos, with their icons and action names; system nodes are
// added under FNoSistemas by MontarSistemas.
void TfrmPrincipal::CriarArvore()
{
    FArvore = new QTreeWidget(this);
    FArvore->setGeometry(97, 152, 311, 353);
    FArvore->setHeaderHidden(true);
    FArvore->setFrameShape(QFrame::NoFrame);
    FArvore->setFocusPolicy(Qt::ClickFocus);
    FArvore->setIndentation(19);
    FArvore->setIconSize(QSize(16, 16));
    FArvore->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A double-click on a group node opens or closes it (and runs nothing); Enter runs the
    // same handler without that.
    FArvore->setExpandsOnDoubleClick(true);
    FArvore->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    FArvore->setStyleSheet(QString::fromLatin1(kEstiloArvore) + QString::fromLatin1(kEstiloRolagem));
    FArvore->setFont(FonteTahoma(13));
    // Works on the current item, not the clicked one, so Enter can call ArvoreDuploClique
    // directly.
    connect(FArvore, &QTreeWidget::itemDoubleClicked, this, [this] { ArvoreDuploClique(); });

    // Without an icon list, every node gets an empty icon.
    auto icone = [this](int indice) {
        return FIconesArvore ? QIcon(QPixmap::fromImage(FIconesArvore->Imagem(indice))) : QIcon();
    };
    for (const TGrupoFixo &grupo : NosFixos()) {
        auto *no = new QTreeWidgetItem(FArvore, {grupo.grupo.legenda});
        no->setIcon(0, icone(grupo.grupo.icone));
        for (const TNoFixo &filho : grupo.filhos) {
            auto *item = new QTreeWidgetItem(no, {filho.legenda});
            item->setIcon(0, icone(filho.icone));
            item->setData(0, kPapelAcao, filho.acao);
        }
    }
    // The window knows its fixed nodes by caption, never by position.
    FNoSistemas = No(kSistemasKavelin);
    // Utilitários and Clientes start open and Configurações Gerais stays closed; the systems node
    // is opened by MontarSistemas.
    if (QTreeWidgetItem *utilitarios = No(QStringLiteral("Utilitários")))
        utilitarios->setExpanded(true);
    if (QTreeWidgetItem *clientes = No(QStringLiteral("Clientes")))
        clientes->setExpanded(true);
}

// First exact, case-sensitive match at any depth; with a duplicate caption the one found first
// wins, and null comes back when none matches.
QTreeWidgetItem *TfrmPrincipal::No(const QString &legenda) const
{
    const auto achados = FArvore->findItems(legenda, Qt::MatchExactly | Qt::MatchRecursive | Qt::MatchCaseSensitive);
    return achados.isEmpty() ? nullptr : achados.first();
}

// Deletes only the system nodes and panels; FNoSistemas and the fixed nodes stay. Deleting a tree
// item also takes it out of its parent.
void TfrmPrincipal::LimparSistemas()
{
    for (QTreeWidgetItem *no : FNosSistemas)
        delete no;
    FNosSistemas.clear();
    for (TPainelSistema *painel : FPaineis)
        delete painel;
    FPaineis.clear();
}

void TfrmPrincipal::CarregarSistemas()
{
    // The panels must outlive a launch's wait: the one double-clicked is still in its handler.
    if (FExecutandoSistema) {
        // ExecutarSistema reads this flag once the launch ends and then runs MontarSistemas
        // itself.
        FRecarregarAoTerminar = true;
        return;
    }
    MontarSistemas();
}

void TfrmPrincipal::MontarSistemas()
{
    // A rebuild (after users or the office changed) leaves the user where he was: the same
    // node current at the same scroll, the same system's panel selected.
    const QStringList noAtual = CaminhoNo(FArvore->currentItem());
    const int rolagemArvore = FArvore->verticalScrollBar()->value();
    const TPainelSistema *painelAtual = PainelSistemaSelecionado();
    // The panels are recreated, so the selected one is remembered by system code. The value is -1
    // when no panel is selected or the panel has no system.
    const int sistemaAtual = painelAtual && painelAtual->Sistema() ? painelAtual->Sistema()->Codigo() : -1;
    const int rolagemPaineis = FScrollBox->verticalScrollBar()->value();
    LimparSistemas();
    // Each source function is optional. Without the reload nothing is refreshed, without the list
    // nothing is shown, and without the filter every system passes.
    if (FFonte.RecarregarCatalogo)
        FFonte.RecarregarCatalogo();
    const std::vector<ISistemaPtr> instalados = FFonte.SistemasInstalados ? FFonte.SistemasInstalados()
                                                                          : std::vector<ISistemaPtr>();
    std::vector<ISistemaPtr> exibidos;
    for (const ISistemaPtr &sistema : instalados) {
        // Null systems and those with a negative image index are left out of the tree and panels,
        // but they still count in instalados, which PosicoesPaineis receives.
        if (!sistema || sistema->IndiceImagem() < 0)
            continue;
        if (FFonte.SistemaPermitido && !FFonte.SistemaPermitido(sistema))
            continue;
        exibidos.push_back(sistema);
    }

    // The first shown system's large off image gives the size used for every panel; with no system
    // or a null image, the defaults of TMedidasPaineis stay.
    TMedidasPaineis medidas;
    medidas.LarguraCaixa = FScrollBox->width();
    medidas.AlturaCaixa = FScrollBox->height();
    medidas.LarguraBarraRolagem = FScrollBox->verticalScrollBar()->sizeHint().width();
    if (!exibidos.empty()) {
        const QImage grande = exibidos.front()->ImagemOffGrande();
        if (!grande.isNull()) {
            medidas.LarguraPainel = grande.width();
            medidas.AlturaPainel = grande.height();
        }
    }
    // lugares is indexed by the shown position i, not by the position in instalados.
    const QList<QPoint> lugares = PosicoesPaineis(int(exibidos.size()), int(instalados.size()), medidas);

    int fundo = 0;
    for (size_t i = 0; i < exibidos.size(); ++i) {
        const ISistemaPtr &sistema = exibidos[i];
        QString legenda = sistema->Rotulo();
        // Cloud systems get the suffix in the tree caption only.
        if (sistema->Plataforma() == ptNuvem)
            legenda += QStringLiteral(" (ZIRadaz)");
        auto *no = new QTreeWidgetItem(FNoSistemas, {legenda});
        if (FIconesArvore)
            no->setIcon(0, QIcon(QPixmap::fromImage(
                               FIconesArvore->Imagem(sistema->IndiceImagem() + kDeslocamentoIconeArvore))));
        // This index equals the panel's place in FPaineis because nodes and panels are pushed in
        // the same order.
        no->setData(0, kPapelSistema, int(i));
        FNosSistemas.push_back(no);

        // The launch callback reads the system from the panel at the moment of the click, and
        // ExecutarSistema then takes its own copy.
        auto *painel = new TPainelSistema(
            FScrollBox, FConteudo, sistema, int(i), [this](TPainelSistema *p) { PainelSelecionado(p); },
            [this](TPainelSistema *p) { PainelFocado(p); },
            [this](TPainelSistema *p) { ExecutarSistema(p->Sistema()); });
        painel->move(lugares[int(i)]);
        painel->show();
        FPaineis.push_back(painel);
        // bottom() is inclusive, so adding 1 gives the first pixel below the lowest panel.
        fundo = std::max(fundo, painel->geometry().bottom() + 1);
    }
    // Example: panels ending at 400 in a 353-high box give a height of 408. That is taller than
    // the box, so the width shrinks by the scroll bar's width and the panels do not pass under it.
    // With fundo 100 the height stays 353 and the full width is kept.
    FConteudo->resize(FScrollBox->width(), std::max(fundo + 8, FScrollBox->height()));
    if (FConteudo->height() > FScrollBox->height())
        FConteudo->resize(FScrollBox->width() - FScrollBox->verticalScrollBar()->sizeHint().width(),
                          FConteudo->height());
    FNoSistemas->setExpanded(true);

    // An empty path means nothing was current, as on the first build, so the current node and
    // scroll are left alone.
    if (!noAtual.isEmpty()) {
        if (QTreeWidgetItem *no = NoPorCaminho(FArvore, noAtual))
            FArvore->setCurrentItem(no);
        // Lays the items out now so the scroll bar's range covers the rebuilt tree before its old
        // value is set back.
        FArvore->doItemsLayout();
        FArvore->verticalScrollBar()->setValue(rolagemArvore);
    }
    for (TPainelSistema *painel : FPaineis)
        painel->SetSelecionado(painel->Sistema() && painel->Sistema()->Codigo() == sistemaAtual);
    // If the content got shorter, the scroll bar clamps the old value to its new range.
    FScrollBox->verticalScrollBar()->setValue(rolagemPaineis);
}

void TfrmPrincipal::CarregarMensagemTema() { FAreaMensagemTema->Carregar(); }

void TfrmPrincipal::ExecutarSistema(ISistemaPtr Sistema)
{
    // A second call during a launch returns at once; the wait below may deliver another
    // double-click.
    if (!Sistema || FExecutandoSistema)
        return;
    FExecutandoSistema = true;
    try {
        // A system that is already running is only brought to the front.
        if (!Sistema->Executando()) {
            // A local system goes through the access tool when that is installed.
            const IFerramentaAcessoPtr ferramenta =
                CatalogoSistemas() ? CatalogoSistemas()->FerramentaAcesso() : nullptr;
            // Only systems that are ISistemaLocal go through the access tool, and it gets the
            // system code. That path has no wait and no focusing here.
            if (ferramenta && ferramenta->Existe() && std::dynamic_pointer_cast<ISistemaLocal>(Sistema)) {
                ferramenta->Executar(Sistema->Codigo());
            } else {
                Sistema->Executar();
                // Waits EsperaAposExecutar before bringing the new system's window forward.
                AguardarResponsivo(EsperaAposExecutar);
                Sistema->Focar();
            }
        } else {
            Sistema->Focar();
        }
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(" -> ") + e.Message());
        ui_hooks::MostrarCaixaMensagem(e.Message(), QString(), ui_hooks::Icone::Erro, ui_hooks::Botoes::Ok);
    }
    FExecutandoSistema = false;
    // The deferred rebuild runs after the flag is cleared, so CarregarSistemas would not defer it
    // again.
    if (FRecarregarAoTerminar) {
        FRecarregarAoTerminar = false;
        MontarSistemas();
    }
}

// Returns the first selected panel in display order, or null when none is selected.
TPainelSistema *TfrmPrincipal::PainelSistemaSelecionado() const
{
    for (TPainelSistema *painel : FPaineis)
        if (painel->Selecionado())
            return painel;
    return nullptr;
}

// The clicked panel becomes the only selected one and the tree loses focus, so TeclaPressionada
// sends keys to the panels.
void TfrmPrincipal::PainelSelecionado(TPainelSistema *painel)
{
    for (TPainelSistema *p : FPaineis)
        p->SetSelecionado(p == painel);
    if (FArvore->hasFocus())
        FArvore->clearFocus();
}

// Hover highlight: at most one panel is lit, and null lights none.
void TfrmPrincipal::PainelFocado(TPainelSistema *painel)
{
    for (TPainelSistema *p : FPaineis)
        p->SetFocado(p == painel);
}

void TfrmPrincipal::SelecionarPainel(TPainelSistema *painel)
{
    for (TPainelSistema *p : FPaineis)
        p->SetSelecionado(p == painel);
    // Zero margins scroll the box just enough to show the whole panel.
    if (painel)
        FScrollBox->ensureWidgetVisible(painel, 0, 0);
}

void TfrmPrincipal::leaveEvent(QEvent *evento)
{
    EsconderOn();
    TFormPadrao::leaveEvent(evento);
}

// Runs when the pointer leaves the window or moves over the background or theme image.
void TfrmPrincipal::EsconderOn()
{
    for (const TParBotao *par : {&FFechar, &FMinimizar, &FInformacao, &FAtendimento})
        par->On->hide();
    PainelFocado(nullptr);
}

// Looks the action up by name in the application; an unknown name or a missing FAplicacao does
// nothing.
void TfrmPrincipal::ExecutarAcao(const QString &nome)
{
    if (!FAplicacao)
        return;
    if (QAction *acao = FAplicacao->Acao(nome))
        acao->trigger();
}

void TfrmPrincipal::ArvoreDuploClique()
{
    QTreeWidgetItem *no = FArvore->currentItem();
    if (!no)
        return;
    // System nodes come first; an index outside FPaineis does nothing.
    const QVariant sistema = no->data(0, kPapelSistema);
    if (sistema.isValid()) {
        const int indice = sistema.toInt();
        if (indice >= 0 && indice < int(FPaineis.size())) {
            SelecionarPainel(FPaineis[indice]);
            ExecutarSistema(FPaineis[indice]->Sistema());
        }
        return;
    }
    // Fixed child nodes run their action. Group nodes hold no action, so nothing runs here and
    // only the tree's own double-click expand applies.
    const QString acao = no->data(0, kPapelAcao).toString();
    if (!acao.isEmpty())
        ExecutarAcao(acao);
}

bool TfrmPrincipal::event(QEvent *evento)
{
    // The base class handles the event first, and every window activation then runs Ativar.
    const bool resultado = TFormPadrao::event(evento);
    if (evento->type() == QEvent::WindowActivate)
        Ativar();
    return resultado;
}

void TfrmPrincipal::Ativar()
{
    const bool primeira = FPrimeiraAtivacao;
    // A false hook closes the window before any system is loaded, and nothing after it runs.
    if (FPrimeiraAtivacao) {
        FPrimeiraAtivacao = false;
        if (AoPrimeiraAtivacao && !AoPrimeiraAtivacao(this)) {
            close();
            return;
        }
        CarregarSistemas();
    }
    // The theme message is reloaded on every activation.
    CarregarMensagemTema();
    // Coming back from a dialog keeps the tree's node and scroll and the selected panel:
    // jumping to the top would put another system under the mouse for the next double-click.
    if (!primeira && FArvore->currentItem())
        return;
    // The first activation, or one with no current node, starts at the systems group and selects
    // the first panel. With no panels, the tree is the widget passed to FocarEmSeguida.
    FArvore->setCurrentItem(FArvore->topLevelItem(0));
    QWidget *focar = nullptr;
    if (!FPaineis.empty())
        SelecionarPainel(FPaineis.front());
    else
        focar = FArvore;
    if (FAplicacao)
        FAplicacao->FocarEmSeguida(focar);
}

void TfrmPrincipal::closeEvent(QCloseEvent *evento)
{
    // Nothing was downloaded to start as the window goes: no update of the hub itself is
    // fetched yet.
    TFormPadrao::closeEvent(evento);
}

bool TfrmPrincipal::eventFilter(QObject *objeto, QEvent *evento)
{
    // Only the scroll area's viewport and content are handled here. A mouse move clears the hover,
    // and a wheel over the viewport is consumed by RodaMouse; everything else goes to the base
    // class.
    if (FScrollBox && (objeto == FScrollBox->viewport() || objeto == FConteudo)) {
        if (evento->type() == QEvent::MouseMove)
            PainelFocado(nullptr);
        else if (evento->type() == QEvent::Wheel && objeto == FScrollBox->viewport())
            return RodaMouse(static_cast<QWheelEvent *>(evento));
    }
    return TFormPadrao::eventFilter(objeto, evento);
}

bool TfrmPrincipal::RodaMouse(QWheelEvent *evento)
{
    // Example: one notch is 120 units of angleDelta, and with wheelScrollLines at 3 that gives 3
    // single steps, upward for a positive delta. A delta below 120 still gives one step because of
    // the max with 1.
    const int passos = std::abs(evento->angleDelta().y()) / 120 * QApplication::wheelScrollLines();
    const auto acao = evento->angleDelta().y() > 0 ? QAbstractSlider::SliderSingleStepSub
                                                   : QAbstractSlider::SliderSingleStepAdd;
    for (int i = 0; i < std::max(passos, 1); ++i)
        FScrollBox->verticalScrollBar()->triggerAction(acao);
    evento->accept();
    return true;
}

bool TfrmPrincipal::TeclaPressionada(QKeyEvent *evento)
{
    // Only while this window is active: keys go to the tree when it has focus and a current node,
    // otherwise to the panels when one is selected. Anything not taken falls to TratarTeclaPadrao.
    if (isActiveWindow()) {
        if (FArvore->hasFocus() && FArvore->currentItem()) {
            if (TeclaArvore(evento))
                return true;
        } else if (PainelSistemaSelecionado()) {
            if (TeclaPaineis(evento))
                return true;
        }
    }
    return TratarTeclaPadrao(evento);
}

bool TfrmPrincipal::TeclaArvore(QKeyEvent *evento)
{
    QTreeWidgetItem *no = FArvore->currentItem();
    switch (evento->key()) {
    // Tab leaves the tree and selects the first panel lying wholly in view. With none fully
    // visible, focus is only cleared.
    case Qt::Key_Tab: {
        FArvore->clearFocus();
        // The visible rectangle in content coordinates: its top is the scroll value and its size
        // is the viewport's.
        const QRect visivel(QPoint(0, FScrollBox->verticalScrollBar()->value()), FScrollBox->viewport()->size());
        for (TPainelSistema *painel : FPaineis)
            if (visivel.contains(painel->geometry())) {
                SelecionarPainel(painel);
                break;
            }
        return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ArvoreDuploClique();
        return true;
    case Qt::Key_Left:
        no->setExpanded(false);
        return true;
    case Qt::Key_Right:
        no->setExpanded(true);
        return true;
    case Qt::Key_Up:
        // NoAcima and NoAbaixo replace the tree's own navigation; when they give null nothing
        // moves, but the key is still consumed.
        if (QTreeWidgetItem *destino = NoAcima(FArvore, no))
            FArvore->setCurrentItem(destino);
        return true;
    case Qt::Key_Down:
        if (QTreeWidgetItem *destino = NoAbaixo(FArvore, no))
            FArvore->setCurrentItem(destino);
        return true;
    default:
        return false;
    }
}

bool TfrmPrincipal::TeclaPaineis(QKeyEvent *evento)
{
    // Only reached with a panel selected, so atual is not null.
    TPainelSistema *atual = PainelSistemaSelecionado();
    TDirecao direcao;
    switch (evento->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        ExecutarSistema(atual->Sistema());
        return true;
    case Qt::Key_Tab:
        // The panel stays selected while the tree takes focus.
        FArvore->setFocus(Qt::TabFocusReason);
        return true;
    case Qt::Key_Left:
        direcao = TDirecao::Esquerda;
        break;
    case Qt::Key_Right:
        direcao = TDirecao::Direita;
        break;
    case Qt::Key_Up:
        direcao = TDirecao::Cima;
        break;
    case Qt::Key_Down:
        direcao = TDirecao::Baixo;
        break;
    default:
        return false;
    }
    // Arrows move by the panel's Indice through PainelDestino; a negative result leaves the key to
    // the default handler.
    const int destino = PainelDestino(atual->Indice(), direcao, int(FPaineis.size()));
    if (destino < 0)
        return false;
    SelecionarPainel(FPaineis[destino]);
    return true;
}
