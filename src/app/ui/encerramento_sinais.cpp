#include "app/ui/encerramento_sinais.h"

#include "databases/firebird/sinais_cliente_firebird.h"
#include "foundation/errors.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace {

// The only state the handlers read; set while an object lives.
int PipeSinais[2] = {-1, -1};
// The first signal that came, or 0.
volatile sig_atomic_t SinalChegou = 0;
struct sigaction AnteriorTerm;
struct sigaction AnteriorInt;
struct sigaction AnteriorAlarme;

// The deadline passed: whatever still runs ends with the process.
void AoAlarme(int)
{
    ::_exit(128 + SinalChegou);
}

void AoSinal(int Sinal)
{
    const int erro = errno;
    if (SinalChegou == 0) {
        SinalChegou = Sinal;
        // Once only: a second signal must not push the deadline back.
        ::alarm(static_cast<unsigned>(TEncerramentoPorSinais::kPrazoEncerramento.count()));
    }
    const char byte = 1;
    [[maybe_unused]] const ssize_t escrito = ::write(PipeSinais[1], &byte, 1);
    errno = erro;
}

void Instalar(int sinal, void (*tratador)(int))
{
    struct sigaction acao = {};
    acao.sa_handler = tratador;
    sigemptyset(&acao.sa_mask);
    acao.sa_flags = SA_RESTART;
    ::sigaction(sinal, &acao, nullptr);
}

// Ends every popup and every window that waits in a loop of its own, without the questions
// their close or reject would ask: QDialog::done itself, not an override.
void EncerrarJanelasEmEspera()
{
    for (int i = 0; i < 100; ++i) {
        QWidget *popup = QApplication::activePopupWidget();
        if (!popup)
            break;
        popup->close();
        if (QApplication::activePopupWidget() == popup)
            popup->hide();
    }
    QList<QPointer<QDialog>> dialogos;
    for (QWidget *janela : QApplication::topLevelWidgets())
        if (auto *dialogo = qobject_cast<QDialog *>(janela); dialogo && dialogo->isVisible())
            dialogos.append(dialogo);
    for (const QPointer<QDialog> &dialogo : dialogos)
        if (dialogo)
            dialogo->QDialog::done(QDialog::Rejected);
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
    ::sigaction(SIGALRM, nullptr, &AnteriorAlarme);
    IniciarClienteFirebird();
    Instalar(SIGALRM, AoAlarme);
    Instalar(SIGTERM, AoSinal);
    Instalar(SIGINT, AoSinal);
    ::pthread_sigmask(SIG_SETMASK, &anteriores, nullptr);
}

TEncerramentoPorSinais::~TEncerramentoPorSinais()
{
    ::sigaction(SIGTERM, &AnteriorTerm, nullptr);
    ::sigaction(SIGINT, &AnteriorInt, nullptr);
    // After a signal the alarm stays armed with its handler: the process is ending.
    if (SinalChegou == 0)
        ::sigaction(SIGALRM, &AnteriorAlarme, nullptr);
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
    EncerrarJanelasEmEspera();
    // Every loop, nested ones too; a loop started after this returns at once.
    QCoreApplication::exit(0);
}

bool TEncerramentoPorSinais::Recebido()
{
    return SinalChegou != 0;
}
