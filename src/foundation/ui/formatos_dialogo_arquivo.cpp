#include "foundation/ui/formatos_dialogo_arquivo.h"

#include "foundation/files/descricao_tamanho.h"

#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QIdentityProxyModel>
#include <QTreeView>

namespace {

// The columns of the toolkit's file list.
constexpr int kColunaTamanho = 1;
constexpr int kColunaTipo = 2;
constexpr int kColunaData = 3;

// "500 bytes", "1,5 KB", "3,0 MB", "1,2 GB": the short form an office reads in a file list.
QString TamanhoCurto(qint64 Tamanho)
{
    const QLocale local = LocalidadeUsuario();
    if (Tamanho < 1024)
        return Tamanho == 1 ? QStringLiteral("1 byte") : local.toString(Tamanho) + QStringLiteral(" bytes");
    const char *const unidades[] = {"KB", "MB", "GB", "TB"};
    double valor = double(Tamanho) / 1024;
    int unidade = 0;
    while (valor >= 1024 && unidade < 3) {
        valor /= 1024;
        ++unidade;
    }
    return local.toString(valor, 'f', 1) + u' ' + QLatin1String(unidades[unidade]);
}

// Rewrites only the displayed size and date; sorting and everything else stay the list's.
class TModeloFormatosBrasileiros : public QIdentityProxyModel
{
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    QVariant data(const QModelIndex &Indice, int Papel) const override
    {
        const auto *arquivos = qobject_cast<const QFileSystemModel *>(sourceModel());
        if (Papel != Qt::DisplayRole || !arquivos || !Indice.isValid())
            return QIdentityProxyModel::data(Indice, Papel);
        const QModelIndex original = mapToSource(Indice);
        switch (Indice.column()) {
        case kColunaTamanho:
            if (arquivos->isDir(original))
                break;
            return TamanhoCurto(arquivos->size(original));
        case kColunaData:
            return LocalidadeUsuario().toString(arquivos->lastModified(original), QStringLiteral("dd/MM/yyyy HH:mm"));
        default:
            break;
        }
        return QIdentityProxyModel::data(Indice, Papel);
    }
};

} // namespace

void UsarFormatosBrasileiros(QFileDialog &Dialogo)
{
    Dialogo.setProxyModel(new TModeloFormatosBrasileiros(&Dialogo));
    // The list's narrow default columns cut "500 bytes", the type ("Des...ido") and the date.
    if (auto *lista = Dialogo.findChild<QTreeView *>(QStringLiteral("treeView")))
        for (int coluna : {kColunaTamanho, kColunaTipo, kColunaData})
            lista->header()->setSectionResizeMode(coluna, QHeaderView::ResizeToContents);
}
