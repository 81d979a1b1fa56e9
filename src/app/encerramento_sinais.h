#pragma once
// Ends the hub cleanly on SIGTERM and SIGINT (the desktop's logout, Ctrl+C in a terminal).
//
// Once the Firebird client library has attached anything it owns both signals: its handler
// closes its attachments and returns, so without a handler of ours the hub would never end.
// The handler here only writes one byte to a pipe (all a signal handler may safely do); the
// event loop reads it and quits, so the windows and services close in their usual order.
// Installed before the library's, the library calls it after its own work; installed after,
// it takes the signal alone. Both orders end the hub.

#include <QObject>
#include <memory>

class QSocketNotifier;

class TEncerramentoPorSinais : public QObject
{
public:
    // Installs the handler for SIGTERM and SIGINT; the previous handlers come back when the
    // object goes. One object at a time.
    TEncerramentoPorSinais();
    ~TEncerramentoPorSinais() override;
    TEncerramentoPorSinais(const TEncerramentoPorSinais &) = delete;
    TEncerramentoPorSinais &operator=(const TEncerramentoPorSinais &) = delete;

    // A signal came (also one the loop has not read yet): start-up that was still running
    // must not enter the main loop afterwards.
    bool Recebido() const;

private:
    void SinalRecebido();

    std::unique_ptr<QSocketNotifier> FNotificador;
};
