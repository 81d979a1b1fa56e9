/*
 * Builds the systems data module: creates the picture lists, fills the tree list from resource
 * icons and builds the grid pictures.
 */
#include "systems/ui/tdm_sistemas.h"

#include "shell/ui/imagens_grade.h"
#include "shell/ui/recursos.h"

#include <QDirIterator>

void CarregarIconesArvore(TListaImagens &lista)
{
    InicializarRecursos();
    // "tree/arvore_NN_<node>.png": NN is the position in the list.
    QDirIterator arquivos(QStringLiteral(":/tree"), {QStringLiteral("arvore_*.png")}, QDir::Files);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        bool ok = false;
        // Characters 7 and 8 follow "arvore_", so "arvore_05_x.png" gives 5; files without two
        // digits there are skipped.
        const int indice = arquivos.fileName().mid(7, 2).toInt(&ok);
        if (!ok)
            continue;
        const QImage icone = QImage(caminho).convertToFormat(QImage::Format_ARGB32);
        // Pads with transparent blanks up to the index, so files may come in any order and unused
        // positions stay empty.
        while (lista.Quantidade() <= indice)
            lista.AdicionarMascarada(QImage(lista.Largura(), lista.Altura(), QImage::Format_ARGB32), Qt::transparent);
        lista.SubstituirMascarada(indice, icone, QColor(255, 0, 255));
    }
}

TdmSistemas::TdmSistemas(QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmSistemas"));
    FImagens = TListasImagensSistemas::Criar();
    CarregarIconesArvore(*FImagens.Arvore);
    FImlGrid = CriarImagensGrade();
}

TdmSistemas::~TdmSistemas() = default;
