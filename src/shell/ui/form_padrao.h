#pragma once
// The form every window of the hub derives from. It previews the keys of its controls:
// Enter moves to the next control, Escape to the previous one, Down opens a closed
// drop-down list (selecting its first entry when none is). Those three are consumed.

#include <QDialog>

class QKeyEvent;

class TFormPadrao : public QDialog
{
    Q_OBJECT
public:
    explicit TFormPadrao(QWidget *parent = nullptr, Qt::WindowFlags flags = {});
    ~TFormPadrao() override;

    // The shared handling alone; true when the key was consumed.
    bool TratarTeclaPadrao(QKeyEvent *evento);

protected:
    // A key pressed on any control of this window, before the control sees it. The
    // default is the shared handling; windows with their own rules override and call it.
    virtual bool TeclaPressionada(QKeyEvent *evento);
    bool eventFilter(QObject *objeto, QEvent *evento) override;
};
