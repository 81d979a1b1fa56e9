/*
 * Works out which item the main window's tree moves to on Up and Down. It walks sibling indexes
 * under the parent, or the top-level list for top-level items. It falls back to the widget's own
 * itemAbove or itemBelow only in the cases chosen below.
 */
#include "shell/ui/navegacao_arvore.h"

#include <QTreeWidget>

namespace {

// The sibling that lies deslocamento places away, taken from the parent's child list or from the
// top-level list. It is null when the target index falls outside that list. For example, a first
// child with offset -1 gives a target of -1, so null.
QTreeWidgetItem *Irmao(QTreeWidget *arvore, QTreeWidgetItem *no, int deslocamento)
{
    QTreeWidgetItem *pai = no->parent();
    const int indice = pai ? pai->indexOfChild(no) : arvore->indexOfTopLevelItem(no);
    const int alvo = indice + deslocamento;
    const int total = pai ? pai->childCount() : arvore->topLevelItemCount();
    if (alvo < 0 || alvo >= total)
        return nullptr;
    return pai ? pai->child(alvo) : arvore->topLevelItem(alvo);
}

bool ExpandidoComFilhos(QTreeWidgetItem *no) { return no->childCount() > 0 && no->isExpanded(); }

} // namespace

QTreeWidgetItem *NoAcima(QTreeWidget *arvore, QTreeWidgetItem *no)
{
    if (!no)
        return nullptr;
    QTreeWidgetItem *destino = Irmao(arvore, no, -1);
    if (!destino)
        destino = no->parent();
    // The chosen node is expanded with children, so the walk takes the widget's visible item just
    // above no.
    if (destino && ExpandidoComFilhos(destino))
        destino = arvore->itemAbove(no);
    return destino;
}

QTreeWidgetItem *NoAbaixo(QTreeWidget *arvore, QTreeWidgetItem *no)
{
    if (!no)
        return nullptr;
    if (ExpandidoComFilhos(no))
        return no->child(0);
    if (QTreeWidgetItem *irmao = Irmao(arvore, no, 1))
        return irmao;
    // A collapsed node with children that has no next sibling stops here with null instead of
    // continuing to the widget's next item.
    if (no->childCount() > 0 && !no->isExpanded())
        return nullptr;
    return arvore->itemBelow(no);
}
