/*
 * Builds the themes dialog: a combo box of theme names, a grid bound to a TConjuntoTemas dataset
 * under a two-row grouped header, and a label for the picture. Picking a theme in the combo box
 * runs TemaSelecionado, which stores the theme in FTema, refills the dataset from its dates and
 * puts the cursor back on the earlier row number. Both the grid's current-row change and the
 * dataset's reset run ExibirImagemLinha. That method reads the hidden date column of the current
 * row and looks that date up in FTema to show its picture. Exibir runs the dialog modally over the
 * run's themes.
 */
#include "themes/ui/frm_temas_datas_comemorativas.h"

#include "shell/ui/combo_box_padrao.h"
#include "themes/conjunto_temas.h"
#include "themes/ui/cabecalho_agrupado.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTableView>

TfrmTemasDatasComemorativas::TfrmTemasDatasComemorativas(TTemasPtr Temas, QWidget *parent)
    : TFormPadrao(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      FTemas(std::move(Temas))
{
    setWindowTitle(QStringLiteral("KVTrivenor - Temas das Datas Comemorativas"));
    setFixedSize(797, 364);

    auto *rotulo = new QLabel(QStringLiteral("Tema das Datas Comemorativas"), this);
    rotulo->setGeometry(10, 8, 330, 16);
    FListaTemas = new TComboBoxPadrao(this);
    FListaTemas->setGeometry(10, 26, 330, 24);
    FListaTemas->setEditable(false);
    rotulo->setBuddy(FListaTemas);

    FConjunto = new TConjuntoTemas(this);
    FGrade = new QTableView(this);
    FGrade->setGeometry(10, 60, 330, 294);
    // The group caption spans every column from NR_DIASANTES to NR_DIASDEPOIS, and the header is
    // twice its normal height.
    FGrade->setHorizontalHeader(new TCabecalhoAgrupado(FGrade, TConjuntoTemas::NR_DIASANTES,
                                                       TConjuntoTemas::NR_DIASDEPOIS,
                                                       QStringLiteral("Dias Visualização")));
    FGrade->setModel(FConjunto);
    // The date column is hidden but still read by ExibirImagemLinha to find the row's date in the
    // theme.
    FGrade->setColumnHidden(TConjuntoTemas::DT_DATACOMEMORATIVA, true);
    FGrade->setSelectionBehavior(QAbstractItemView::SelectRows);
    FGrade->setSelectionMode(QAbstractItemView::SingleSelection);
    FGrade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FGrade->verticalHeader()->hide();
    FGrade->verticalHeader()->setDefaultSectionSize(20);
    FGrade->setColumnWidth(TConjuntoTemas::DS_MESANO, 48);
    FGrade->setColumnWidth(TConjuntoTemas::NR_DIASANTES, 54);
    FGrade->setColumnWidth(TConjuntoTemas::NR_DIASDEPOIS, 54);
    FGrade->horizontalHeader()->setSectionResizeMode(TConjuntoTemas::DS_DATACOMEMORATIVA, QHeaderView::Stretch);

    FImagem = new QLabel(this);
    FImagem->setGeometry(343, 60, 444, 234);
    FImagem->setAlignment(Qt::AlignCenter);
    FImagem->setFrameShape(QFrame::StyledPanel);

    FRetornar = new QPushButton(QStringLiteral("&Retornar"), this);
    FRetornar->setGeometry(687, 322, 100, 30);
    connect(FRetornar, &QPushButton::clicked, this, &QDialog::accept);

    // The picture follows the dataset's current row: on opening and on every move.
    FAposRolar = connect(FGrade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                         [this] { ExibirImagemLinha(); });
    FAposAbrir = connect(FConjunto, &QAbstractItemModel::modelReset, this, [this] { ExibirImagemLinha(); });

    if (FTemas)
        for (const ITemaPtr &tema : *FTemas)
            FListaTemas->addItem(tema ? tema->Nome() : QString());
    // The signal is connected only after the items are added and the index is set to -1. Adding
    // the first item makes it current and emits currentIndexChanged, which would otherwise load a
    // theme before any is chosen.
    FListaTemas->setCurrentIndex(-1);
    connect(FListaTemas, &QComboBox::currentIndexChanged, this, &TfrmTemasDatasComemorativas::TemaSelecionado);
}

TfrmTemasDatasComemorativas::~TfrmTemasDatasComemorativas()
{
    // Both lambdas use this. Cutting them here stops signals raised while the base destructor
    // deletes the grid and dataset from reaching ExibirImagemLinha on a half-destroyed window.
    disconnect(FAposRolar);
    disconnect(FAposAbrir);
}

void TfrmTemasDatasComemorativas::Exibir(QWidget *parent, int IndiceTema)
{
    // Temas() may give nothing. The combo box is then empty, and any index loads no theme.
    TfrmTemasDatasComemorativas janela(Temas(), parent);
    janela.SelecionarTema(IndiceTema);
    janela.exec();
}

void TfrmTemasDatasComemorativas::SelecionarTema(int Indice)
{
    // Setting the index a combo box already has emits no signal, so the refill is called directly.
    // On a new window, -1 therefore still runs TemaSelecionado(-1) and empties the dataset.
    if (FListaTemas->currentIndex() == Indice)
        TemaSelecionado(Indice);
    else
        FListaTemas->setCurrentIndex(Indice);
}

void TfrmTemasDatasComemorativas::TemaSelecionado(int Indice)
{
    const QModelIndex atual = FGrade->currentIndex();
    // The row number is taken before the refill so the new theme can open on the same position.
    const int linha = atual.isValid() ? atual.row() : -1;
    FGrade->setUpdatesEnabled(false);
    // An index of -1, or one past the list, gives no theme, and the dataset is emptied.
    FTema = FTemas && Indice >= 0 && Indice < FTemas->Quantidade() ? FTemas->PorIndice(Indice) : nullptr;
    if (FTema && FTema->DatasComemorativas())
        FConjunto->Preencher(*FTema->DatasComemorativas());
    else
        FConjunto->Esvaziar();
    const int linhas = FConjunto->rowCount();
    if (linhas > 0) {
        // For example, row 5 with a new theme of 3 dates lands on row 2. With no earlier row, it
        // lands on row 0.
        const int destino = linha < 0 ? 0 : std::min(linha, linhas - 1);
        FGrade->setCurrentIndex(FConjunto->index(destino, TConjuntoTemas::DS_MESANO));
    }
    FGrade->setUpdatesEnabled(true);
    // Called directly because moving to the same row number emits no currentRowChanged, and the
    // reset fired before any current row was set.
    ExibirImagemLinha();
}

void TfrmTemasDatasComemorativas::ExibirImagemLinha()
{
    const QModelIndex atual = FGrade ? FGrade->currentIndex() : QModelIndex();
    if (!FTema || !atual.isValid() || !FTema->DatasComemorativas())
        return;
    // The picture is found by the row's date, not by its position, so it matches the date the row
    // shows.
    const QDate data = FConjunto->Campo(atual.row(), TConjuntoTemas::DT_DATACOMEMORATIVA).toDate();
    const IDataComemorativaPtr d = FTema->DatasComemorativas()->PorData(data);
    if (!d)
        return;
    const IImagemTemaPtr imagem = d->Imagem();
    // A date without a picture, or with an empty one, clears the label instead of keeping the
    // previous picture.
    if (imagem && !imagem->Picture().isNull())
        FImagem->setPixmap(QPixmap::fromImage(imagem->Picture()));
    else
        FImagem->clear();
}

bool TfrmTemasDatasComemorativas::TeclaPressionada(QKeyEvent *) { return false; }

void TfrmTemasDatasComemorativas::keyPressEvent(QKeyEvent *evento)
{
    // TratarTeclaPadrao returns true when it handled the key; otherwise the base class gets it.
    if (!TratarTeclaPadrao(evento))
        TFormPadrao::keyPressEvent(evento);
}
