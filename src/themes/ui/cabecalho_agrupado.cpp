#include "themes/ui/cabecalho_agrupado.h"

#include <QPainter>

TCabecalhoAgrupado::TCabecalhoAgrupado(QWidget *parent, int Primeira, int Ultima, const QString &Grupo)
    : QHeaderView(Qt::Horizontal, parent), FPrimeira(Primeira), FUltima(Ultima), FGrupo(Grupo)
{
    setSectionsClickable(false);
    setHighlightSections(false);
}

QSize TCabecalhoAgrupado::sizeHint() const
{
    QSize s = QHeaderView::sizeHint();
    s.setHeight(s.height() * 2);
    return s;
}

void TCabecalhoAgrupado::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    if (logicalIndex < FPrimeira || logicalIndex > FUltima) {
        QHeaderView::paintSection(painter, rect, logicalIndex);
        return;
    }
    const int meio = rect.height() / 2;
    // The column's own caption in the lower row.
    painter->save();
    QHeaderView::paintSection(painter, QRect(rect.left(), rect.top() + meio, rect.width(), rect.height() - meio),
                              logicalIndex);
    painter->restore();

    // The group caption across the upper row, drawn whole by each of its columns (clipped
    // to its own part), so a partial repaint stays right.
    int esquerda = sectionViewportPosition(FPrimeira);
    int largura = 0;
    for (int c = FPrimeira; c <= FUltima; ++c)
        largura += isSectionHidden(c) ? 0 : sectionSize(c);
    const QRect grupo(esquerda, rect.top(), largura, meio);
    painter->save();
    painter->setClipRect(QRect(rect.left(), rect.top(), rect.width(), meio));
    QStyleOptionHeader opcao;
    initStyleOption(&opcao);
    opcao.rect = grupo;
    opcao.section = logicalIndex;
    opcao.text = FGrupo;
    opcao.textAlignment = Qt::AlignCenter;
    opcao.position = QStyleOptionHeader::Middle;
    style()->drawControl(QStyle::CE_Header, &opcao, painter, this);
    painter->restore();
}
