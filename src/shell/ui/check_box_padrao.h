#pragma once
// The hub's check box: draws itself (glyph, caption in its own font colour, focus frame)
// unless UseTheme asks for the standard drawing; takes its group's setting.

#include "shell/ui/usa_tema.h"

#include <QCheckBox>

class TCheckBoxPadrao : public QCheckBox, public IUsaTema
{
    Q_OBJECT
public:
    explicit TCheckBoxPadrao(QWidget *parent = nullptr);
    TCheckBoxPadrao(const QString &texto, QWidget *parent = nullptr);

    bool UseTheme() const override { return FUseTheme; }
    void SetUseTheme(bool valor) override;
    bool WordWrap = false;
    // Whether the control draws itself now (false: the standard themed drawing).
    bool PinturaPropria() const { return !FUseTheme; }

protected:
    void paintEvent(QPaintEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    void keyReleaseEvent(QKeyEvent *evento) override;
    void enterEvent(QEnterEvent *evento) override;
    void leaveEvent(QEvent *evento) override;

private:
    bool FUseTheme = false;
    bool FMousePressed = false;
    bool FKeyPressed = false;
    bool FDentro = false;
};
