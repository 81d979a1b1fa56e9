#pragma once
// The hub's group box: a light frame whose caption keeps the control's own font colour,
// unless UseTheme asks for the standard themed drawing. The setting passes to children.

#include "shell/ui/usa_tema.h"

#include <QGroupBox>

class TGroupBoxPadrao : public QGroupBox, public IUsaTema
{
    Q_OBJECT
public:
    explicit TGroupBoxPadrao(QWidget *parent = nullptr);
    TGroupBoxPadrao(const QString &titulo, QWidget *parent = nullptr);

    bool UseTheme() const override { return FUseTheme; }
    void SetUseTheme(bool valor) override;

protected:
    void paintEvent(QPaintEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void childEvent(QChildEvent *evento) override;

private:
    bool FUseTheme = false;
};
