/*
 * Runs a job on a worker thread while a modal progress window runs on the user-interface thread.
 * The worker reaches the window only through TLado, which queues calls to it under the shared
 * state's mutex and drops them once Parar is raised or no window is set. Message boxes block the
 * worker until the user-interface thread answers or Interrompido is raised. Executar starts the
 * thread from the window's start callback and runs the window. It then stops posting, waits a
 * bounded time for an unfinished job, joins or detaches the thread, and rethrows the job's
 * exception.
 */
#include "shell/ui/trabalho_progresso.h"

#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "shell/ui/frm_progresso.h"

#include <QMetaObject>
#include <QPointer>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

struct TTrabalhoProgresso::TLado::TEstado
{
    // Raised (under Mutex) before the window goes: nothing is posted to it afterwards.
    bool Parar = false;
    // Atomic because the worker reads it without the mutex, in Interrompido() and in the MsgBox
    // wait loop.
    std::atomic<bool> Interrompido = false;
    bool Terminado = false;
    std::exception_ptr Falha;
    TfrmProgresso *Janela = nullptr;
    std::mutex Mutex;
    std::condition_variable Condicao;
};

namespace {

using TEstadoPtr = std::shared_ptr<TTrabalhoProgresso::TLado::TEstado>;

// One message box handed to the user-interface thread; shared, so neither side outlives
// the other's memory.
struct TChamadaCaixa
{
    std::mutex Mutex;
    std::condition_variable Condicao;
    bool Feita = false;
    // Set by the worker when it gives up, so a box callback that runs late returns without showing
    // anything.
    bool Abandonada = false;
    int Resposta = 0;
};

void Registrar(const QString &Texto)
{
    if (const IArquivoLogPtr log = ArquivoLog())
        log->Alerta(Texto);
}

} // namespace

TTrabalhoProgresso::TLado::TLado(std::shared_ptr<TEstado> Estado, int Min, int Max, const QString &Mensagem)
    : FEstado(std::move(Estado)), FMensagem(Mensagem), FPosicao(Min), FMin(Min), FMax(Max)
{
}

void TTrabalhoProgresso::TLado::Postar(std::function<void(TfrmProgresso &)> Acao) const
{
    std::lock_guard lock(FEstado->Mutex);
    // Executar raises Parar and clears Janela under this same mutex, so no call is queued after
    // that point. The QPointer covers calls already queued when the window goes.
    if (FEstado->Parar || !FEstado->Janela)
        return;
    QPointer<TfrmProgresso> janela(FEstado->Janela);
    QMetaObject::invokeMethod(
        FEstado->Janela,
        [janela, acao = std::move(Acao)] {
            if (janela)
                acao(*janela);
        },
        Qt::QueuedConnection);
}

void TTrabalhoProgresso::TLado::SetMensagem(const QString &Valor)
{
    FMensagem = Valor;
    Postar([Valor](TfrmProgresso &j) { j.SetMensagem(Valor); });
}

void TTrabalhoProgresso::TLado::SetPosicao(int Valor)
{
    // The upper bound is never below FMin, which std::clamp requires. With Min 10, Max 5 and value
    // 7, the result is clamp(7, 10, 10) = 10.
    FPosicao = std::clamp(Valor, FMin, std::max(FMin, FMax));
    Postar([v = FPosicao](TfrmProgresso &j) { j.SetPosicao(v); });
}

void TTrabalhoProgresso::TLado::SetMin(int Valor)
{
    FMin = Valor;
    // Raising the minimum pulls the local position up to it; the maximum is not checked here.
    FPosicao = std::max(FPosicao, FMin);
    Postar([Valor](TfrmProgresso &j) { j.SetMin(Valor); });
}

void TTrabalhoProgresso::TLado::SetMax(int Valor)
{
    FMax = Valor;
    FPosicao = std::clamp(FPosicao, FMin, std::max(FMin, FMax));
    Postar([Valor](TfrmProgresso &j) { j.SetMax(Valor); });
}

void TTrabalhoProgresso::TLado::SetProcesso(int Valor)
{
    FProcesso = Valor;
    // A new process resets the local position to the minimum; only SetProcesso is sent to the
    // window.
    FPosicao = FMin;
    Postar([Valor](TfrmProgresso &j) { j.SetProcesso(Valor); });
}

bool TTrabalhoProgresso::TLado::Interrompido() const { return FEstado->Interrompido; }

