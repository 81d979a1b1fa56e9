/*
 * Keeps one process-wide theme for balloon pictures and the clickable pictures that use it.
 * TBalloonConfig loads the images and a shape mask for the theme and, on a change, refreshes every
 * registered TBalloonImage. Each picture registers when built, unregisters when destroyed, lives
 * in its owner's window and shows just below the owner.
 */
#include "shell/ui/balloon_image.h"

#include "shell/ui/recursos.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

TBalloonConfig &TBalloonConfig::Instancia()
{
    static TBalloonConfig config;
    return config;
}

TBalloonConfig::TBalloonConfig() { Carregar(tmKVDPessoal); }

void TBalloonConfig::Carregar(TBalloonImageTheme tema)
{
    FTema = tema;
    // Theme numbers in the resource names are 1-based with two digits: enum value 0 gives 01.
    const QString n = QString::number(int(tema) + 1).rightJustified(2, QLatin1Char('0'));
    FOn = ImagemRecurso(QStringLiteral("balloon/PNG_LIGHT_ON_") + n);
    FOff = ImagemRecurso(QStringLiteral("balloon/PNG_LIGHT_OFF_") + n);
    const QImage mascara = ImagemRecurso(QStringLiteral("balloon/BIN_MASK_") + n).toImage();
    // The region is the dark part of the silhouette.
    FRegiao = QBitmap();
    if (!mascara.isNull()) {
        QImage dentro(mascara.size(), QImage::Format_ARGB32);
        dentro.fill(Qt::transparent);
        for (int y = 0; y < mascara.height(); ++y)
            for (int x = 0; x < mascara.width(); ++x)
                if (qGray(mascara.pixel(x, y)) < 128 && qAlpha(mascara.pixel(x, y)) > 0)
                    dentro.setPixel(x, y, qRgba(0, 0, 0, 255));
        FRegiao = QBitmap::fromImage(dentro.createAlphaMask());
    }
}

void TBalloonConfig::SetTema(TBalloonImageTheme tema)
{
    if (tema == FTema)
        return;
    Carregar(tema);
    for (TBalloonImage *imagem : FImagens)
        imagem->AtualizarTema();
}

void TBalloonConfig::Registrar(TBalloonImage *imagem) { FImagens.push_back(imagem); }

void TBalloonConfig::Remover(TBalloonImage *imagem)
{
    FImagens.erase(std::remove(FImagens.begin(), FImagens.end(), imagem), FImagens.end());
}

// The picture is a child of the owner's window rather than of the owner, and starts hidden until
// Exibir places it.
TBalloonImage::TBalloonImage(QWidget *dono) : QWidget(dono ? dono->window() : nullptr), FDono(dono)
{
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_NoSystemBackground);
    TBalloonConfig::Instancia().Registrar(this);
    AtualizarTema();
    hide();
}

TBalloonImage::~TBalloonImage() { TBalloonConfig::Instancia().Remover(this); }

void TBalloonImage::SetState(TBalloonImageState estado)
{
    FState = estado;
    AtualizarTema();
}

void TBalloonImage::DefinirPai(QWidget *pai)
{
    QWidget *form = pai ? pai->window() : nullptr;
    if (form != parentWidget()) {
        const bool visivel = isVisible();
        setParent(form);
        // Reparenting hides a widget, so the earlier visibility is restored afterwards.
        setVisible(visivel);
    }
}

void TBalloonImage::AtualizarTema()
{
    const TBalloonConfig &config = TBalloonConfig::Instancia();
    resize(config.Imagem(FState).size());
    if (!config.Regiao().isNull())
        setMask(config.Regiao());
    update();
}

void TBalloonImage::Exibir()
{
    if (!FDono || !parentWidget())
        return;
    // The picture's top-left corner goes to the owner's bottom-left corner, mapped into the
    // window's coordinates.
    move(FDono->mapTo(parentWidget(), QPoint(0, 0)) + QPoint(0, FDono->height()));
    show();
    raise();
}

void TBalloonImage::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawPixmap(0, 0, TBalloonConfig::Instancia().Imagem(FState));
}

void TBalloonImage::mouseReleaseEvent(QMouseEvent *evento)
{
    // A click counts only when the left button is released inside the picture.
    if (evento->button() == Qt::LeftButton && rect().contains(evento->position().toPoint()))
        Q_EMIT OnClick();
}
