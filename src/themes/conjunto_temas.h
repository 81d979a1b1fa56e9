#pragma once
// cdsTemas: the dates of one theme as the themes window lists them, ordered by the date.
//
// | field               | content                                   |
// | DS_MESANO           | the date as "dd/mm"                       |
// | DS_DATACOMEMORATIVA | the description                           |
// | NR_DIASANTES        | days from the first viewing day, plus 1   |
// | NR_DIASDEPOIS       | days to the last viewing day, plus 1      |
// | DT_DATACOMEMORATIVA | the date (hidden in the grid)             |

#include "themes/data_comemorativa.h"

#include <QAbstractTableModel>
#include <QDate>
#include <vector>

class TConjuntoTemas : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum TCampo { DS_MESANO, DS_DATACOMEMORATIVA, NR_DIASANTES, NR_DIASDEPOIS, DT_DATACOMEMORATIVA, QuantidadeCampos };

    explicit TConjuntoTemas(QObject *parent = nullptr);

    // Empties the dataset, then appends one row per date (kept ordered by the date; dates
    // of one day keep their order).
    void Preencher(const TDatasComemorativas &Datas);
    void Esvaziar();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // A field of a row, by its name ("NR_DIASANTES").
    QVariant Campo(int Linha, TCampo Campo) const;
    static QString NomeCampo(TCampo Campo);

private:
    struct TLinha
    {
        QString MesAno, Descricao;
        int DiasAntes = 0, DiasDepois = 0;
        QDate Data;
    };
    std::vector<TLinha> FLinhas;
};
