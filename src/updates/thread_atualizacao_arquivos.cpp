/*
 * Runs one update cycle of a shared file update list on its own std::thread. Executar locks the
 * list, loads it, attaches the registered post-update procedures to their entries, downloads
 * through Atualizar and then saves. ExecutarNaInterface queues each procedure to its object's
 * thread, and the list lock is released while it runs. The owner and the thread share only
 * TEstado, through a shared_ptr: the stop flag, the started and finished marks and the failure.
 * Its mutex guards all but the stop flag, and its condition variable announces the end.
 */
#include "updates/thread_atualizacao_arquivos.h"

#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"
#include "network/http/erros_rede.h"

#include <QMetaObject>
#include <atomic>
#include <condition_variable>
#include <mutex>

struct TThreadAtualizacaoArquivos::TEstado
{
    // Read without the mutex. Once raised, it aborts the transfer, the wait for a procedure and
    // the rest of the cycle.
    std::atomic<bool> Parar = false;
    mutable std::mutex Mutex;
    mutable std::condition_variable Condicao;
    bool Iniciado = false;
    bool Terminado = false;
    std::exception_ptr Falha;
};

namespace {

using TEstadoPtr = std::shared_ptr<TThreadAtualizacaoArquivos::TEstado>;

// The hand-over of one procedure to the user-interface thread: the thread waits on it,
// the queued call fills it. Shared, so neither side outlives the other's memory.
struct TChamada
{
    std::mutex Mutex;
    std::condition_variable Condicao;
    bool Feita = false;
    bool Abandonada = false; // the thread stopped waiting: the call must not run any more
    std::exception_ptr Falha;
};

void ExecutarNaInterface(const TProcedimentoPosAtualizacao &Procedimento, const TEstadoPtr &Estado)
{
    QObject *alvo = Procedimento.Objeto.data();
    if (!alvo || !Procedimento.Procedimento)
        return; // its window or module is gone: nothing left to refresh
    auto chamada = std::make_shared<TChamada>();
    const bool enviada = QMetaObject::invokeMethod(
        alvo,
        [chamada, funcao = Procedimento.Procedimento] {
            {
                std::lock_guard lock(chamada->Mutex);
                // Checked under the mutex, so once the waiting thread has set Abandonada the
                // procedure never starts.
                if (chamada->Abandonada)
                    return;
            }
            std::exception_ptr falha;
            try {
                funcao();
            } catch (...) {
                falha = std::current_exception();
            }
            {
                std::lock_guard lock(chamada->Mutex);
                chamada->Falha = falha;
                chamada->Feita = true;
            }
            chamada->Condicao.notify_all();
        },
        Qt::QueuedConnection);
    if (!enviada)
        throw EAbort(QStringLiteral("Procedimento pós-atualização não pôde ser enviado"));
    std::unique_lock lock(chamada->Mutex);
    // A bounded wait in a loop: a stop request (exit) ends it even when the user-interface
    // thread never runs the call.
    while (!chamada->Feita) {
        if (Estado->Parar) {
            chamada->Abandonada = true;
            throw EAbort(QStringLiteral("Atualização de arquivos interrompida"));
        }
        chamada->Condicao.wait_for(lock, std::chrono::milliseconds(50));
    }
    // Rethrown here, a procedure's exception ends the cycle in Executar.
    if (chamada->Falha)
        std::rethrow_exception(chamada->Falha);
}

void Executar(const std::shared_ptr<TAtualizacoesArquivos> &Lista,
              const std::vector<std::pair<TArquivoAtualizacao, TProcedimentoPosAtualizacao>> &Procedimentos,
              const TEstadoPtr &Estado, const IArquivoLogPtr &Log)
{
    std::exception_ptr falha;
    try {
        std::unique_lock trava(Lista->Trava());
        const auto parar = [Estado](qint64, qint64) { return !Estado->Parar.load(); };
        Lista->DefinirAcompanhamento(parar);
        // Clears the progress callback on every exit, whether thrown or not.
        struct Restaurar
        {
            TAtualizacoesArquivos &lista;
            ~Restaurar() { lista.DefinirAcompanhamento({}); }
        } restaurar{*Lista};

        Lista->Carregar();
        // Procedures whose file has no entry in the loaded list are dropped.
        for (const auto &[arquivo, procedimento] : Procedimentos)
            if (const auto entrada = Lista->PorArquivo(arquivo))
                entrada->AdicionarProcedimento(procedimento);
        // A stop raised while loading ends the run before any download starts.
        if (Estado->Parar)
            throw EAbort(QStringLiteral("Atualização de arquivos interrompida"));
        Lista->Atualizar([&](const TProcedimentoPosAtualizacao &procedimento) {
            // Released while the procedure runs. Retomar relocks it on every exit, so the lock is
            // held again whether Atualizar continues or unwinds.
            trava.unlock();
            struct Retomar
            {
                std::unique_lock<std::mutex> &trava;
                ~Retomar() { trava.lock(); }
            } retomar{trava};
            ExecutarNaInterface(procedimento, Estado);
        });
        // A run stopped during the downloads ends here without saving the list.
        if (Estado->Parar)
            throw EAbort(QStringLiteral("Atualização de arquivos interrompida"));
        Lista->Salvar();
    } catch (...) {
        falha = std::current_exception();
    }
    // The next start tries again; the failure goes to the log only, never to a box, and not
    // at all once the hub is closing (the log may already be gone for the application).
    if (falha && !Estado->Parar) {
        try {
            // Rethrown only to choose the log text by type. An exception of any other type is kept
            // in Falha but not logged.
            std::rethrow_exception(falha);
        } catch (const Exception &e) {
            Log->Alerta(QStringLiteral("Atualização de arquivos: %1: %2").arg(e.ClassName(), e.Message()));
        } catch (const std::exception &e) {
            Log->Alerta(QStringLiteral("Atualização de arquivos: %1").arg(QString::fromLocal8Bit(e.what())));
        } catch (...) {
        }
    }
    {
        std::lock_guard lock(Estado->Mutex);
        Estado->Falha = falha;
        Estado->Terminado = true;
    }
    Estado->Condicao.notify_all();
}

} // namespace

