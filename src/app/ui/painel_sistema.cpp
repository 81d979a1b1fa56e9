/*
 * Shows one system as a frame holding four stacked picture controls. Clicks, double clicks and
 * mouse moves, on the frame or on its pictures, become the owner's select, focus and run
 * callbacks. SetSelecionado and SetFocado store two flags, and from them AtualizarImagens chooses
 * which picture lies over the small "off" one. The panel never changes these flags itself: only
 * the callbacks report events.
 */
#include "app/ui/painel_sistema.h"

#include "shell/ui/imagem.h"

#include <QMouseEvent>

namespace {

// A copy of the system's picture: the panel never shares the system's pixels.
TImagem *CriarImagem(QWidget *pai, const QImage &imagem, const QPoint &lugar)
{
    auto *controle = new TImagem(QPixmap::fromImage(imagem.copy()), pai);
    controle->move(lugar);
    // A null picture gets a 0×0 size, so it never covers the others.
    controle->resize(imagem.isNull() ? QSize(0, 0) : imagem.size());
    return controle;
}

} // namespace

TPainelSistema::TPainelSistema(QScrollArea *ScrollBox, QWidget *parent, ISistemaPtr Sistema, int Indice,
                               TEventoPainel AoSelecionar, TEventoPainel AoFocar, TEventoPainel AoExecutar)
    : QFrame(parent), FScrollBox(ScrollBox), FSistema(std::move(Sistema)), FIndice(Indice),
      FAoSelecionar(std::move(AoSelecionar)), FAoFocar(std::move(AoFocar)), FAoExecutar(std::move(AoExecutar))
{
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    const QImage grande = FSistema->ImagemOffGrande();
    // The frame takes the size of the large "off" picture; a system without one gets 100×100.
    resize(grande.isNull() ? QSize(100, 100) : grande.size());
    // Later children paint over earlier ones, so this creation order stacks the large pictures
    // above the small ones.
    FImagemOff = CriarImagem(this, FSistema->ImagemOff(), QPoint(2, 2));
    FImagemOn = CriarImagem(this, FSistema->ImagemOn(), QPoint(2, 2));
    FImagemOffGrande = CriarImagem(this, FSistema->ImagemOffGrande(), QPoint(0, 0));
    FImagemOnGrande = CriarImagem(this, FSistema->ImagemOnGrande(), QPoint(0, 0));
    setToolTip(FSistema->Descricao());

    // Single clicks select only through the two "off" pictures, which are the ones on top while
    // the panel is unselected.
    for (TImagem *imagem : {FImagemOff, FImagemOffGrande})
        connect(imagem, &TImagem::Clicado, this, &TPainelSistema::Selecionar);
    for (TImagem *imagem : {FImagemOff, FImagemOn, FImagemOffGrande, FImagemOnGrande}) {
        connect(imagem, &TImagem::DuploClique, this, &TPainelSistema::Executar);
        connect(imagem, &TImagem::MouseMovido, this, &TPainelSistema::Focar);
    }
    AtualizarImagens();
}

void TPainelSistema::SetSelecionado(bool valor)
{
    FSelecionado = valor;
    AtualizarImagens();
}

void TPainelSistema::SetFocado(bool valor)
{
    FFocado = valor;
    AtualizarImagens();
}

void TPainelSistema::AtualizarImagens()
{
    // Unselected and unfocused shows only the small "off" picture; selected only shows the small
    // "on"; focused only shows the large "off"; both show the large "on".
    FImagemOn->setVisible(FSelecionado && !FFocado);
    FImagemOffGrande->setVisible(!FSelecionado && FFocado);
    FImagemOnGrande->setVisible(FSelecionado && FFocado);
}

TImagem *TPainelSistema::ImagemVisivel() const
{
    // Only the three overlays are checked. isHidden, unlike isVisible, gives the same answer even
    // when the panel itself is not shown.
    for (TImagem *imagem : {FImagemOn, FImagemOffGrande, FImagemOnGrande})
        if (!imagem->isHidden())
            return imagem;
    return nullptr;
}

void TPainelSistema::Selecionar()
{
    if (FAoSelecionar)
        FAoSelecionar(this);
}

// The select callback always runs before the run callback, so the panel being run is also the
// selected one.
void TPainelSistema::Executar()
{
    Selecionar();
    if (FAoExecutar)
        FAoExecutar(this);
}

void TPainelSistema::Focar()
{
    if (FAoFocar)
        FAoFocar(this);
}

void TPainelSistema::mouseReleaseEvent(QMouseEvent *evento)
{
    // A release counts only inside the frame, so a press dragged out and released elsewhere
    // selects nothing.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Selecionar();
}

void TPainelSistema::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        Executar();
}

void TPainelSistema::mouseMoveEvent(QMouseEvent *evento)
{
    Focar();
    QFrame::mouseMoveEvent(evento);
}
