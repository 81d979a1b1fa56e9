/*
 * Draws backup progress on the terminal as "[step/steps] message" with a percentage, and turns a
 * termination signal into cancellation of the running work. Executar installs the signal handler
 * and defers termination while the work runs. Each SetMensagem and SetPosicao call then polls for
 * a signal. On the first one it closes the progress line, reports the signal and calls the
 * interruption callback that ExecutarInterrompivel set for that run.
 */
#include "cli/progresso_backup_terminal.h"

#include "cli/cli_saida.h"
#include "databases/firebird/sinais_cliente_firebird.h"
#include "platform/termination_signals.h"

#include <algorithm>

TProgressoBackupTerminal::TProgressoBackupTerminal(QString MensagemServidor)
    : FMensagemServidor(std::move(MensagemServidor))
{
}

void TProgressoBackupTerminal::Executar(int Processos, const TTrabalho &Trabalho, const TConfirmarCancelamento &)
{
    FProcessos = Processos;
    FProcesso = 1;
    Executou = true;
    // Reset on each run so that a signal handled in an earlier run does not silence this run's
    // report.
    FCancelado = false;
    {
        // The handler goes over the client library's, which would cut the attachments.
        const platform::DeferTermination adiar;
        platform::CatchTerminationSignals(IniciarClienteFirebird);
        VerificarSinal();
        Trabalho(*this);
    }
    FinalizarProgresso();
}

void TProgressoBackupTerminal::ExecutarInterrompivel(int Processos, const TTrabalho &Trabalho,
                                                     const TConfirmarCancelamento &Cancelar,
                                                     const std::function<void()> &Interromper)
{
    FInterromper = Interromper;
    Executar(Processos, Trabalho, Cancelar);
    FInterromper = {};
}

void TProgressoBackupTerminal::VerificarSinal()
{
    if (FCancelado || platform::TerminationSignal() == 0)
        return;
    FCancelado = true;
    FinalizarProgresso();
    EscreverErro(QStringLiteral("Sinal %1 recebido: cancelando...").arg(platform::TerminationSignal()));
    if (FInterromper)
        FInterromper();
}

bool TProgressoBackupTerminal::ConfigurarServidor(const QString &Host)
{
    EscreverErro(FMensagemServidor.arg(Host));
    return false;
}

void TProgressoBackupTerminal::SetMensagem(const QString &Valor)
{
    VerificarSinal();
    FMensagem = Valor;
    Mostrar();
}

void TProgressoBackupTerminal::SetPosicao(int Valor)
{
    VerificarSinal();
    // The position is clamped into [FMin, FMax]. When FMax is below FMin the range collapses to
    // FMin, which keeps std::clamp's precondition (low not above high).
    FPosicao = std::clamp(Valor, FMin, std::max(FMin, FMax));
    Mostrar();
}

void TProgressoBackupTerminal::SetProcesso(int Valor)
{
    FProcesso = Valor;
    FPosicao = FMin;
}

void TProgressoBackupTerminal::Fechar()
{
    FinalizarProgresso();
}

void TProgressoBackupTerminal::Mostrar()
{
    const int faixa = FMax - FMin;
    // Min 0, max 200 and position 50 give 25. An empty or inverted range shows 0.
    const int percentual = faixa > 0 ? (FPosicao - FMin) * 100 / faixa : 0;
    MostrarProgresso(QStringLiteral("[%1/%2] %3").arg(FProcesso).arg(FProcessos).arg(FMensagem.left(50)), percentual);
}
