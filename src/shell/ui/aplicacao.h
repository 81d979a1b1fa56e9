#pragma once
// The application object: failures that escape an event handler reach the application's
// error box and the program goes on.

#include <QApplication>
#include <exception>

class TAplicacao : public QApplication
{
    Q_OBJECT
public:
    TAplicacao(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// The application's standard error box: the failure's message with the error icon. A
// silent cancellation (EAbort) shows nothing.
void MostrarErroAplicacao(std::exception_ptr falha);

// Looks and feel shared by every window: the style, the palette and the Tahoma font.
void ConfigurarAparencia();
