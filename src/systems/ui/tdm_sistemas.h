#pragma once
// The systems data module: the nine picture lists of the systems and of the main window's
// tree and the selection grid's check-box pictures. Start-up hands the lists to the
// run's catalogue, which fills them while it loads.

#include "systems/lista_imagens.h"

#include <QImage>
#include <QList>
#include <QObject>

class TdmSistemas : public QObject
{
    Q_OBJECT
public:
    explicit TdmSistemas(QObject *AOwner = nullptr);
    ~TdmSistemas() override;

    const TListasImagensSistemas &Imagens() const { return FImagens; }
    TListaImagens *imlTreeView() const { return FImagens.Arvore.get(); }
    const QList<QImage> &imlGrid() const { return FImlGrid; }

private:
    TListasImagensSistemas FImagens;
    QList<QImage> FImlGrid;
};

// The main window's own tree icons (positions 0 to 14 and 41).
void CarregarIconesArvore(TListaImagens &lista);
