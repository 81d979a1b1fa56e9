/*
 * Changes only the text a label cell paints: the model keeps the bare label, and initStyleOption
 * swaps in the label combined with the system read from the same row's sibling column.
 */
#include "backup/ui/delegado_rotulo_sistema.h"

#include "backup/nomes_bancos_backup.h"

TDelegadoRotuloSistema::TDelegadoRotuloSistema(int ColunaSistema, QObject *Dono)
    : QStyledItemDelegate(Dono), FColunaSistema(ColunaSistema)
{
}

QString TDelegadoRotuloSistema::TextoExibido(const QModelIndex &Indice) const
{
    return RotuloComSistema(Indice.data(Qt::DisplayRole).toString(),
                            Indice.siblingAtColumn(FColunaSistema).data(Qt::EditRole).toString());
}

void TDelegadoRotuloSistema::initStyleOption(QStyleOptionViewItem *Opcao, const QModelIndex &Indice) const
{
    QStyledItemDelegate::initStyleOption(Opcao, Indice);
    Opcao->text = TextoExibido(Indice);
}
