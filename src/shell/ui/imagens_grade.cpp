/*
 * Paints four 16 by 16 check-box pictures in memory, in the order the selection grid indexes them:
 * enabled unchecked, enabled checked, disabled unchecked and disabled checked.
 */
#include "shell/ui/imagens_grade.h"

#include <QPainter>
#include <QPainterPath>

namespace {

QImage Caixa(bool marcada, bool habilitada)
{
    QImage imagem(16, 16, QImage::Format_ARGB32_Premultiplied);
    // A transparent fill lets the cell background show around the rounded corners.
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    p.setRenderHint(QPainter::Antialiasing);
    // The 1.5 offset puts the 1-pixel border on pixel centres, and the 13-pixel box stays inside
    // the 16-pixel picture.
    const QRectF caixa(1.5, 1.5, 13, 13);
    const QColor borda = habilitada ? (marcada ? QColor(0x0A, 0x4A, 0x8F) : QColor(0x6B, 0x7A, 0x8F))
                                    : QColor(0xCD, 0xD8, 0xE5);
    QColor fundo = habilitada ? (marcada ? QColor(0x06, 0x61, 0xB2) : QColor(0xFF, 0xFF, 0xFF))
                              : (marcada ? QColor(0xB8, 0xC7, 0xD8) : QColor(0xEE, 0xF2, 0xF6));
    p.setPen(QPen(borda, 1));
    p.setBrush(fundo);
    p.drawRoundedRect(caixa, 2.5, 2.5);
    if (marcada) {
        QPainterPath visto;
        // The tick is a three-point path drawn with round caps and joins, and only checked boxes
        // get it.
        visto.moveTo(4.5, 8.2);
        visto.lineTo(7, 10.7);
        visto.lineTo(11.6, 5.3);
        p.setPen(QPen(habilitada ? QColor(0xF5, 0xF8, 0xFC) : QColor(0xF5, 0xF8, 0xFC), 2, Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(Qt::NoBrush);
        p.drawPath(visto);
    }
    return imagem;
}

} // namespace

QList<QImage> CriarImagensGrade()
{
    return {Caixa(false, true), Caixa(true, true), Caixa(false, false), Caixa(true, false)};
}
