/*
 * A group box that either paints the default themed frame or its own rounded frame with the
 * caption cut into it. It passes a UseTheme flag down the widget tree. It takes the flag from a
 * parent implementing IUsaTema when built or reparented. It pushes the flag to IUsaTema children
 * whenever the flag changes or a child is added.
 */
#include "shell/ui/group_box_padrao.h"

#include <QChildEvent>
#include <QPainter>
#include <QPainterPath>

void HerdarTemaDoPai(QWidget *controle, IUsaTema *proprio)
{
    // A parent without IUsaTema leaves the current setting as it is.
    if (auto *pai = dynamic_cast<IUsaTema *>(controle->parentWidget()))
        proprio->SetUseTheme(pai->UseTheme());
}

TGroupBoxPadrao::TGroupBoxPadrao(QWidget *parent) : QGroupBox(parent) { HerdarTemaDoPai(this, this); }

TGroupBoxPadrao::TGroupBoxPadrao(const QString &titulo, QWidget *parent) : QGroupBox(titulo, parent)
{
    HerdarTemaDoPai(this, this);
}

void TGroupBoxPadrao::SetUseTheme(bool valor)
{
    // An unchanged value stops here, so children that already share it are not visited or
    // repainted again.
    if (valor == FUseTheme)
        return;
    FUseTheme = valor;
    for (QObject *filho : children())
        if (auto *tema = dynamic_cast<IUsaTema *>(filho))
            tema->SetUseTheme(valor);
    update();
}

void TGroupBoxPadrao::changeEvent(QEvent *evento)
{
    if (evento->type() == QEvent::ParentChange)
        HerdarTemaDoPai(this, this);
    QGroupBox::changeEvent(evento);
}

void TGroupBoxPadrao::childEvent(QChildEvent *evento)
{
    // The base handler runs before the child gets the setting.
    QGroupBox::childEvent(evento);
    // A control put into the group takes its setting.
    if (evento->type() == QEvent::ChildAdded)
        if (auto *tema = dynamic_cast<IUsaTema *>(evento->child()))
            tema->SetUseTheme(FUseTheme);
}

void TGroupBoxPadrao::paintEvent(QPaintEvent *evento)
{
    if (FUseTheme)
        return QGroupBox::paintEvent(evento);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics fm(font());
    const QString legenda = title();
    const int alturaLegenda = legenda.isEmpty() ? 0 : fm.height();
    // The frame starts half a caption height down, so the caption sits across its top edge; the
    // 0.5 offsets put the 1-pixel pen on pixel centres.
    const QRectF quadro = QRectF(rect()).adjusted(0.5, alturaLegenda / 2.0 + 0.5, -0.5, -0.5);
    QPainterPath caminho;
    caminho.addRoundedRect(quadro, 4, 4);
    const QColor borda = isEnabled() ? QColor(0xCD, 0xD8, 0xE5) : QColor(0xDD, 0xE3, 0xEA);
    if (!legenda.isEmpty()) {
        // The caption interrupts the frame, 8 pixels from the left (from the right for
        // right-to-left layouts).
        const int largura = fm.horizontalAdvance(legenda) + 6;
        // For example, a 200-pixel box with a 50-pixel caption has a gap 56 wide; in right-to-left
        // layouts it starts at x = 200 - 8 - 56 = 136.
        const int x = layoutDirection() == Qt::RightToLeft ? width() - 8 - largura : 8;
        QRegion regiao(rect());
        // The caption's rectangle is clipped out, so the border is not drawn behind the text.
        regiao -= QRegion(x, 0, largura, alturaLegenda);
        p.setClipRegion(regiao);
        p.setPen(borda);
        p.drawPath(caminho);
        // Clipping is turned off before the text, which lies inside the excluded area.
        p.setClipping(false);
        p.setFont(font());
        p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
        p.drawText(QRect(x + 3, 0, largura, alturaLegenda), Qt::AlignLeft | Qt::AlignVCenter, legenda);
    } else {
        p.setPen(borda);
        p.drawPath(caminho);
    }
}
