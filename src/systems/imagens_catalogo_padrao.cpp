#include "systems/imagens_catalogo_padrao.h"

#include "common/tabelas_catalogo.h"
#include "systems/leitor_catalogo.h"

// Outside any namespace, as the resource registration requires.
static void RegistrarImagensCatalogoPadrao() { Q_INIT_RESOURCE(imagens_catalogo_padrao); }

void CarregarImagensCatalogoPadrao(const TListasImagensSistemas &Imagens)
{
    static const bool registradas = (RegistrarImagensCatalogoPadrao(), true);
    (void)registradas;
    // The embedded document is the demo catalogue, which mirrors the built-in one; only its
    // pictures are taken: the rows stay the built-in catalogue's own.
    TTabelasCatalogo rascunho;
    TLeitorCatalogo leitor(rascunho, Imagens);
    leitor.LerPasta(QStringLiteral(":/catalogo_padrao"));
}
