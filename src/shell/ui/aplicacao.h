#pragma once
// The toolkit's application object of the hub: failures that escape an event handler
// reach the application's error box and the program goes on.

#include <QApplication>
#include <exception>

class TAplicacaoJanelas : public QApplication
{
    Q_OBJECT
public:
    TAplicacaoJanelas(int &argc, char **argv);
    bool notify(QObject *receptor, QEvent *evento) override;
};

// The application's standard error box: the failure's message with the error icon. A
// silent cancellation (EAbort) shows nothing.
void MostrarErroAplicacao(std::exception_ptr falha);

// How long a hint stays visible, in milliseconds.
inline constexpr int kDuracaoDica = 60000;

// Looks and feel shared by every window: the style, the palette and the Tahoma font;
// hints appear after 250 ms and stay for kDuracaoDica.
void ConfigurarAparencia();
