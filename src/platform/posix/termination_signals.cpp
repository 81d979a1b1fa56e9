/*
 * Catches SIGTERM, SIGINT and SIGHUP. While at least one DeferTermination object lives, the
 * handler records the first signal and writes a byte to a non-blocking pipe whose read end a loop
 * can poll; otherwise it restores the default action and re-raises, so the process ends as usual.
 */
#include "platform/termination_signals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <initializer_list>
#include <pthread.h>
#include <unistd.h>

namespace platform {

namespace {

// The first signal caught while deferred; later ones leave it.
volatile sig_atomic_t SinalRecebido = 0;
// How many DeferTermination objects are alive.
volatile sig_atomic_t Adiado = 0;
int Pipe[2] = {-1, -1};

// Async-signal-safe: stores, write(2), signal(2) and raise(3) only; errno kept.
void AoSinal(int Sinal)
{
    const int erro = errno;
    if (Adiado == 0) {
        // Nobody waits for it: the default action, delivered once this handler returns.
        ::signal(Sinal, SIG_DFL);
        ::raise(Sinal);
        errno = erro;
        return;
    }
    if (SinalRecebido == 0)
        SinalRecebido = Sinal;
    if (Pipe[1] >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(Pipe[1], &byte, 1);
    }
    errno = erro;
}

} // namespace

// The three signals stay blocked while Antes runs and the handlers go in; restoring the old mask
// then delivers any pending one to the new handler.
void CatchTerminationSignals(void (*Antes)())
{
    sigset_t sinais, anteriores;
    sigemptyset(&sinais);
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        sigaddset(&sinais, sinal);
    ::pthread_sigmask(SIG_BLOCK, &sinais, &anteriores);
    if (Antes)
        Antes();
    // Made once; on failure both ends stay -1.
    if (Pipe[0] < 0 && ::pipe2(Pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        Pipe[0] = Pipe[1] = -1;
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    // SA_RESTART resumes slow calls the signal interrupted.
    acao.sa_flags = SA_RESTART;
    for (const int sinal : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(sinal, &acao, nullptr);
    ::pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
}

DeferTermination::DeferTermination() { Adiado = Adiado + 1; }

DeferTermination::~DeferTermination() { Adiado = Adiado - 1; }

int TerminationSignal() { return SinalRecebido; }

int TerminationSignalDescriptor() { return Pipe[0]; }

} // namespace platform
