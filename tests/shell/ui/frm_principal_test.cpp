/*
 * Exercises the main window against fake systems built from a fixed demo catalogue, which the
 * fixture hands to the window through the SistemasInstalados and SistemaPermitido callbacks of
 * TFonteSistemas. Abrir shows the window; the tree of systems and the two-column grid of panels
 * come from those callbacks, and CarregarSistemas rebuilds both later. The tests check the fixed
 * layout, panel placement and which systems are listed. They also cover keyboard moves in grid and
 * tree, and that the current node, scrolls and selected panel survive a modal dialog. Further
 * tests cover hover pictures, launches with the nested wait after them, and wheel scrolling; one
 * standalone test covers the label that cuts long text with an ellipsis.
 */
#include "app/ui/frm_principal.h"
#include "shell/ui/imagem.h"
#include "shell/ui/janela_teste.h"
#include "app/ui/painel_sistema.h"
#include "app/ui/tdm_aplicacao.h"
#include "systems/ui/tdm_sistemas.h"
#include "shell/ui/sistema_falso.h"

#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/text/cp1252.h"
#include "foundation/ui_hooks.h"
#include "support/temp_root.h"

#include "shell/ui/rotulo_reticencias.h"

#include <QDialog>
#include <QFile>
#include <QHelpEvent>
#include <QToolTip>
#include <QLabel>
#include <QTimer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTreeWidget>
#include <QtTest/QTest>
#include <gtest/gtest.h>

namespace {

using SistemaFalsoPtr = std::shared_ptr<TSistemaFalso>;

// One catalogue entry holds the system code, its caption, its image index and the base name of its
// icon file. Neither codigo nor indice follows the entry's position, as code 9 at index 8 and code
// 114 at index 10 show.
struct TDemo
{
    int codigo;
    const char *rotulo;
    int indice;
    const char *arquivo;
};

// The demo catalogue's product line, in catalogue order.
const TDemo kDemo[] = {
    {1, "KVDPessoal", 0, "kvdpessoal"},     {2, "KVFiscal", 1, "kvfiscal"},     {3, "KVContábil", 2, "kvcontabil"},
    {4, "KVPatrimônio", 3, "kvpatrimonio"}, {5, "KVHonorários", 4, "kvhonorarios"}, {6, "KVProtocolo", 5, "kvprotocolo"},
    {7, "KVLalur", 6, "kvlalur"},           {9, "KVPortal", 8, "kvportal"},     {10, "KVAgenda", 9, "kvagenda"},
    {114, "KVXML", 10, "kvxml"},
};

class JanelaPrincipal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        janela_teste::PrepararAparencia();
        dm = std::make_unique<TdmAplicacao>();
        // A 16 by 16 image list holding the tree's own icons; Sistema adds each fake system's icon
        // to it.
        icones = std::make_unique<TListaImagens>(16, 16);
        CarregarIconesArvore(*icones);
    }

    // Makes a fake system from catalogue entry n modulo the ten entries, so n = 11 gives code 2
    // with image index 1. Its icon is loaded from the rendered resources and stored at indice +
    // kDeslocamentoIconeArvore, the slot the tree icon check reads back.
    SistemaFalsoPtr Sistema(int n, TPlataforma plataforma = ptWindows)
    {
        const TDemo &d = kDemo[n % std::size(kDemo)];
        auto sistema = std::make_shared<TSistemaFalso>(d.codigo, QString::fromUtf8(d.rotulo), plataforma, d.indice,
                                                       QString::fromLatin1(d.arquivo));
        const QImage icone(QStringLiteral(KV_RESOURCES_DIR "/rendered/systems/") +
                           QString::fromLatin1(d.arquivo) + QStringLiteral("_icone.bmp"));
        icones->Armazenar(d.indice + kDeslocamentoIconeArvore, icone);
        return sistema;
    }
    // Adds catalogue entries 0 to quantidade - 1, so the systems keep catalogue order and panel i
    // belongs to instalados[i].
    void Instalar(int quantidade)
    {
        for (int i = 0; i < quantidade; ++i)
            instalados.push_back(Sistema(i));
    }

    // The window, shown and active: its first activation builds the list.
    TfrmPrincipal &Abrir()
    {
        TFonteSistemas fonte;
        // The callback copies instalados at each call, so systems added or erased later show up on
        // the next CarregarSistemas.
        fonte.SistemasInstalados = [this] {
            std::vector<ISistemaPtr> lista(instalados.begin(), instalados.end());
            return lista;
        };
        // When permitido is left unset, the window keeps the SistemaPermitido of a default
        // TFonteSistemas.
        if (permitido)
            fonte.SistemaPermitido = permitido;
        janela = std::make_unique<TfrmPrincipal>(dm.get(), icones.get(), fonte);
        // A short wait after each launch keeps the tests quick; the tests that check the wait
        // itself raise it to 300.
        janela->EsperaAposExecutar = 20;
        dm->DefinirJanelaPrincipal(janela.get());
        EXPECT_TRUE(janela_teste::Exibir(janela.get()));
        return *janela;
    }

    // Returns the index of the selected panel, or -1 when none is selected.
    int Selecionado() const
    {
        TPainelSistema *p = janela->PainelSistemaSelecionado();
        return p ? p->Indice() : -1;
    }
    void Tecla(Qt::Key tecla)
    {
        // Keys go where a real keyboard would send them: to the focused widget, or to the window
        // when nothing has focus.
        QWidget *alvo = QApplication::focusWidget() ? QApplication::focusWidget() : janela.get();
        QTest::keyClick(alvo, tecla);
    }
    // Captions of the system nodes in tree order, used to compare what is listed.
    QStringList FilhosSistemas() const
    {
        QStringList legendas;
        for (QTreeWidgetItem *no : janela->NosSistemas())
            legendas << no->text(0);
        return legendas;
    }

    std::unique_ptr<TdmAplicacao> dm;
    std::unique_ptr<TListaImagens> icones;
    std::vector<SistemaFalsoPtr> instalados;
    std::function<bool(const ISistemaPtr &)> permitido;
    std::unique_ptr<TfrmPrincipal> janela;
};

