#pragma once
// The systems data module: the nine picture lists of the systems and of the main window's
// tree, the selection grid's check-box pictures, and the catalogue of this run.

#include "shell/fonte_sistemas.h"
#include "systems/catalogo_sistemas.h"

#include <QImage>
#include <QList>
#include <QObject>
#include <memory>

class TdmAplicacao;

class TdmSistemas : public QObject
{
    Q_OBJECT
public:
    // Initializes the catalogue with the lists and `Aplicacao`'s archive component; this
    // loads the catalogue file (a failure of it reaches the caller).
    explicit TdmSistemas(TdmAplicacao *Aplicacao, QObject *AOwner = nullptr);
    ~TdmSistemas() override;

    static TdmSistemas *Instancia();

    const TListasImagensSistemas &Imagens() const { return FImagens; }
    TListaImagens *imlTreeView() const { return FImagens.Arvore.get(); }
    const QList<QImage> &imlGrid() const { return FImlGrid; }
    TCatalogoSistemas &Catalogo() { return *FCatalogo; }

    // What the main window lists: the catalogue reload and the catalogue's installed
    // systems, every one permitted (start-up adds the customer's and the user's part).
    TFonteSistemas FonteSistemas();

private:
    TListasImagensSistemas FImagens;
    QList<QImage> FImlGrid;
    std::unique_ptr<TCatalogoSistemas> FCatalogo;
};

// The main window's own tree icons (positions 0 to 14 and 41).
void CarregarIconesArvore(TListaImagens &lista);
