#pragma once
// The process-wide services of the running application, one object per type.
//
// The application object (src/app) owns one TServicos: it registers the services in their
// start-up order and frees them in reverse when it ends. Every process-wide accessor of
// the subsystems (the log, the folders, the catalogue, the users...) reads from the
// registry of the application that runs now, so two application objects never share
// state and a test gets a fresh one. Registering and looking up are safe from any thread;
// what a service itself may do off the user-interface thread is its own rule
// (docs/threads.md).

#include <QString>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <typeindex>
#include <utility>
#include <vector>

// A service that start-up should have created was asked for before it existed.
class EServicoAusente : public std::logic_error
{
public:
    explicit EServicoAusente(const char *tipo);
};

class TServicos
{
public:
    TServicos() = default;
    // Frees what is still registered, the last registered first.
    ~TServicos();
    TServicos(const TServicos &) = delete;
    TServicos &operator=(const TServicos &) = delete;

    // Registers the service of type T; one already registered is replaced in place (its
    // place in the freeing order stays). Nothing removes the registration.
    template <class T>
    void Registrar(std::shared_ptr<T> Servico)
    {
        RegistrarTipo(typeid(T), std::static_pointer_cast<void>(std::move(Servico)));
    }
    // The service of type T, or nothing.
    template <class T>
    std::shared_ptr<T> Obter() const
    {
        return std::static_pointer_cast<T>(ObterTipo(typeid(T)));
    }
    // The service of type T; EServicoAusente when start-up did not create it.
    template <class T>
    std::shared_ptr<T> Exigir() const
    {
        if (auto servico = Obter<T>())
            return servico;
        throw EServicoAusente(typeid(T).name());
    }
    // The service of type T, created by Criar (under the registry's lock) when absent.
    template <class T, class F>
    std::shared_ptr<T> ObterOuCriar(F &&Criar)
    {
        std::lock_guard lock(FMutex);
        if (auto existente = Procurar(typeid(T)))
            return std::static_pointer_cast<T>(existente);
        std::shared_ptr<T> novo = Criar();
        FServicos.emplace_back(typeid(T), novo);
        return novo;
    }
    // Unregisters and frees the service of type T, if any.
    template <class T>
    void Remover()
    {
        RemoverTipo(typeid(T));
    }
    // Frees every service, the last registered first.
    void Liberar();

private:
    void RegistrarTipo(std::type_index Tipo, std::shared_ptr<void> Servico);
    std::shared_ptr<void> ObterTipo(std::type_index Tipo) const;
    void RemoverTipo(std::type_index Tipo);
    std::shared_ptr<void> Procurar(std::type_index Tipo) const;

    mutable std::mutex FMutex;
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> FServicos;
};

// The registry of the application that runs now, or nothing outside one (a benchmark, a
// fuzz target). Set and cleared by the application object only.
TServicos *ServicosAtuais();
void DefinirServicosAtuais(TServicos *Servicos);

// The running application's service of type T, or nothing (also outside an application).
template <class T>
std::shared_ptr<T> Servico()
{
    TServicos *servicos = ServicosAtuais();
    return servicos ? servicos->Obter<T>() : nullptr;
}
// The same; EServicoAusente when there is none.
template <class T>
std::shared_ptr<T> ServicoExigido()
{
    if (auto servico = Servico<T>())
        return servico;
    throw EServicoAusente(typeid(T).name());
}
// Registers T in the running application; EServicoAusente outside one.
template <class T>
void RegistrarServico(std::shared_ptr<T> Servico)
{
    TServicos *servicos = ServicosAtuais();
    if (!servicos)
        throw EServicoAusente("TServicos");
    servicos->Registrar<T>(std::move(Servico));
}
