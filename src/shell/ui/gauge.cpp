/*
 * Holds a minimum, a maximum and a progress value, and paints the progress as a bar over the
 * background colour, filling a share of the width. Each setter keeps the progress inside the
 * limits and schedules a repaint.
 */
#include "shell/ui/gauge.h"

#include <QPainter>
#include <algorithm>

TGauge::TGauge(QWidget *parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

void TGauge::SetMinValue(int valor)
{
    FMin = valor;
    FProgresso = std::max(FProgresso, FMin);
    update();
}

void TGauge::SetMaxValue(int valor)
{
    FMax = valor;
    FProgresso = std::min(FProgresso, FMax);
    update();
}

void TGauge::SetProgress(int valor)
{
    // The limits are ordered first, so std::clamp gets low <= high even while Min is above Max.
    FProgresso = std::clamp(valor, std::min(FMin, FMax), std::max(FMin, FMax));
    update();
}

int TGauge::PercentDone() const
{
    // The range is taken in 64 bits, so limits at opposite ends of int cannot overflow.
    const qint64 faixa = qint64(FMax) - FMin;
    if (faixa <= 0)
        return 0;
    return int((qint64(FProgresso) - FMin) * 100 / faixa);
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), BackColor);
    const qint64 faixa = qint64(FMax) - FMin;
    if (faixa <= 0)
        return;
    // For example, min 0, max 200, progress 50 and width 300 give a bar 50 * 300 / 200 = 75 pixels
    // wide.
    const int largura = int((qint64(FProgresso) - FMin) * width() / faixa);
    p.fillRect(QRect(0, 0, largura, height()), ForeColor);
}
