#include "app/encerramento_sinais.h"

#include "databases/firebird/sinais_cliente_firebird.h"
#include "foundation/errors.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The only state the handler reads; set while an object lives.
int PipeSinais[2] = {-1, -1};
volatile sig_atomic_t SinalChegou = 0;
struct sigaction AnteriorTerm;
struct sigaction AnteriorInt;

void AoSinal(int)
{
    const int erro = errno;
    SinalChegou = 1;
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(PipeSinais[1], &byte, 1);
    errno = erro;
}

void Instalar(int sinal)
{
    struct sigaction acao = {};
    acao.sa_handler = AoSinal;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(sinal, &acao, nullptr);
}

} // namespace

TEncerramentoPorSinais::TEncerramentoPorSinais()
{
    if (PipeSinais[0] >= 0)
        throw EOSError(QStringLiteral("Encerramento por sinais já instalado."));
    if (::pipe2(PipeSinais, O_CLOEXEC | O_NONBLOCK) != 0)
        throw EOSError(QStringLiteral("Não foi possível preparar o encerramento por sinais."));
    FNotificador = std::make_unique<QSocketNotifier>(PipeSinais[0], QSocketNotifier::Read);
    QObject::connect(FNotificador.get(), &QSocketNotifier::activated, this, [this] { SinalRecebido(); });
    SinalChegou = 0;
    // The client library puts its own handler in at its first attach, and that one cuts every
    // attachment of a job the hub must cancel in order: it goes in now, with the signals held
    // back, and ours over it.
    sigset_t sinais, anteriores;
    sigemptyset(&sinais);
    sigaddset(&sinais, SIGTERM);
    sigaddset(&sinais, SIGINT);
    ::pthread_sigmask(SIG_BLOCK, &sinais, &anteriores);
    // What was there before is what comes back when this object goes (not the library's).
    ::sigaction(SIGTERM, nullptr, &AnteriorTerm);
    ::sigaction(SIGINT, nullptr, &AnteriorInt);
    IniciarClienteFirebird();
    Instalar(SIGTERM);
    Instalar(SIGINT);
    ::pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
}

TEncerramentoPorSinais::~TEncerramentoPorSinais()
{
    ::sigaction(SIGTERM, &AnteriorTerm, nullptr);
    ::sigaction(SIGINT, &AnteriorInt, nullptr);
    FNotificador.reset();
    ::close(PipeSinais[0]);
    ::close(PipeSinais[1]);
    PipeSinais[0] = PipeSinais[1] = -1;
}

void TEncerramentoPorSinais::SinalRecebido()
{
    char bytes[16];
    while (::read(PipeSinais[0], bytes, sizeof bytes) > 0) {
    }
    QCoreApplication::quit();
}

bool TEncerramentoPorSinais::Recebido() const
{
    return SinalChegou != 0;
}
