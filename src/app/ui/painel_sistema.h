#pragma once
// One system on the main window: its small "off" picture always, and on top of it the
// small "on" (selected), the large "off" (under the mouse) or the large "on" (both).

#include "systems/sistema.h"

#include <QFrame>
#include <functional>

class QScrollArea;
class TImagem;
class TPainelSistema;

using TEventoPainel = std::function<void(TPainelSistema *)>;

class TPainelSistema : public QFrame
{
    Q_OBJECT
public:
    TPainelSistema(QScrollArea *ScrollBox, QWidget *parent, ISistemaPtr Sistema, int Indice,
                   TEventoPainel AoSelecionar, TEventoPainel AoFocar, TEventoPainel AoExecutar);

    int Indice() const { return FIndice; }
    const ISistemaPtr &Sistema() const { return FSistema; }
    bool Selecionado() const { return FSelecionado; }
    bool Focado() const { return FFocado; }
    void SetSelecionado(bool valor);
    void SetFocado(bool valor);

    // The picture control shown on top now (nothing: the small "off" one shows).
    TImagem *ImagemVisivel() const;
    TImagem *ImagemOff() const { return FImagemOff; }
    TImagem *ImagemOn() const { return FImagemOn; }
    TImagem *ImagemOffGrande() const { return FImagemOffGrande; }
    TImagem *ImagemOnGrande() const { return FImagemOnGrande; }

protected:
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void mouseDoubleClickEvent(QMouseEvent *evento) override;
    void mouseMoveEvent(QMouseEvent *evento) override;

private:
    void AtualizarImagens();
    void Selecionar();
    void Executar();
    void Focar();

    QScrollArea *FScrollBox;
    ISistemaPtr FSistema;
    int FIndice;
    TEventoPainel FAoSelecionar;
    TEventoPainel FAoFocar;
    TEventoPainel FAoExecutar;
    TImagem *FImagemOff = nullptr;
    TImagem *FImagemOn = nullptr;
    TImagem *FImagemOffGrande = nullptr;
    TImagem *FImagemOnGrande = nullptr;
    bool FSelecionado = false;
    bool FFocado = false;
};