TEST_F(JanelaPrincipal, LayoutOfTheBorderlessWindow)
{
    TfrmPrincipal &j = Abrir();
    EXPECT_EQ(j.size(), QSize(875, 638));
    EXPECT_TRUE(j.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(j.windowTitle(), QStringLiteral("KVTrivenor"));
    // The close, minimise and information buttons sit in the top right corner. Each is checked
    // through its Off picture, the one shown when the mouse is elsewhere.
    EXPECT_EQ(j.BotaoFechar().Off->geometry(), QRect(847, 5, 24, 22));
    EXPECT_EQ(j.BotaoMinimizar().Off->geometry(), QRect(809, 5, 24, 22));
    EXPECT_EQ(j.BotaoInformacao().Off->geometry(), QRect(777, 5, 24, 22));
    EXPECT_EQ(j.BotaoAtendimento().Off->geometry(), QRect(537, 531, 262, 63));
    EXPECT_EQ(j.RotuloCliente()->geometry(), QRect(447, 51, 349, 17));
    EXPECT_EQ(j.RotuloUsuario()->geometry(), QRect(447, 93, 349, 17));
    for (QLabel *rotulo : {j.RotuloCliente(), j.RotuloUsuario()}) {
        EXPECT_EQ(rotulo->font().family(), QStringLiteral("Tahoma"));
        EXPECT_EQ(rotulo->font().pixelSize(), 12);
        EXPECT_FALSE(rotulo->font().bold()) << "plain, not bold";
    }
    EXPECT_EQ(j.ImagemTema()->geometry(), QRect(0, 514, 469, 123));
    EXPECT_EQ(j.Arvore()->geometry(), QRect(97, 152, 311, 353));
    EXPECT_EQ(j.ScrollBox()->geometry(), QRect(458, 155, 327, 353));
    // Fixed nodes, found by caption; only "Utilitários" and "Clientes" open.
    QStringList primeiroNivel;
    // Collects the top-level captions in tree order.
    for (int i = 0; i < j.Arvore()->topLevelItemCount(); ++i)
        primeiroNivel << j.Arvore()->topLevelItem(i)->text(0);
    EXPECT_EQ(primeiroNivel, (QStringList{QStringLiteral("Sistemas Kavelin"), QStringLiteral("Configurações Gerais"),
                                          QStringLiteral("Utilitários"), QStringLiteral("Clientes")}));
    EXPECT_FALSE(j.No(QStringLiteral("Configurações Gerais"))->isExpanded());
    EXPECT_TRUE(j.No(QStringLiteral("Utilitários"))->isExpanded());
    EXPECT_TRUE(j.No(QStringLiteral("Clientes"))->isExpanded());
    EXPECT_EQ(j.No(QStringLiteral("Clientes"))->childCount(), 3);
    EXPECT_EQ(j.No(QStringLiteral("Utilitários"))->childCount(), 5);
}

TEST_F(JanelaPrincipal, PanelPlacesInTwoColumns)
{
    // Expected top-left corners: columns at x 42 and 184, rows 117 apart from y 8, filled left to
    // right.
    struct Caso
    {
        int instalados;
        std::vector<QPoint> esperados; // before the half scroll bar of 7 or more
    } casos[] = {
        {1, {{42, 8}}},
        {3, {{42, 8}, {184, 8}, {42, 125}}},
        {8, {{42, 8}, {184, 8}, {42, 125}, {184, 125}, {42, 242}, {184, 242}, {42, 359}, {184, 359}}},
    };
    // Abrir replaces the window in each round, so every case starts from a fresh layout.
    for (const auto &c : casos) {
        instalados.clear();
        Instalar(c.instalados);
        TfrmPrincipal &j = Abrir();
        // From 7 systems on, every panel moves left by half the width of the box's scroll bar. For
        // 8 systems the last panel is expected at (184 - a, 359).
        const int a = c.instalados >= 7 ? j.ScrollBox()->verticalScrollBar()->sizeHint().width() / 2 : 0;
        ASSERT_EQ(j.Paineis().size(), c.esperados.size());
        for (size_t i = 0; i < c.esperados.size(); ++i) {
            EXPECT_EQ(j.Paineis()[i]->pos(), c.esperados[i] - QPoint(a, 0)) << c.instalados << " systems, panel " << i;
            EXPECT_EQ(j.Paineis()[i]->size(), QSize(100, 100));
        }
        if (c.instalados >= 7) {
            // Guards the 7-or-more cases: a zero shift would let the comparisons above pass
            // without testing the scroll bar's effect.
            EXPECT_GT(a, 0);
        }
    }
}

TEST_F(JanelaPrincipal, WhatIsListedAndHow)
{
    instalados.push_back(Sistema(0));
    // A system with image index -1, which must not be listed.
    instalados.push_back(std::make_shared<TSistemaFalso>(11, QStringLiteral("KVTrivenor"), ptWindows, -1, QString()));
    // A cloud system, whose caption gains the cloud name in parentheses.
    instalados.push_back(Sistema(1, ptNuvem));
    instalados.push_back(Sistema(2));
    // Code 3 is refused, so the third catalogue entry appears neither as a node nor as a panel.
    permitido = [](const ISistemaPtr &s) { return s->Codigo() != 3; };
    TfrmPrincipal &j = Abrir();

    // Image index -1 never shows; the cloud system carries the cloud name; the refused one is absent.
    EXPECT_EQ(FilhosSistemas(), (QStringList{QStringLiteral("KVDPessoal"), QStringLiteral("KVFiscal (ZIRadaz)")}));
    ASSERT_EQ(j.Paineis().size(), 2u);
    // The second panel belongs to code 2, the cloud system, because code 11 is not listed and code
    // 3 is refused.
    EXPECT_EQ(j.Paineis()[1]->Sistema()->Codigo(), 2);
    // The node's icon is compared with the image stored for index 0, at their centre pixel.
    EXPECT_EQ(j.NosSistemas()[0]->icon(0).pixmap(16).toImage().pixelColor(8, 8),
              icones->Imagem(0 + kDeslocamentoIconeArvore).pixelColor(8, 8));
    // The rebuild replaces everything.
    instalados.erase(instalados.begin());
    // With the first system removed, a rebuild leaves only the cloud system, in both tree and
    // grid.
    j.CarregarSistemas();
    EXPECT_EQ(FilhosSistemas(), (QStringList{QStringLiteral("KVFiscal (ZIRadaz)")}));
    EXPECT_EQ(j.Paineis().size(), 1u);
}

TEST_F(JanelaPrincipal, WithNothingToListTheTreeGetsTheFocus)
{
    TfrmPrincipal &j = Abrir();
    EXPECT_TRUE(j.Paineis().empty());
    EXPECT_TRUE(FilhosSistemas().isEmpty());
    // The tree gets focus later, from the focus timer that other tests wait 150 ms for, so the
    // check is polled for up to a second.
    QTRY_VERIFY_WITH_TIMEOUT(j.Arvore()->hasFocus(), 1000);
    EXPECT_EQ(j.Arvore()->currentItem(), j.No(QStringLiteral("Sistemas Kavelin")));
}

TEST_F(JanelaPrincipal, ArrowsMoveTheSelectionInTheGrid)
{
    // Five panels form the rows 0 1, 2 3 and 4; the last row holds only a left panel.
    Instalar(5);
    TfrmPrincipal &j = Abrir();
    ASSERT_EQ(Selecionado(), 0);
    // Once the focus timer has run, the grid must still hold the keys, because panels exist.
    QTest::qWait(150); // the focus timer
    ASSERT_FALSE(j.Arvore()->hasFocus());
    struct Passo
    {
        Qt::Key tecla;
        int esperado;
    } passos[] = {
        {Qt::Key_Left, 0},  // left column: nothing
        {Qt::Key_Right, 1}, {Qt::Key_Right, 1}, // right column: nothing
        {Qt::Key_Down, 3},  {Qt::Key_Down, 4},  // the last row has only a left panel
        {Qt::Key_Down, 4},  {Qt::Key_Up, 2},    {Qt::Key_Left, 2}, {Qt::Key_Up, 0},
        {Qt::Key_Up, 0},
    };
    // Trace: from 3, no panel lies directly below, so Down moves to 4 at the left of the last row.
    // From 4, Down stays and Up goes to 2.
    for (const auto &p : passos) {
        Tecla(p.tecla);
        EXPECT_EQ(Selecionado(), p.esperado) << "after key " << p.tecla;
    }
}

TEST_F(JanelaPrincipal, TreeKeysAndTabBetweenTreeAndPanels)
{
    // Nine systems make five rows, more than the box shows, so it can scroll.
    Instalar(9);
    TfrmPrincipal &j = Abrir();
    QTest::qWait(150);
    // Scroll the box to its end: Tab picks the first panel entirely in view.
    j.ScrollBox()->verticalScrollBar()->setValue(j.ScrollBox()->verticalScrollBar()->maximum());
    // Tab from a panel moves focus to the tree.
    Tecla(Qt::Key_Tab);
    ASSERT_TRUE(j.Arvore()->hasFocus());
    QTreeWidget *arvore = j.Arvore();
    auto atual = [&] { return arvore->currentItem()->text(0); };
    // The walk starts from the systems node, which is open.
    arvore->setCurrentItem(j.No(QStringLiteral("Sistemas Kavelin")));

    // Down into the open system node, along, and out of its last child into the next group.
    Tecla(Qt::Key_Down);
    EXPECT_EQ(atual(), QStringLiteral("KVDPessoal"));
    // From the last system node, Down leaves the group for the next top-level node.
    arvore->setCurrentItem(j.NosSistemas().back());
    Tecla(Qt::Key_Down);
    EXPECT_EQ(atual(), QStringLiteral("Configurações Gerais"));
    // A closed group with children: Down goes to its next sibling, not into it.
    Tecla(Qt::Key_Down);
    EXPECT_EQ(atual(), QStringLiteral("Utilitários"));
    // Up onto a sibling that is open goes to the item just above instead.
    Tecla(Qt::Key_Down);
    // Utilitários is open, so Down enters its first child, and Up from there returns to the group.
    EXPECT_EQ(atual(), QStringLiteral("Cópias de Segurança"));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(atual(), QStringLiteral("Utilitários"));
    arvore->setCurrentItem(j.No(QStringLiteral("Clientes")));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(atual(), QStringLiteral("Manutenção da Base de Dados"));
    // Right opens, Left closes; the last item stays put on Down; the first on Up.
    arvore->setCurrentItem(j.No(QStringLiteral("Configurações Gerais")));
    Tecla(Qt::Key_Right);
    EXPECT_TRUE(j.No(QStringLiteral("Configurações Gerais"))->isExpanded());
    Tecla(Qt::Key_Left);
    EXPECT_FALSE(j.No(QStringLiteral("Configurações Gerais"))->isExpanded());
    // This is the last item in the tree, so Down has nowhere to go.
    arvore->setCurrentItem(j.No(QStringLiteral("ZIRadaz")));
    Tecla(Qt::Key_Down);
    EXPECT_EQ(atual(), QStringLiteral("ZIRadaz"));
    // This is the first top-level item, so Up stays on it.
    arvore->setCurrentItem(j.No(QStringLiteral("Sistemas Kavelin")));
    Tecla(Qt::Key_Up);
    EXPECT_EQ(atual(), QStringLiteral("Sistemas Kavelin"));

    // Tab from the tree selects the first panel wholly in view.
    Tecla(Qt::Key_Tab);
    EXPECT_FALSE(j.Arvore()->hasFocus());
    TPainelSistema *escolhido = j.PainelSistemaSelecionado();
    ASSERT_NE(escolhido, nullptr);
    // The chosen panel must lie wholly between the scroll value and the value plus the viewport's
    // height. With the box scrolled to its end the first row is out of view, so the index is above
    // 1.
    const int topo = j.ScrollBox()->verticalScrollBar()->value();
    EXPECT_GE(escolhido->y(), topo);
    EXPECT_LE(escolhido->geometry().bottom(), topo + j.ScrollBox()->viewport()->height());
    EXPECT_GT(escolhido->Indice(), 1);

    // Enter on a system node launches it.
    Tecla(Qt::Key_Tab);
    // Tab has returned focus to the tree. Return on the third system node launches instalados[2]
    // once and selects its panel.
    arvore->setCurrentItem(j.NosSistemas()[2]);
    Tecla(Qt::Key_Return);
    EXPECT_EQ(instalados[2]->Execucoes, 1);
    EXPECT_EQ(Selecionado(), 2);
}

TEST_F(JanelaPrincipal, ADoubleClickOpensOrClosesAGroupNodeButEnterLeavesIt)
{
    Instalar(2);
    TfrmPrincipal &j = Abrir();
    QTreeWidget *arvore = j.Arvore();
    // A closed group with children, so a double-click can open it.
    QTreeWidgetItem *grupo = j.No(QStringLiteral("Configurações Gerais"));
    const auto duploClique = [&](QTreeWidgetItem *no) {
        const QPoint ponto = arvore->visualItemRect(no).center();
        // A double-click comes after a first click, as with a real mouse.
        QTest::mouseClick(arvore->viewport(), Qt::LeftButton, {}, ponto);
        QTest::mouseDClick(arvore->viewport(), Qt::LeftButton, {}, ponto);
    };
    ASSERT_FALSE(grupo->isExpanded());
    duploClique(grupo);
    EXPECT_TRUE(grupo->isExpanded());
    duploClique(grupo);
    EXPECT_FALSE(grupo->isExpanded());
    // The systems node starts open, so this double-click closes it, and neither system is run.
    duploClique(j.No(QStringLiteral("Sistemas Kavelin")));
    EXPECT_FALSE(j.No(QStringLiteral("Sistemas Kavelin"))->isExpanded());
    EXPECT_EQ(instalados[0]->Execucoes + instalados[1]->Execucoes, 0) << "a group node runs nothing";

    // Enter runs the double-click's handler only: a group stays as it is.
    arvore->setFocus();
    arvore->setCurrentItem(grupo);
    QTest::keyClick(arvore, Qt::Key_Return);
    EXPECT_FALSE(grupo->isExpanded());
}

// A dialog opened from a node far down the tree, closed again (with the list of systems
// rebuilt meanwhile, as after the office or the users changed): the same node is current at
// the same scroll, so a second double-click at the same place hits the same node.
TEST_F(JanelaPrincipal, AfterADialogTheTreeKeepsItsNodeScrollAndPanel)
{
    Instalar(10);
    TfrmPrincipal &j = Abrir();
    QTreeWidget *arvore = j.Arvore();
    // With this group open the tree is longer than its view, so each case can scroll.
    j.No(QStringLiteral("Configurações Gerais"))->setExpanded(true);
    struct Caso
    {
        const char *no;
        bool reconstruir;
    } casos[] = {{"ZIRadaz", false}, {"ZIRadaz", true}, {"KVXML", true}, {"Configurar Dados", true}};
    for (const Caso &c : casos) {
        QTreeWidgetItem *no = j.No(QString::fromUtf8(c.no));
        ASSERT_NE(no, nullptr) << c.no;
        arvore->setCurrentItem(no);
        arvore->scrollToItem(no, QAbstractItemView::PositionAtCenter);
        // Panel 7 is selected too, to check that the grid's selection and scroll are kept across
        // the dialog.
        j.SelecionarPainel(j.Paineis()[7]);
        QScrollBar *barra = arvore->verticalScrollBar();
        ASSERT_GT(barra->value(), 0) << c.no << ": the tree must be scrolled for the case to mean anything";
        const int rolagem = barra->value();
        const int rolagemPaineis = j.ScrollBox()->verticalScrollBar()->value();
        const QPoint ponto = arvore->visualItemRect(no).center();
        // Screenshot names use the node's first word in lower case; for example, "Configurar
        // Dados" gives principal-arvore-configurar.
        const QString foto = QStringLiteral("principal-arvore-") + QString::fromUtf8(c.no).section(u' ', 0, 0).toLower();
        janela_teste::Capturar(&j, foto + QStringLiteral("-antes-dialogo"));

        QDialog dialogo(&j);
        // The timer fires inside exec's event loop: it rebuilds if the case asks for it and then
        // rejects, so exec returns after about 50 ms.
        QTimer::singleShot(50, &dialogo, [&] {
            if (c.reconstruir)
                j.CarregarSistemas();
            dialogo.reject();
        });
        dialogo.exec();
        // Waits until the window is shown again after the dialog closes.
        ASSERT_TRUE(janela_teste::Exibir(&j));
        QTest::qWait(150); // the focus timer
        janela_teste::Capturar(&j, foto + QStringLiteral("-depois-dialogo"));

        ASSERT_NE(arvore->currentItem(), nullptr) << c.no;
        EXPECT_EQ(arvore->currentItem()->text(0), QString::fromUtf8(c.no));
        EXPECT_EQ(barra->value(), rolagem) << c.no;
        // The point is the node's centre as measured before the dialog. Finding the same node
        // there means both the scroll and the row layout were kept.
        const QTreeWidgetItem *sob = arvore->itemAt(ponto);
        ASSERT_NE(sob, nullptr) << c.no;
        EXPECT_EQ(sob->text(0), QString::fromUtf8(c.no)) << "the node under the mouse is still the same";
        EXPECT_EQ(Selecionado(), 7) << c.no;
        EXPECT_EQ(j.ScrollBox()->verticalScrollBar()->value(), rolagemPaineis) << c.no;
    }
}

TEST_F(JanelaPrincipal, HoverAndSelectionPictures)
{
    Instalar(4);
    TfrmPrincipal &j = Abrir();
    TPainelSistema *primeiro = j.Paineis()[0];
    TPainelSistema *segundo = j.Paineis()[1];
    // The first panel starts selected and shows its On picture; the second shows none.
    EXPECT_EQ(primeiro->ImagemVisivel(), primeiro->ImagemOn());
    EXPECT_EQ(segundo->ImagemVisivel(), nullptr);

    // Hovering the selected panel enlarges its On picture. Hovering another panel gives that one
    // its enlarged Off picture and returns the first to On.
    QTest::mouseMove(primeiro->ImagemOn(), QPoint(40, 40));
    EXPECT_EQ(primeiro->ImagemVisivel(), primeiro->ImagemOnGrande());
    QTest::mouseMove(segundo->ImagemOff(), QPoint(40, 40));
    EXPECT_EQ(primeiro->ImagemVisivel(), primeiro->ImagemOn());
    EXPECT_EQ(segundo->ImagemVisivel(), segundo->ImagemOffGrande());
    janela_teste::Capturar(&j, QStringLiteral("principal-foco-e-selecao"));

    // The background takes the hover away; a click on the large picture selects.
    QTest::mouseMove(j.Fundo(), QPoint(20, 300));
    EXPECT_EQ(segundo->ImagemVisivel(), nullptr);
    // Selecting panel 1 leaves panel 0 with no picture, since it is neither selected nor hovered
    // any more.
    QTest::mouseClick(segundo->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(Selecionado(), 1);
    EXPECT_EQ(primeiro->ImagemVisivel(), nullptr);

    // The window buttons light up under the mouse and go dark over the background.
    QTest::mouseMove(j.BotaoFechar().Off, QPoint(5, 5));
    EXPECT_TRUE(j.BotaoFechar().On->isVisible());
    QTest::mouseMove(j.Fundo(), QPoint(20, 300));
    EXPECT_FALSE(j.BotaoFechar().On->isVisible());

    // Leaving the window straight from a lit button (no move over the background) darkens it.
    QTest::mouseMove(j.BotaoFechar().Off, QPoint(5, 5));
    ASSERT_TRUE(j.BotaoFechar().On->isVisible());
    // A Leave event sent to the window stands for the mouse leaving it.
    QEvent saida(QEvent::Leave);
    QApplication::sendEvent(&j, &saida);
    EXPECT_FALSE(j.BotaoFechar().On->isVisible());
}

// A long office name ends in "…" and shows whole as the tooltip; a short one is left alone.
TEST(RotuloReticencias, ALongTextEndsInAnEllipsisAndShowsWholeAsTheTooltip)
{
    TRotuloReticencias rotulo;
    // At 120 pixels wide the long name does not fit, so the shown text is cut and ends in U+2026.
    rotulo.resize(120, 17);
    const QString longo = QStringLiteral("2718 - Horizonte Azul Contabilidade e Assessoria Empresarial Ltda");
    rotulo.setText(longo);
    EXPECT_TRUE(rotulo.TextoExibido().endsWith(QChar(0x2026))) << rotulo.TextoExibido().toStdString();
    rotulo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&rotulo));
    // A tooltip help event is sent directly, and the tooltip must carry the full text, not the cut
    // one.
    QHelpEvent ajuda(QEvent::ToolTip, QPoint(5, 5), rotulo.mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(&rotulo, &ajuda);
    EXPECT_EQ(QToolTip::text(), longo);
    // Hides the tooltip so it does not stay over later tests.
    QToolTip::hideText();
    // A short text fits and is shown unchanged.
    rotulo.setText(QStringLiteral("0999 - Curto"));
    EXPECT_EQ(rotulo.TextoExibido(), QStringLiteral("0999 - Curto"));
}

TEST_F(JanelaPrincipal, ARunningSystemIsFocusedInsteadOfStartedAgain)
{
    Instalar(2);
    // The second system is marked as running, so a double-click on its panel brings it forward
    // instead of launching it.
    instalados[1]->FExecutando = true;
    TfrmPrincipal &j = Abrir();
    QTest::mouseDClick(j.Paineis()[1]->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(instalados[1]->Execucoes, 0);
    EXPECT_EQ(instalados[1]->Focos, 1);
    EXPECT_EQ(Selecionado(), 1);

    // Not running: launched once, then brought to the front after the wait.
    QTest::mouseDClick(j.Paineis()[0]->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
    // The system is not running, so it gets one launch, then the focus after the wait.
    EXPECT_EQ(instalados[0]->Execucoes, 1);
    EXPECT_EQ(instalados[0]->Focos, 1);
    // A second double-click, now on the selected panel's On picture, adds a focus but no launch.
    QTest::mouseDClick(j.Paineis()[0]->ImagemOn(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(instalados[0]->Execucoes, 1);
    EXPECT_EQ(instalados[0]->Focos, 2);
}

TEST_F(JanelaPrincipal, TheWaitAfterALaunchKeepsTheWindowResponsive)
{
    Instalar(1);
    TfrmPrincipal &j = Abrir();
    j.EsperaAposExecutar = 300;
    int durante = 0;
    // The 50 ms timer fires during the 300 ms wait, which shows the wait runs an event loop
    // instead of blocking.
    QTimer::singleShot(50, [&] { ++durante; });
    j.ExecutarSistema(instalados[0]);
    EXPECT_EQ(durante, 1);
    EXPECT_EQ(instalados[0]->Focos, 1);
}

// The wait after a launch runs a nested loop: a second double-click there starts nothing, and
// a rebuild of the list asked meanwhile waits until the launch is done (the panel that was
// double-clicked is still in its handler).
TEST_F(JanelaPrincipal, ALaunchInProgressRefusesAnotherAndARebuildWaitsForIt)
{
    Instalar(2);
    TfrmPrincipal &j = Abrir();
    j.EsperaAposExecutar = 300;
    TPainelSistema *clicado = j.Paineis()[0];
    bool mesmosPaineisDurante = false;
    // This runs at 50 ms, inside the first launch's wait. It double-clicks both panels, asks for a
    // rebuild, and checks that the panels are still the same objects right after.
    QTimer::singleShot(50, [&] {
        QTest::mouseDClick(j.Paineis()[0]->ImagemOn(), Qt::LeftButton, {}, QPoint(40, 40));
        QTest::mouseDClick(j.Paineis()[1]->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
        j.CarregarSistemas();
        mesmosPaineisDurante = j.Paineis().size() == 2 && j.Paineis()[0] == clicado;
    });
    QTest::mouseDClick(clicado->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_TRUE(mesmosPaineisDurante);
    EXPECT_EQ(instalados[0]->Execucoes, 1);
    // The one focus comes from the first launch's own wait.
    EXPECT_EQ(instalados[0]->Focos, 1) << "the second double-click was refused, not turned into a focus";
    EXPECT_EQ(instalados[1]->Execucoes, 0);
    EXPECT_FALSE(j.ExecutandoSistema());
    // After the wait, the deferred rebuild has run, leaving both panels and both nodes.
    ASSERT_EQ(j.Paineis().size(), 2u) << "the rebuild ran after the launch";
    EXPECT_EQ(j.NosSistemas().size(), 2u);
}

// A program removed while the hub runs: the user is told which file is missing, and the log
// keeps it.
TEST_F(JanelaPrincipal, ALaunchOfARemovedProgramNamesTheMissingFile)
{
    // This test sets up its own temporary root and log, since the fixture has none.
    TempRoot raiz;
    ConfigurarPastasAplicacao();
    {
        // Creates an empty log file before CriarArquivoLog opens it.
        QFile ativo(TArquivoLog::CaminhoPadrao());
        ASSERT_TRUE(ativo.open(QIODevice::WriteOnly));
    }
    CriarArquivoLog();
    QStringList mensagens;
    ui_hooks::DefinirCaixaMensagem([&](const QString &texto, const QString &, ui_hooks::Icone, ui_hooks::Botoes) {
        mensagens << texto;
        return int(ui_hooks::RespostaOk);
    });
    Instalar(1);
    // The fake reports this path as missing when it is launched.
    instalados[0]->ProgramaAusente = QStringLiteral("/opt/Kavelin Zizavidadav/KVDPessoal/KVDPessoal.exe");
    TfrmPrincipal &j = Abrir();
    QTest::mouseDClick(j.Paineis()[0]->ImagemOff(), Qt::LeftButton, {}, QPoint(40, 40));
    // The hook captures mensagens by reference, so it is removed right after the double-click.
    ui_hooks::DefinirCaixaMensagem({});
    const QString esperado =
        QStringLiteral("O programa do sistema KVDPessoal não foi encontrado: /opt/Kavelin Zizavidadav/KVDPessoal/KVDPessoal.exe");
    EXPECT_EQ(mensagens, QStringList{esperado});
    QFile log(TArquivoLog::CaminhoPadrao());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The log is written in CP-1252, so it is decoded before the accented message is searched for.
    EXPECT_TRUE(cp1252::Decodificar(log.readAll()).contains(esperado));
    // The failed launch must not leave the window marked as launching.
    EXPECT_FALSE(j.ExecutandoSistema());
}

TEST_F(JanelaPrincipal, TheWheelScrollsTheSystemsBox)
{
    Instalar(10);
    TfrmPrincipal &j = Abrir();
    QScrollBar *barra = j.ScrollBox()->verticalScrollBar();
    ASSERT_GT(barra->maximum(), 0);
    const QPoint meio = j.ScrollBox()->viewport()->rect().center();
    // One notch down, a delta of -120, must move the bar by wheelScrollLines single steps, capped
    // at the maximum; for example, 3 lines of step 20 give 60.
    QWheelEvent abaixo(meio, j.ScrollBox()->viewport()->mapToGlobal(meio), {}, QPoint(0, -120), Qt::NoButton,
                       Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(j.ScrollBox()->viewport(), &abaixo);
    EXPECT_EQ(barra->value(), std::min(barra->maximum(), QApplication::wheelScrollLines() * barra->singleStep()));
    QWheelEvent acima(meio, j.ScrollBox()->viewport()->mapToGlobal(meio), {}, QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // One notch up from there must return the bar to 0.
    QApplication::sendEvent(j.ScrollBox()->viewport(), &acima);
    EXPECT_EQ(barra->value(), 0);
}

TEST_F(JanelaPrincipal, ScreenshotWithTheDemoCatalogue)
{
    // All ten catalogue entries, with the sixth as a cloud system.
    for (int i = 0; i < 10; ++i)
        instalados.push_back(Sistema(i, i == 5 ? ptNuvem : ptWindows));
    TfrmPrincipal &j = Abrir();
    // The client and user captions are set by hand for the picture.
    j.RotuloCliente()->setText(QStringLiteral("0427 - Escritório Contábil Demonstração Ltda"));
    j.RotuloUsuario()->setText(QStringLiteral("ADMINISTRADOR"));
    // Waits out the focus timer so the screenshot shows settled focus.
    QTest::qWait(150);
    janela_teste::Capturar(&j, QStringLiteral("principal"));
    // For the second shot, the fourth panel is hovered and the fourth system node is current, with
    // the tree focused.
    QTest::mouseMove(j.Paineis()[3]->ImagemOff(), QPoint(40, 40));
    j.Arvore()->setCurrentItem(j.NosSistemas()[3]);
    j.Arvore()->setFocus();
    janela_teste::Capturar(&j, QStringLiteral("principal-arvore"));
}

} // namespace
