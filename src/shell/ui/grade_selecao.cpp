/*
 * A table view and its delegate that show a Boolean selection column as check-box pictures and
 * toggle it from the keyboard or the mouse. The view looks up its columns by header name on every
 * call, so it keeps working after the model changes. The delegate asks the view for that column,
 * whether the row is enabled, and which picture to draw. Toggling writes the inverted value back
 * through the model's setData.
 */
#include "shell/ui/grade_selecao.h"

#include "shell/ui/imagens_grade.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>

TDelegadoSelecao::TDelegadoSelecao(TGradeSelecao *grade) : QStyledItemDelegate(grade), FGrade(grade) {}

void TDelegadoSelecao::paint(QPainter *painter, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const
{
    // Invalid indexes and every other column get the default painting.
    if (!indice.isValid() || indice.column() != FGrade->ColunaSelecao())
        return QStyledItemDelegate::paint(painter, opcao, indice);
    const bool celulaSelecionada = opcao.state & QStyle::State_Selected;
    // The highlight shows only while the grid has focus; otherwise the cell gets the plain base
    // colour.
    const QColor fundo = celulaSelecionada && FGrade->hasFocus() ? opcao.palette.color(QPalette::Highlight)
                                                                 : opcao.palette.color(QPalette::Base);
    painter->fillRect(opcao.rect, fundo);
    const bool marcada = indice.data(Qt::EditRole).toBool();
    // Enabled rows use pictures 0 and 1 and disabled rows use 2 and 3, the order CriarImagensGrade
    // builds; a checked disabled row draws picture 3.
    const int imagem = FGrade->LinhaHabilitada(indice.row()) ? (marcada ? 1 : 0) : (marcada ? 3 : 2);
    const QImage figura = FGrade->Imagem(imagem);
    if (figura.isNull())
        return;
    const QSize tamanho = figura.size();
    const QPoint canto(opcao.rect.left() + (opcao.rect.width() - tamanho.width()) / 2,
                       opcao.rect.top() + (opcao.rect.height() - tamanho.height()) / 2);
    painter->drawImage(canto, figura);
}

TGradeSelecao::TGradeSelecao(QWidget *parent) : QTableView(parent), FImagens(CriarImagensGrade())
{
    setItemDelegate(new TDelegadoSelecao(this));
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // No editor ever opens; changes go through InverterSelecao.
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    verticalHeader()->hide();
}

void TGradeSelecao::DefinirImagens(const QList<QImage> &imagens)
{
    FImagens = imagens;
    viewport()->update();
}

int TGradeSelecao::ColunaCampo(const QString &campo) const
{
    if (!model())
        return -1;
    // Each call scans the headers, matching without regard to case; the first matching column
    // wins.
    for (int c = 0; c < model()->columnCount(); ++c) {
        QVariant nome = model()->headerData(c, Qt::Horizontal, Qt::UserRole);
        if (!nome.isValid())
            nome = model()->headerData(c, Qt::Horizontal, Qt::DisplayRole);
        if (nome.toString().compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

bool TGradeSelecao::LinhaHabilitada(int linha) const
{
    const int coluna = ColunaHabilitaSelecao();
    // With no enable column every row may be selected; a missing model also yields -1, so the
    // model is never reached.
    return coluna < 0 || model()->index(linha, coluna).data(Qt::EditRole).toBool();
}

void TGradeSelecao::InverterSelecao()
{
    const int coluna = ColunaSelecao();
    const QModelIndex atual = currentIndex();
    // Nothing happens without a selection column, a current row, or when the row is disabled.
    if (coluna < 0 || !atual.isValid() || !LinhaHabilitada(atual.row()))
        return;
    const QModelIndex celula = model()->index(atual.row(), coluna);
    model()->setData(celula, !celula.data(Qt::EditRole).toBool(), Qt::EditRole);
}

void TGradeSelecao::keyPressEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Space && ColunaSelecao() >= 0) {
        InverterSelecao();
        return;
    }
    QTableView::keyPressEvent(evento);
}

void TGradeSelecao::mouseDoubleClickEvent(QMouseEvent *evento)
{
    // The base handler runs first, so the current index is already the clicked row when it is
    // toggled.
    QTableView::mouseDoubleClickEvent(evento);
    InverterSelecao();
}
