#pragma once
// Ends the hub on SIGTERM and SIGINT (the desktop's logout, Ctrl+C in a terminal) in every
// state: at the splash, under a start-up box, in the main window, under a message box or a
// modal window, while a job's progress window waits.
//
// Once the Firebird client library has attached anything it owns both signals: its handler
// closes its attachments and returns, so without a handler of ours the hub would never end.
// The handler here only writes one byte to a pipe and arms an alarm (all a signal handler
// may safely do). The event loop reads the byte, ends every box and modal window without
// asking anything (a question gets its safe answer, a progress window lets its job be
// cancelled in order) and ends every loop, so the windows and services close in their usual
// order. A plain quit would not do: the toolkit refuses it while a modal box is open.
// Whatever still holds the hub once the alarm rings (a job that does not stop, a thread that
// does not join) ends with it: the process exits with 128 + the signal.
// Installed before the library's, the library calls it after its own work; installed after,
// it takes the signal alone. Both orders end the hub.

#include <QObject>
#include <chrono>
#include <memory>

class QSocketNotifier;

class TEncerramentoPorSinais : public QObject
{
public:
    // The time from the signal to the end of the process, whatever still runs then.
    static constexpr std::chrono::seconds kPrazoEncerramento{5};

    // Installs the handler for SIGTERM and SIGINT; the previous handlers come back when the
    // object goes (an alarm already armed stays: the process is ending). One object at a time.
    TEncerramentoPorSinais();
    ~TEncerramentoPorSinais() override;
    TEncerramentoPorSinais(const TEncerramentoPorSinais &) = delete;
    TEncerramentoPorSinais &operator=(const TEncerramentoPorSinais &) = delete;

    // A signal came (also one the loop has not read yet): start-up that was still running
    // must not enter the main loop afterwards.
    static bool Recebido();

private:
    void SinalRecebido();

    std::unique_ptr<QSocketNotifier> FNotificador;
};
