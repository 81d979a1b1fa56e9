#pragma once
// The hub's drop-down list: a highlight colour while it has the focus, removal of accents
// from typed letters, and a balloon hint shown at once or called up by a small picture.

#include "shell/ui/balloon_hint.h"

#include <QColor>
#include <QComboBox>

class TBalloonImage;

class TComboBoxPadrao : public QComboBox
{
    Q_OBJECT
public:
    explicit TComboBoxPadrao(QWidget *parent = nullptr);
    ~TComboBoxPadrao() override;

    QString MessageRequired;
    bool FieldRequired = false;
    bool Accent = false;
    bool ChangeColor = true;
    bool FieldValidateOnExit = true;
    QColor BorderColor{128, 128, 128};
    bool ShowBalloonAlways = false;

    TBalloonHint &JvBalloonHint() { return FJvBalloonHint; }
    TBalloonImage *BalloonImage() const { return FBalloonImage; }

    void RefreshBalloonHint();
    void RefreshBalloonPanel();
    void hidePopup() override;

    static const QColor kCorFoco;

protected:
    void focusInEvent(QFocusEvent *evento) override;
    void focusOutEvent(QFocusEvent *evento) override;
    void keyPressEvent(QKeyEvent *evento) override;
    // Letters composed by an input method (dead keys of a Brazilian keyboard, compose) arrive
    // here, not as key presses.
    void inputMethodEvent(QInputMethodEvent *evento) override;
    void changeEvent(QEvent *evento) override;
    void mousePressEvent(QMouseEvent *evento) override;
    void mouseReleaseEvent(QMouseEvent *evento) override;

private:
    bool BalaoAtivo() const;
    bool BalaoImediato() const;
    void ExibirBalao(TBalloonPosition posicao);
    void DefinirFundo(const QColor &cor);

    TBalloonHint FJvBalloonHint;
    TBalloonImage *FBalloonImage = nullptr;
    bool FMousePressed = false;
};
