/*
 * Paints the label's text elided to its content width and, when no tooltip was set explicitly,
 * shows the full text as a tooltip only while it is cut.
 */
#include "shell/ui/rotulo_reticencias.h"

#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

QString TRotuloReticencias::TextoExibido() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

void TRotuloReticencias::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setFont(font());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), int(alignment()), TextoExibido());
}

bool TRotuloReticencias::event(QEvent *evento)
{
    // This only handles the event when no explicit tooltip exists. Returning true consumes the
    // event so QLabel does not handle it again, and the tip is hidden when the text fits.
    if (evento->type() == QEvent::ToolTip && toolTip().isEmpty()) {
        const auto *ajuda = static_cast<QHelpEvent *>(evento);
        if (TextoExibido() != text())
            QToolTip::showText(ajuda->globalPos(), text(), this);
        else
            QToolTip::hideText();
        return true;
    }
    return QLabel::event(evento);
}
