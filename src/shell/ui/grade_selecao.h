#pragma once
// The selection grid of the hub's list windows: a table over a dataset with the Boolean
// field "FG_SELECAO" (the row is selected) and, optionally, "FG_HABILITASELECAO" (the row
// may be selected). Double-click or Space inverts the selection of the current row; the
// selection column shows check-box pictures.
//
// A field is found by the column's header text under Qt::UserRole, or else under
// Qt::DisplayRole; its value is read and written under Qt::EditRole.

#include <QImage>
#include <QList>

#include <QStyledItemDelegate>
#include <QTableView>

class TGradeSelecao;

class TDelegadoSelecao : public QStyledItemDelegate
{
    Q_OBJECT
public:
    explicit TDelegadoSelecao(TGradeSelecao *grade);
    void paint(QPainter *painter, const QStyleOptionViewItem &opcao, const QModelIndex &indice) const override;

private:
    TGradeSelecao *FGrade;
};

class TGradeSelecao : public QTableView
{
    Q_OBJECT
public:
    explicit TGradeSelecao(QWidget *parent = nullptr);

    // The four pictures (imlGrid of the systems module).
    void DefinirImagens(const QList<QImage> &imagens);
    // The picture at a position, null outside the list.
    QImage Imagem(int indice) const { return indice >= 0 && indice < FImagens.size() ? FImagens.at(indice) : QImage(); }

    // The column of a field, -1 when the dataset has none.
    int ColunaCampo(const QString &campo) const;
    int ColunaSelecao() const { return ColunaCampo(QStringLiteral("FG_SELECAO")); }
    int ColunaHabilitaSelecao() const { return ColunaCampo(QStringLiteral("FG_HABILITASELECAO")); }
    // Whether a row may be selected (true without "FG_HABILITASELECAO").
    bool LinhaHabilitada(int linha) const;

    // Inverts "FG_SELECAO" of the current row unless the row may not be selected.
    void InverterSelecao();

protected:
    void keyPressEvent(QKeyEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;

private:
    QList<QImage> FImagens;
};
