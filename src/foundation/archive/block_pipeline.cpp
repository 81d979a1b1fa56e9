#include "foundation/archive/block_pipeline.h"

#include <algorithm>

namespace arquivo_bck {

int PipelineBlocos::ThreadsEfetivas(int pedido)
{
    if (pedido > 0)
        return pedido;
    return std::max(1, int(std::thread::hardware_concurrency()));
}

PipelineBlocos::PipelineBlocos(int threads, const std::function<Trabalho()> &fabrica)
{
    threads = std::max(1, threads);
    // A few slots per thread keep the workers busy while the caller writes; memory stays fixed.
    FCapacidade = threads == 1 ? 1 : threads * 4;
    FLote = std::max(1, FCapacidade / 2);
    FSlots.reserve(size_t(FCapacidade));
    for (int i = 0; i < FCapacidade; ++i) {
        FSlots.push_back(std::make_unique<TarefaBloco>());
        FLivres.push_back(FSlots.back().get());
    }
    // The caller is one of the threads: it runs jobs itself whenever it would wait, so
    // `threads` threads share the codec work and no more are ever runnable.
    FProprio = fabrica();
    for (int i = 1; i < threads; ++i)
        FThreads.emplace_back(&PipelineBlocos::Trabalhador, this, fabrica());
}

PipelineBlocos::~PipelineBlocos()
{
    {
        std::lock_guard lock(FMutex);
        FEncerrar = true;
    }
    FTemTrabalho.notify_all();
    for (std::thread &t : FThreads)
        t.join();
}

TarefaBloco *PipelineBlocos::Livre()
{
    TarefaBloco *t = FLivres.back();
    FLivres.pop_back();
    t->processar = true;
    t->falha = false;
    t->pronta = false;
    t->resultado = 0;
    t->tamanho = 0;
    return t;
}

void PipelineBlocos::Enviar(TarefaBloco *tarefa)
{
    FOrdem.push_back(tarefa);
    if (!tarefa->processar) {
        tarefa->pronta = true;
        return;
    }
    if (FThreads.empty()) {
        FProprio(*tarefa);
        tarefa->pronta = true;
        return;
    }
    bool acordar;
    {
        std::lock_guard lock(FMutex);
        FFila.push_back(tarefa);
        // Idle workers are woken for a batch, not for each job (and by Proxima before the
        // caller waits), so workers faster than the caller do not wake once per block.
        acordar = FOciosos > 0 && int(FFila.size()) >= FLote;
    }
    if (acordar)
        FTemTrabalho.notify_all();
}

TarefaBloco *PipelineBlocos::Proxima()
{
    TarefaBloco *t = FOrdem.front();
    if (!FThreads.empty()) {
        std::unique_lock lock(FMutex);
        if (!t->pronta && FOciosos > 0 && !FFila.empty())
            FTemTrabalho.notify_all();
        while (!t->pronta) {
            if (!FFila.empty()) {
                // Rather than sleep, take a waiting job (the oldest, likely the one wanted).
                TarefaBloco *outra = FFila.front();
                FFila.pop_front();
                lock.unlock();
                FProprio(*outra);
                lock.lock();
                outra->pronta = true;
                continue;
            }
            // Every job left is on a worker: sleep until the one wanted is done.
            FAguardada = t;
            FConcluida.wait(lock, [t] { return t->pronta; });
            FAguardada = nullptr;
        }
    }
    FOrdem.pop_front();
    return t;
}

void PipelineBlocos::Devolver(TarefaBloco *tarefa) { FLivres.push_back(tarefa); }

void PipelineBlocos::Descartar()
{
    {
        // Jobs no worker has started are dropped as they are.
        std::lock_guard lock(FMutex);
        for (TarefaBloco *t : FFila)
            t->pronta = true;
        FFila.clear();
    }
    while (!FOrdem.empty())
        Devolver(Proxima());
}

void PipelineBlocos::Trabalhador(Trabalho trabalho)
{
    for (;;) {
        TarefaBloco *t;
        {
            std::unique_lock lock(FMutex);
            ++FOciosos;
            FTemTrabalho.wait(lock, [this] { return FEncerrar || !FFila.empty(); });
            --FOciosos;
            if (FEncerrar)
                return;
            t = FFila.front();
            FFila.pop_front();
        }
        trabalho(*t);
        bool acordar;
        {
            std::lock_guard lock(FMutex);
            t->pronta = true;
            acordar = FAguardada == t;
        }
        if (acordar)
            FConcluida.notify_one();
    }
}

} // namespace arquivo_bck
