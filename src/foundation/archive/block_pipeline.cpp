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
    // A few slots per worker keep them busy while the caller writes; memory stays fixed.
    FCapacidade = threads == 1 ? 1 : threads * 4;
    FLote = std::max(1, FCapacidade / 2);
    FSlots.reserve(size_t(FCapacidade));
    for (int i = 0; i < FCapacidade; ++i) {
        FSlots.push_back(std::make_unique<TarefaBloco>());
        FLivres.push_back(FSlots.back().get());
    }
    if (threads == 1) {
        FInline = fabrica();
        return;
    }
    for (int i = 0; i < threads; ++i)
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
    if (FInline) {
        FInline(*tarefa);
        tarefa->pronta = true;
        return;
    }
    bool acordar;
    {
        std::lock_guard lock(FMutex);
        FFila.push_back(tarefa);
        // Idle workers are woken for a batch, not for each job (and by Proxima before the
        // caller sleeps), so workers faster than the caller do not wake once per block.
        acordar = FOciosos > 0 && int(FFila.size()) >= FLote;
    }
    if (acordar)
        FTemTrabalho.notify_all();
}

TarefaBloco *PipelineBlocos::Proxima()
{
    TarefaBloco *t = FOrdem.front();
    if (!FInline) {
        std::unique_lock lock(FMutex);
        if (!t->pronta) {
            if (FOciosos > 0 && !FFila.empty())
                FTemTrabalho.notify_all();
            // Sleep until a batch is done, not each result: one wake-up per batch while the
            // workers go on with the slots behind it.
            FCabeca = t;
            FFimLote = FOrdem[std::min(FOrdem.size(), size_t(FLote)) - 1];
            FConcluida.wait(lock, [this] { return LoteConcluido(); });
            FCabeca = FFimLote = nullptr;
        }
    }
    FOrdem.pop_front();
    return t;
}

void PipelineBlocos::Devolver(TarefaBloco *tarefa) { FLivres.push_back(tarefa); }

void PipelineBlocos::Descartar()
{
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
            acordar = FCabeca && LoteConcluido();
        }
        if (acordar)
            FConcluida.notify_one();
    }
}

} // namespace arquivo_bck
