/*
 * Builds the systems module: the picture lists, the tree icons loaded from embedded files by
 * position, the grid pictures and the catalogue. The catalogue is initialized after the lists it
 * uses are filled. The module also hands the main window a source of systems whose closures call
 * into this module's catalogue.
 */
#include "shell/ui/tdm_sistemas.h"

#include "databases/discovery/descoberta_bancos_dados.h"
#include "shell/ui/imagens_grade.h"
#include "shell/ui/recursos.h"
#include "shell/ui/tdm_aplicacao.h"

#include <QDirIterator>

namespace {
TdmSistemas *g_dmSistemas = nullptr;
}

TdmSistemas *TdmSistemas::Instancia() { return g_dmSistemas; }

void CarregarIconesArvore(TListaImagens &lista)
{
    InicializarRecursos();
    // "tree/arvore_NN_<node>.png": NN is the position in the list.
    QDirIterator arquivos(QStringLiteral(":/tree"), {QStringLiteral("arvore_*.png")}, QDir::Files);
    while (arquivos.hasNext()) {
        const QString caminho = arquivos.next();
        bool ok = false;
        // "arvore_" is seven characters, so mid(7, 2) takes NN. For example, "arvore_03_x.png"
        // gives 3, and a name without digits there is skipped.
        const int indice = arquivos.fileName().mid(7, 2).toInt(&ok);
        if (!ok)
            continue;
        const QImage icone = QImage(caminho).convertToFormat(QImage::Format_ARGB32);
        // The list is padded with transparent blanks until the index exists. With two images and
        // index 5, four blanks are added (positions 2 to 5), so the order the files come in does
        // not matter.
        while (lista.Quantidade() <= indice)
            lista.AdicionarMascarada(QImage(lista.Largura(), lista.Altura(), QImage::Format_ARGB32), Qt::transparent);
        // Magenta pixels of the file become the mask.
        lista.SubstituirMascarada(indice, icone, QColor(255, 0, 255));
    }
}

TdmSistemas::TdmSistemas(TdmAplicacao *Aplicacao, QObject *AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("dmSistemas"));
    g_dmSistemas = this;
    FImagens = TListasImagensSistemas::Criar();
    // The tree icons are loaded before the catalogue is initialized with the same lists.
    CarregarIconesArvore(*FImagens.Arvore);
    FImlGrid = CriarImagensGrade();
    // The servers and databases found for this catalogue's systems.
    InstalarDescobertaBancosDados();
    FCatalogo = std::make_unique<TCatalogoSistemas>();
    // Without an application module, the catalogue gets no archive component.
    FCatalogo->Inicializar(FImagens, Aplicacao ? Aplicacao->BackupFile() : nullptr);
}

TdmSistemas::~TdmSistemas()
{
    // Liberar runs before the unique_ptr destroys the catalogue.
    if (FCatalogo)
        FCatalogo->Liberar();
    if (g_dmSistemas == this)
        g_dmSistemas = nullptr;
}

TFonteSistemas TdmSistemas::FonteSistemas()
{
    TFonteSistemas fonte;
    // Both closures capture this, so the returned source must not be used after the module is
    // destroyed.
    fonte.RecarregarCatalogo = [this] { FCatalogo->Recarregar(); };
    // The customer's installed systems arrive with the customer record; until then the
    // catalogue's systems that are installed on this machine stand for them.
    fonte.SistemasInstalados = [this] {
        std::vector<ISistemaPtr> instalados;
        // A null system list gives an empty result.
        if (const TSistemasPtr sistemas = FCatalogo->Sistemas())
            for (int i = 0; i < sistemas->Quantidade(); ++i) {
                const ISistemaPtr sistema = sistemas->PorIndice(i);
                if (sistema && sistema->Instalado())
                    instalados.push_back(sistema);
            }
        return instalados;
    };
    return fonte;
}