int TTrabalhoProgresso::TLado::MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes)
{
    auto chamada = std::make_shared<TChamadaCaixa>();
    {
        std::lock_guard lock(FEstado->Mutex);
        // Without a window the text is logged and the refusing answer for those buttons is
        // returned.
        if (FEstado->Parar || !FEstado->Janela) {
            Registrar(QStringLiteral("Mensagem não exibida (janela de progresso encerrada): ") + Texto);
            return ui_hooks::RespostaRecusada(Botoes);
        }
        QPointer<TfrmProgresso> janela(FEstado->Janela);
        QMetaObject::invokeMethod(
            FEstado->Janela,
            [janela, chamada, Texto, Icone, Botoes] {
                {
                    std::lock_guard lock(chamada->Mutex);
                    if (chamada->Abandonada)
                        return;
                }
                // The refusing answer stays if the window is gone or the box throws.
                int resposta = ui_hooks::RespostaRecusada(Botoes);
                try {
                    if (janela)
                        resposta = janela->MsgBox(Texto, Icone, Botoes);
                } catch (...) {
                    // A failing box stays here; the job gets the safe answer.
                }
                {
                    std::lock_guard lock(chamada->Mutex);
                    chamada->Resposta = resposta;
                    chamada->Feita = true;
                }
                chamada->Condicao.notify_all();
            },
            Qt::QueuedConnection);
    }
    // Bounded waits in a loop: the window closing ends the wait even when the box never runs.
    std::unique_lock lock(chamada->Mutex);
    // Waits of 50 ms let the worker notice Interrompido even if the queued box never runs.
    while (!chamada->Feita) {
        if (FEstado->Interrompido) {
            // Set while chamada->Mutex is held, so the box callback sees it under its own lock.
            chamada->Abandonada = true;
            Registrar(QStringLiteral("Mensagem não respondida (janela de progresso encerrada): ") + Texto);
            return ui_hooks::RespostaRecusada(Botoes);
        }
        chamada->Condicao.wait_for(lock, std::chrono::milliseconds(50));
    }
    return chamada->Resposta;
}

bool TTrabalhoProgresso::Executar(QWidget *Dono, const TOpcoes &Opcoes, TTrabalho Trabalho)
{
    auto estado = std::make_shared<TLado::TEstado>();
    std::thread linha;
    bool iniciado = false;
    TfrmProgresso janela(
        Dono,
        [&](TfrmProgresso *) {
            iniciado = true;
            linha = std::thread([estado, trabalho = std::move(Trabalho), min = Opcoes.Min, max = Opcoes.Max,
                                 mensagem = Opcoes.Mensagem] {
                try {
                    TLado lado(estado, min, max, mensagem);
                    trabalho(lado);
                } catch (...) {
                    std::lock_guard lock(estado->Mutex);
                    estado->Falha = std::current_exception();
                }
                std::lock_guard lock(estado->Mutex);
                estado->Terminado = true;
                estado->Condicao.notify_all();
                // Concluir is only queued while a window is still set.
                if (!estado->Parar && estado->Janela) {
                    QPointer<TfrmProgresso> j(estado->Janela);
                    QMetaObject::invokeMethod(
                        estado->Janela,
                        [j] {
                            if (j)
                                j->Concluir();
                        },
                        Qt::QueuedConnection);
                }
            });
        },
        Opcoes.Cancelar, Opcoes.Processos, Opcoes.Min, Opcoes.Max, Opcoes.Mensagem);
    janela.AguardarConclusao();
    // Until Janela is set, TLado drops every post and MsgBox returns the refusing answer.
    estado->Janela = &janela;
    janela.exec();

    bool terminado = false;
    {
        std::unique_lock lock(estado->Mutex);
        // After this, no TLado call reaches the window.
        estado->Parar = true;
        estado->Janela = nullptr;
        // A job that never started counts as finished.
        terminado = estado->Terminado || !iniciado;
    }
    if (!terminado) {
        // The loop ended under the job (the hub is closing): stop it and wait for it.
        estado->Interrompido = true;
        Registrar(QStringLiteral("Trabalho interrompido: a janela de progresso foi encerrada antes do fim"));
        if (Opcoes.Interromper)
            Opcoes.Interromper();
        std::unique_lock lock(estado->Mutex);
        // The predicate form returns true only if Terminado was set within LimiteInterrupcao.
        terminado = estado->Condicao.wait_for(lock, Opcoes.LimiteInterrupcao, [&] { return estado->Terminado; });
    }
    if (linha.joinable()) {
        if (terminado)
            linha.join();
        else {
            Registrar(QStringLiteral("Trabalho ainda em andamento após o limite de espera; deixado em segundo plano"));
            // The detached thread keeps the state alive through its own shared_ptr copy.
            linha.detach();
        }
    }
    std::exception_ptr falha;
    {
        std::lock_guard lock(estado->Mutex);
        falha = estado->Falha;
    }
    if (falha)
        std::rethrow_exception(falha);
    // True only when the job started and finished; a job's exception is rethrown above instead.
    return iniciado && terminado;
}
