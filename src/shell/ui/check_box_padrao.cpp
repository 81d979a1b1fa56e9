/*
 * A check box that paints its own indicator, caption and focus frame unless FUseTheme is set, in
 * which case QCheckBox paints as usual. Mouse and Space press/release handlers keep the pressed
 * flags, and enter/leave keep the hover flag. paintEvent turns those flags into the sunken or
 * hover state of the style's indicator. HerdarTemaDoPai is applied at construction and again on
 * every parent change.
 */
#include "shell/ui/check_box_padrao.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>

TCheckBoxPadrao::TCheckBoxPadrao(QWidget *parent) : QCheckBox(parent) { HerdarTemaDoPai(this, this); }

TCheckBoxPadrao::TCheckBoxPadrao(const QString &texto, QWidget *parent) : QCheckBox(texto, parent)
{
    HerdarTemaDoPai(this, this);
}

void TCheckBoxPadrao::SetUseTheme(bool valor)
{
    FUseTheme = valor;
    update();
}

void TCheckBoxPadrao::changeEvent(QEvent *evento)
{
    // Re-applied on each reparent, so a box moved into another container is brought in line with
    // the new parent.
    if (evento->type() == QEvent::ParentChange)
        HerdarTemaDoPai(this, this);
    // Repaints on enable changes because the caption colour and the sunken/hover choice both
    // depend on isEnabled.
    if (evento->type() == QEvent::EnabledChange)
        update();
    QCheckBox::changeEvent(evento);
}

void TCheckBoxPadrao::mousePressEvent(QMouseEvent *evento)
{
    FMousePressed = true;
    QCheckBox::mousePressEvent(evento);
}

void TCheckBoxPadrao::mouseReleaseEvent(QMouseEvent *evento)
{
    FMousePressed = false;
    QCheckBox::mouseReleaseEvent(evento);
}

void TCheckBoxPadrao::keyPressEvent(QKeyEvent *evento)
{
    // Only Space is tracked as a key press, since Space is the key that toggles a check box; other
    // keys are passed on unchanged.
    if (evento->key() == Qt::Key_Space)
        FKeyPressed = true;
    QCheckBox::keyPressEvent(evento);
}

void TCheckBoxPadrao::keyReleaseEvent(QKeyEvent *evento)
{
    if (evento->key() == Qt::Key_Space)
        FKeyPressed = false;
    QCheckBox::keyReleaseEvent(evento);
}

void TCheckBoxPadrao::enterEvent(QEnterEvent *evento)
{
    FDentro = true;
    update();
    QCheckBox::enterEvent(evento);
}

void TCheckBoxPadrao::leaveEvent(QEvent *evento)
{
    FDentro = false;
    update();
    QCheckBox::leaveEvent(evento);
}

void TCheckBoxPadrao::paintEvent(QPaintEvent *evento)
{
    // With the theme on, the base class draws everything and the pressed and hover flags are not
    // used.
    if (FUseTheme)
        return QCheckBox::paintEvent(evento);
    QPainter p(this);
    // With the parent's colour the parent's background shows through; otherwise our own.
    if (autoFillBackground())
        p.fillRect(rect(), palette().color(backgroundRole()));

    QStyleOptionButton opcao;
    initStyleOption(&opcao);
    const int lado = style()->pixelMetric(QStyle::PM_IndicatorWidth, &opcao, this);
    // The indicator is lado pixels square at the left edge, centred vertically; e.g. height 21 and
    // lado 13 give y = 4.
    opcao.rect = QRect(0, (height() - lado) / 2, lado, lado);
    // The style's own sunken, hover and focus bits are cleared, so only this class's flags decide
    // them. Focus is then framed around the caption rather than the indicator.
    opcao.state &= ~(QStyle::State_Sunken | QStyle::State_MouseOver | QStyle::State_HasFocus);
    if (isEnabled() && (FMousePressed || FKeyPressed))
        opcao.state |= QStyle::State_Sunken;
    else if (isEnabled() && FDentro)
        opcao.state |= QStyle::State_MouseOver;
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opcao, &p, this);

    // The caption starts 4 pixels right of the indicator. WordWrap chooses wrapped or single-line
    // text, and TextShowMnemonic underlines the &-marked shortcut letter.
    const int esquerda = lado + 4;
    QRect area(esquerda, 0, width() - esquerda, height());
    const int bandeiras = Qt::AlignLeft | Qt::AlignVCenter | (WordWrap ? Qt::TextWordWrap : Qt::TextSingleLine) |
                          Qt::TextShowMnemonic;
    p.setFont(font());
    // When disabled, the palette's disabled WindowText colour is used whatever foregroundRole is.
    p.setPen(isEnabled() ? palette().color(foregroundRole()) : palette().color(QPalette::Disabled, QPalette::WindowText));
    QRect usado;
    p.drawText(area, bandeiras, text(), &usado);
    if (hasFocus()) {
        QStyleOptionFocusRect foco;
        foco.initFrom(this);
        // usado is the rectangle the text actually filled, so the focus frame hugs the caption,
        // widened by one pixel on each side.
        foco.rect = usado.adjusted(-1, 0, 1, 0);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &foco, &p, this);
    }
}
