#pragma once
// The running hub's side of the single instance: a second hub started in the same session
// finds the instance lock taken, asks this one through the session channel to show itself,
// and ends quietly. The request brings the main window back from the task bar, raises it
// and activates it (and the dialog open over it, when there is one).

#include <QObject>
#include <QPointer>
#include <memory>

class QSocketNotifier;
class QWidget;

namespace platform {
class SessionChannel;
}

class TCanalInstancia : public QObject
{
    Q_OBJECT
public:
    // Listens while the object lives; without a channel (no private folder) it does nothing.
    explicit TCanalInstancia(QObject *Dono = nullptr);
    ~TCanalInstancia() override;

    bool Ouvindo() const { return FCanal != nullptr; }
    // The window brought to the front; until there is one, the windows already shown are.
    void DefinirJanelaPrincipal(QWidget *Janela) { FJanela = Janela; }

    // The second hub's side: asks the running hub to show itself. False when no hub listens.
    static bool PedirParaMostrar();

private:
    void Atender();
    void TrazerParaFrente();

    std::unique_ptr<platform::SessionChannel> FCanal;
    QSocketNotifier *FAviso = nullptr;
    QPointer<QWidget> FJanela;
};
