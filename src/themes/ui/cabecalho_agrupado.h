#pragma once
// A grid header of two rows where a group caption spans some adjacent columns ("Dias
// Visualização" over "Antes" and "Depois"); the other columns take both rows.

#include <QHeaderView>

class TCabecalhoAgrupado : public QHeaderView
{
    Q_OBJECT
public:
    TCabecalhoAgrupado(QWidget *parent, int Primeira, int Ultima, const QString &Grupo);

protected:
    QSize sizeHint() const override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    int FPrimeira, FUltima;
    QString FGrupo;
};