TThreadAtualizacaoArquivos::TThreadAtualizacaoArquivos(std::shared_ptr<TAtualizacoesArquivos> Lista,
                                                       bool InicializacaoAutomatica)
    : FLista(std::move(Lista)), FEstado(std::make_shared<TEstado>())
{
    if (!InicializacaoAutomatica)
        Start();
}

TThreadAtualizacaoArquivos::~TThreadAtualizacaoArquivos()
{
    Encerrar();
}

void TThreadAtualizacaoArquivos::AdicionarProcedimentoPosAtualizacao(TArquivoAtualizacao Arquivo,
                                                                     TProcedimentoPosAtualizacao Procedimento)
{
    FProcedimentos.emplace_back(Arquivo, std::move(Procedimento));
}

void TThreadAtualizacaoArquivos::Start()
{
    {
        std::lock_guard lock(FEstado->Mutex);
        // Only the first Start runs. Iniciado is set under the mutex before anything else, so
        // concurrent calls cannot both start a thread.
        if (FEstado->Iniciado)
            return;
        FEstado->Iniciado = true;
    }
    // Without a list nothing runs, but the run counts as finished, so waiters return at once.
    if (!FLista) {
        std::lock_guard lock(FEstado->Mutex);
        FEstado->Terminado = true;
        return;
    }
    // std::thread copies its arguments, so the thread holds its own shared references and its own
    // copy of the procedures. A procedure added after Start is not seen.
    FThread = std::thread(Executar, FLista, FProcedimentos, FEstado, ArquivoLog());
}

bool TThreadAtualizacaoArquivos::AguardarTermino(std::chrono::milliseconds Limite) const
{
    std::unique_lock lock(FEstado->Mutex);
    // Also true at once when Start was never called.
    return FEstado->Condicao.wait_for(lock, Limite, [this] { return FEstado->Terminado || !FEstado->Iniciado; });
}

bool TThreadAtualizacaoArquivos::Encerrar(std::chrono::milliseconds Limite)
{
    FEstado->Parar = true;
    const bool terminou = AguardarTermino(Limite);
    // A joinable std::thread must be joined or detached before it is destroyed, or std::terminate
    // is called.
    if (FThread.joinable()) {
        if (terminou)
            FThread.join();
        else
            FThread.detach();
    }
    return terminou;
}

bool TThreadAtualizacaoArquivos::Terminou() const
{
    std::lock_guard lock(FEstado->Mutex);
    return FEstado->Terminado;
}

std::exception_ptr TThreadAtualizacaoArquivos::Falha() const
{
    std::lock_guard lock(FEstado->Mutex);
    return FEstado->Falha;
}
