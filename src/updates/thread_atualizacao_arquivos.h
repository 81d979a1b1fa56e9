#pragma once
// The file update thread: once per start it loads the working update list, attaches the
// registered procedures to their entries, downloads what is due and records it.
//
// The rules it keeps (docs/threads.md):
// - it holds the list's lock for its cycle but never while it waits for the user-interface
//   thread to run a procedure (a window action wanting the same lock would deadlock);
// - a procedure runs on the user-interface thread, in the event loop of its object; what
//   it raises is caught there, carried back and ends the run;
// - at exit the owner raises the stop flag, which aborts the transfer in progress and the
//   wait for a procedure, and joins the thread with a short time limit; a thread still
//   running then is detached and holds only shared references, never a freed object;
// - nothing of the progress window or any widget is touched from the thread.

#include "updates/atualizacoes_arquivos.h"

#include <chrono>
#include <exception>
#include <memory>
#include <thread>
#include <utility>
#include <vector>

class TThreadAtualizacaoArquivos
{
public:
    // InicializacaoAutomatica: created suspended, started by Start once the procedures are
    // registered (start-up passes true); false starts the run at once.
    explicit TThreadAtualizacaoArquivos(std::shared_ptr<TAtualizacoesArquivos> Lista, bool InicializacaoAutomatica = true);
    // Encerrar with the exit time limit.
    ~TThreadAtualizacaoArquivos();
    TThreadAtualizacaoArquivos(const TThreadAtualizacaoArquivos &) = delete;
    TThreadAtualizacaoArquivos &operator=(const TThreadAtualizacaoArquivos &) = delete;

    // Before Start only.
    void AdicionarProcedimentoPosAtualizacao(TArquivoAtualizacao Arquivo, TProcedimentoPosAtualizacao Procedimento);
    void Start();

    // Raises the stop flag and waits at most Limite for the run to end; true when it ended
    // (the thread is joined), false when it was left detached.
    bool Encerrar(std::chrono::milliseconds Limite = LimiteEncerramento());
    // Waits at most Limite for the run to end on its own.
    bool AguardarTermino(std::chrono::milliseconds Limite) const;
    bool Terminou() const;
    // What ended the last run early (nothing after a whole run); also written to the log.
    std::exception_ptr Falha() const;

    static std::chrono::milliseconds LimiteEncerramento() { return std::chrono::milliseconds(3000); }

    struct TEstado;

private:
    std::shared_ptr<TAtualizacoesArquivos> FLista;
    std::vector<std::pair<TArquivoAtualizacao, TProcedimentoPosAtualizacao>> FProcedimentos;
    std::shared_ptr<TEstado> FEstado;
    std::thread FThread;
};
