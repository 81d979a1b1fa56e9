#pragma once
// The label column of the backup window's grids: the database's system beside the label
// ("Principal (KVFiscal)") where the row names one, so two "Principal" databases of a group
// are told apart. The field itself keeps the bare label the buttons look databases up by.

#include <QStyledItemDelegate>

class TDelegadoRotuloSistema : public QStyledItemDelegate
{
public:
    // ColunaSistema: the row's field with the system's label (empty: the label alone).
    TDelegadoRotuloSistema(int ColunaSistema, QObject *Dono);
    // What the cell shows.
    QString TextoExibido(const QModelIndex &Indice) const;

protected:
    void initStyleOption(QStyleOptionViewItem *Opcao, const QModelIndex &Indice) const override;

private:
    int FColunaSistema;
};
