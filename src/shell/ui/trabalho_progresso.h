#pragma once
// Long work on a worker thread, followed by the modal progress window (docs/threads.md).
//
// The job runs on its own thread and touches no widget: what it shows (message, bar, step)
// is posted to the window as queued calls, and a message box is handed to the window and
// waited for. The window's Cancel button and its title-bar button call the job's Cancelar
// on the user-interface thread (which usually asks first). The window closes when
// the job has ended; a failure of the job is carried back and raised again to the caller.
//
// When the window's loop ends before the job did (the hub is closing: SIGTERM, logout),
// the job is told to stop (Interromper, no question), every hand-over to the window is
// refused from then on (a question gets its safe answer), and the caller waits for the job
// at most LimiteInterrupcao; a job still running then is left detached, holding only what
// it was given. The user-interface thread never waits without a limit.

#include "foundation/ui_hooks.h"

#include <QString>
#include <chrono>
#include <functional>
#include <memory>

class QWidget;
class TfrmProgresso;

class TTrabalhoProgresso
{
public:
    // The job's side of the window, used on the worker thread only. The values are kept
    // here too, so reading them never asks the window.
    class TLado
    {
    public:
        void SetMensagem(const QString &Valor);
        QString Mensagem() const { return FMensagem; }
        // Kept between Min and Max.
        void SetPosicao(int Valor);
        int Posicao() const { return FPosicao; }
        void SetMin(int Valor);
        int Min() const { return FMin; }
        void SetMax(int Valor);
        int Max() const { return FMax; }
        // Shows the step and puts the bar back to its minimum.
        void SetProcesso(int Valor);
        int Processo() const { return FProcesso; }
        // A message box owned by the window, shown on the user-interface thread; the safe
        // answer once the window is closing.
        int MsgBox(const QString &Texto, ui_hooks::Icone Icone, ui_hooks::Botoes Botoes);
        // The window is closing without the job: stop as soon as possible.
        bool Interrompido() const;

        struct TEstado;
        explicit TLado(std::shared_ptr<TEstado> Estado, int Min, int Max, const QString &Mensagem);

    private:
        void Postar(std::function<void(TfrmProgresso &)> Acao) const;

        std::shared_ptr<TEstado> FEstado;
        QString FMensagem;
        int FPosicao = 0, FMin = 0, FMax = 100, FProcesso = 1;
    };

    using TTrabalho = std::function<void(TLado &)>;

    struct TOpcoes
    {
        int Processos = 1;
        int Min = 0;
        int Max = 100;
        QString Mensagem;
        // The user asked to cancel (user-interface thread); empty: no Cancel button.
        std::function<void()> Cancelar;
        // The window closes without the job (user-interface thread): stop, asking nothing.
        std::function<void()> Interromper;
        std::chrono::milliseconds LimiteInterrupcao{std::chrono::minutes(5)};
    };

    // Shows the window modally over Dono, runs Trabalho on a worker from the window's start
    // timer and returns once the window closed: normally when the job ended. A failure of
    // the job is raised here. Returns whether the job ran to its end.
    static bool Executar(QWidget *Dono, const TOpcoes &Opcoes, TTrabalho Trabalho);
};
