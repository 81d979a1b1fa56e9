#pragma once
// A program that must end in order when it is asked to stop while it works (SIGTERM from the
// system or a scheduler, Ctrl+C): while the work runs the signal is only recorded, and the
// program cancels the work at its own points and ends from its main thread, after the work
// stopped and cleaned up. At any other time the signal ends the process as it would without
// a handler.
//
// Windows: SetConsoleCtrlHandler records CTRL_C, CTRL_BREAK and CTRL_CLOSE the same way
// while deferred (and returns FALSE, the default ending, otherwise).

namespace platform {

// From now on SIGTERM, SIGINT and SIGHUP reach this handler, which touches nothing but a
// flag and a pipe (async-signal-safe). Calling it again puts the handler back over one that
// a library installed in its place. Antes, when given, runs first with the signals held
// back (a library's start-up that installs a handler of its own): a signal that comes
// meanwhile reaches this handler only.
void CatchTerminationSignals(void (*Antes)() = nullptr);
// While a DeferTermination lives, a termination signal is recorded (TerminationSignal,
// TerminationSignalDescriptor) instead of ending the process.
class DeferTermination
{
public:
    DeferTermination();
    ~DeferTermination();
    DeferTermination(const DeferTermination &) = delete;
    DeferTermination &operator=(const DeferTermination &) = delete;
};
// The first termination signal recorded, or 0.
int TerminationSignal();
// A descriptor that becomes readable once a signal was recorded (-1 before
// CatchTerminationSignals).
int TerminationSignalDescriptor();

} // namespace platform
