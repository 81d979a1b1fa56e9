/*
 * A table model of commemorative dates for the themes window. Preencher rebuilds the rows inside a
 * model reset, sorted by date, and data serves each display cell through Campo while
 * right-aligning the two day counts.
 */
#include "themes/conjunto_temas.h"

#include <algorithm>
#include <cstdlib>

TConjuntoTemas::TConjuntoTemas(QObject *parent) : QAbstractTableModel(parent) {}

void TConjuntoTemas::Esvaziar()
{
    // The reset brackets the change so attached views drop their old rows.
    beginResetModel();
    FLinhas.clear();
    endResetModel();
}

void TConjuntoTemas::Preencher(const TDatasComemorativas &Datas)
{
    beginResetModel();
    FLinhas.clear();
    for (const IDataComemorativaPtr &d : Datas) {
        // Null entries are skipped.
        if (!d)
            continue;
        TLinha linha;
        linha.MesAno = d->Data().toString(QStringLiteral("dd/MM"));
        linha.Descricao = d->Descricao().left(150);
        // The distance is taken as absolute: a date on 25/12 shown from 20/12 gives 5 + 1 = 6.
        linha.DiasAntes = int(std::llabs(d->DataInicio().daysTo(d->Data()))) + 1;
        // Likewise, a date on 25/12 shown until 01/01 gives 7 + 1 = 8.
        linha.DiasDepois = int(std::llabs(d->DataFim().daysTo(d->Data()))) + 1;
        linha.Data = d->Data();
        FLinhas.push_back(linha);
    }
    std::stable_sort(FLinhas.begin(), FLinhas.end(), [](const TLinha &a, const TLinha &b) { return a.Data < b.Data; });
    endResetModel();
}

// A flat table: the children of any valid index have no rows.
int TConjuntoTemas::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(FLinhas.size()); }

int TConjuntoTemas::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : QuantidadeCampos; }

QVariant TConjuntoTemas::Campo(int Linha, TCampo Campo) const
{
    // Rows out of range give an invalid QVariant.
    if (Linha < 0 || Linha >= int(FLinhas.size()))
        return {};
    const TLinha &l = FLinhas[Linha];
    switch (Campo) {
    case DS_MESANO: return l.MesAno;
    case DS_DATACOMEMORATIVA: return l.Descricao;
    case NR_DIASANTES: return l.DiasAntes;
    case NR_DIASDEPOIS: return l.DiasDepois;
    case DT_DATACOMEMORATIVA: return l.Data;
    default: return {};
    }
}

QVariant TConjuntoTemas::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return Campo(index.row(), TCampo(index.column()));
    if (role == Qt::TextAlignmentRole && (index.column() == NR_DIASANTES || index.column() == NR_DIASDEPOIS))
        return int(Qt::AlignRight | Qt::AlignVCenter);
    return {};
}

QString TConjuntoTemas::NomeCampo(TCampo Campo)
{
    static const char *const nomes[] = {"DS_MESANO", "DS_DATACOMEMORATIVA", "NR_DIASANTES", "NR_DIASDEPOIS",
                                        "DT_DATACOMEMORATIVA"};
    // The names follow the enum's order; QuantidadeCampos gives an empty text.
    return Campo < QuantidadeCampos ? QLatin1String(nomes[Campo]) : QString();
}

QVariant TConjuntoTemas::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and other roles go to the base class.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case DS_MESANO: return QStringLiteral("Data");
    case DS_DATACOMEMORATIVA: return QStringLiteral("Descrição");
    case NR_DIASANTES: return QStringLiteral("Antes");
    case NR_DIASDEPOIS: return QStringLiteral("Depois");
    // The hidden date column gets an empty header.
    default: return QString();
    }
}
