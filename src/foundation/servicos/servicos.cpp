/*
 * Keeps the type-keyed registry as a vector of type/pointer pairs searched linearly under one
 * mutex, plus an atomic pointer to the current application's registry. Procurar expects its caller
 * to hold FMutex.
 */
#include "foundation/servicos/servicos.h"

#include <atomic>

EServicoAusente::EServicoAusente(const char *tipo)
    : std::logic_error(std::string("serviço não iniciado: ") + tipo)
{
}

TServicos::~TServicos() { Liberar(); }

void TServicos::Liberar()
{
    // Freed outside the lock: a service's destructor may look another one up.
    for (;;) {
        // Each pass detaches the last entry under the lock and frees it after unlocking, so a
        // destructor that uses the registry cannot deadlock.
        std::shared_ptr<void> ultimo;
        {
            std::lock_guard lock(FMutex);
            if (FServicos.empty())
                return;
            ultimo = std::move(FServicos.back().second);
            FServicos.pop_back();
        }
        ultimo.reset();
    }
}

void TServicos::RegistrarTipo(std::type_index Tipo, std::shared_ptr<void> Servico)
{
    // Declared before the lock, so a replaced service is destroyed after the lock is released.
    std::shared_ptr<void> anterior;
    std::lock_guard lock(FMutex);
    for (auto &[tipo, servico] : FServicos)
        if (tipo == Tipo) {
            anterior = std::exchange(servico, std::move(Servico));
            return;
        }
    FServicos.emplace_back(Tipo, std::move(Servico));
}

std::shared_ptr<void> TServicos::Procurar(std::type_index Tipo) const
{
    for (const auto &[tipo, servico] : FServicos)
        if (tipo == Tipo)
            return servico;
    return nullptr;
}

std::shared_ptr<void> TServicos::ObterTipo(std::type_index Tipo) const
{
    std::lock_guard lock(FMutex);
    return Procurar(Tipo);
}

void TServicos::RemoverTipo(std::type_index Tipo)
{
    // Same order as in RegistrarTipo: the removed service is freed outside the lock.
    std::shared_ptr<void> removido;
    std::lock_guard lock(FMutex);
    for (auto it = FServicos.begin(); it != FServicos.end(); ++it)
        if (it->first == Tipo) {
            removido = std::move(it->second);
            FServicos.erase(it);
            return;
        }
}

namespace {
std::atomic<TServicos *> g_atuais{nullptr};
}

TServicos *ServicosAtuais() { return g_atuais.load(); }
void DefinirServicosAtuais(TServicos *Servicos) { g_atuais.store(Servicos); }
