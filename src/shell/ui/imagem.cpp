/*
 * A picture label that turns mouse events into click, double-click, press and hover signals.
 * Helpers build a pair of pictures that swap on hover and start a window drag through the system.
 */
#include "shell/ui/imagem.h"

#include "shell/ui/recursos.h"

#include <QMouseEvent>
#include <QWindow>

// Tracking delivers move events with no button held, which MouseMovido needs for hover.
TImagem::TImagem(QWidget *parent) : QLabel(parent) { setMouseTracking(true); }

TImagem::TImagem(const QPixmap &imagem, QWidget *parent) : TImagem(parent) { setPixmap(imagem); }

void TImagem::mousePressEvent(QMouseEvent *evento)
{
    FPressionado = evento->button() == Qt::LeftButton;
    Q_EMIT Pressionado(evento);
}

void TImagem::mouseReleaseEvent(QMouseEvent *evento)
{
    // A click needs a left press followed by a left release inside the label; leaving the label
    // first cancels it.
    const bool clique = FPressionado && evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint());
    FPressionado = false;
    if (clique)
        Q_EMIT Clicado();
}

void TImagem::mouseDoubleClickEvent(QMouseEvent *evento)
{
    if (evento->button() == Qt::LeftButton)
        Q_EMIT DuploClique();
}

void TImagem::mouseMoveEvent(QMouseEvent *evento)
{
    // Taken here: the panel or window behind must not also see the move.
    evento->accept();
    Q_EMIT MouseMovido();
}

TParBotao CriarParBotao(QWidget *parent, const QRect &lugar, const QString &imagemOff, const QString &imagemOn)
{
    TParBotao par;
    par.Off = new TImagem(ImagemRecurso(imagemOff), parent);
    par.Off->setGeometry(lugar);
    par.On = new TImagem(ImagemRecurso(imagemOn), parent);
    par.On->setGeometry(lugar);
    par.On->hide();
    TImagem *on = par.On;
    // Only showing is wired here: the raised "on" picture then covers the "off" one and receives
    // the later mouse events.
    QObject::connect(par.Off, &TImagem::MouseMovido, on, [on] {
        on->show();
        on->raise();
    });
    return par;
}

void ArrastarJanela(QWidget *janela, QMouseEvent *evento)
{
    if (evento->button() != Qt::LeftButton)
        return;
    // window() lets a child widget move its top-level window; without a native handle nothing
    // happens.
    if (QWindow *w = janela->window()->windowHandle())
        w->startSystemMove();
}
