#pragma once
// A bounded, ordered pipeline of block jobs. The calling thread fills slots (reading
// ahead), worker threads run the codec on them (the caller too, instead of waiting), and
// the calling thread takes the results back strictly in submission order, so what it
// writes and the events it fires are the same as one thread doing everything. With one
// thread every job runs inline.

#include "foundation/archive/archive_format.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace arquivo_bck {

struct TarefaBloco
{
    char entrada[kTamanhoBloco];
    char saida[kTamanhoBloco];
    int tamanho = 0;      // bytes in `entrada`; for a stored block the signed BlockLength
    int resultado = 0;    // the codec's answer
    bool processar = true; // false: a marker (read failure...) that passes through as is
    bool falha = false;    // set by the caller on markers
    bool pronta = false;
};

class PipelineBlocos
{
public:
    // Each thread, the caller included, runs its own job function made by `fabrica` (so
    // it owns its codec); `threads` - 1 workers are started.
    using Trabalho = std::function<void(TarefaBloco &)>;
    PipelineBlocos(int threads, const std::function<Trabalho()> &fabrica);
    ~PipelineBlocos();
    PipelineBlocos(const PipelineBlocos &) = delete;
    PipelineBlocos &operator=(const PipelineBlocos &) = delete;

    // The thread count an operation uses: `pedido` when positive, else one per core.
    static int ThreadsEfetivas(int pedido);

    bool Cheia() const { return int(FOrdem.size()) >= FCapacidade; }
    bool Vazia() const { return FOrdem.empty(); }
    // A free slot to fill; only when not full.
    TarefaBloco *Livre();
    void Enviar(TarefaBloco *tarefa);
    // The oldest submitted job, once done. Give it back with Devolver.
    TarefaBloco *Proxima();
    void Devolver(TarefaBloco *tarefa);
    // Drops every job in flight (waiting for the ones a worker has started).
    void Descartar();

private:
    void Trabalhador(Trabalho trabalho);
    int FCapacidade;
    int FLote; // queued jobs that wake idle workers
    Trabalho FProprio; // the caller's
    std::vector<std::unique_ptr<TarefaBloco>> FSlots;
    std::vector<TarefaBloco *> FLivres;
    std::deque<TarefaBloco *> FOrdem; // submitted, in order (caller's thread only)

    std::mutex FMutex;
    std::condition_variable FTemTrabalho;
    std::condition_variable FConcluida;
    std::deque<TarefaBloco *> FFila; // waiting for a worker
    int FOciosos = 0;                // workers waiting for a job
    TarefaBloco *FAguardada = nullptr; // the job the caller sleeps on
    bool FEncerrar = false;
    std::vector<std::thread> FThreads;
};

} // namespace arquivo_bck
