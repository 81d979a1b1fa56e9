/*
 * Implements the application object. A process-wide atomic pointer lets only one TAplicacao live
 * at a time. Its constructor makes its services the current ones, and its destructor frees them,
 * clears them and releases the slot. Each start-up step hands off to one subsystem function. The
 * catalogue step registers the catalogue before loading it, and the customer step gathers failures
 * instead of throwing them.
 */
#include "app/aplicacao.h"

#include "app/inicializacao.h"
#include "customer/configuracao_anterior.h"
#include "customer/dados_cliente.h"
#include "customer/usuarios.h"
#include "discovery/descoberta_bancos_dados.h"
#include "foundation/files/pastas_aplicacao.h"
#include "foundation/log/arquivo_log.h"
#include "foundation/servicos/parametros_inicio.h"
#include "network/rede.h"
#include "systems/catalogo_sistemas.h"

#include <atomic>
#include <stdexcept>

namespace {
// The running application. The compare-exchange in the constructor makes a second live instance
// throw.
std::atomic<TAplicacao *> g_atual{nullptr};
}

TAplicacao::TAplicacao()
{
    TAplicacao *nenhuma = nullptr;
    // On failure, nenhuma receives the running one, and the throw comes before any services are
    // installed, so the running application is left untouched.
    if (!g_atual.compare_exchange_strong(nenhuma, this))
        throw std::logic_error("outra aplicação já está em execução neste processo");
    DefinirServicosAtuais(&FServicos);
}

TAplicacao::~TAplicacao()
{
    // Services are freed while still current, and only then cleared.
    Encerrar();
    DefinirServicosAtuais(nullptr);
    g_atual = nullptr;
}

TAplicacao *TAplicacao::Atual() { return g_atual; }

void TAplicacao::Encerrar() { FServicos.Liberar(); }

void TAplicacao::IniciarParametros(const QStringList &Parametros)
{
    DefinirPosInstalacao(PossuiParametroPosInstalacao(Parametros));
}

void TAplicacao::IniciarPastas() { ConfigurarPastasAplicacao(); }

void TAplicacao::IniciarLog() { CriarArquivoLog(); }

void TAplicacao::IniciarRede() { ::IniciarRede(); }

void TAplicacao::IniciarBancosDados() { InstalarDescobertaBancosDados(); }

TCatalogoSistemas &TAplicacao::IniciarCatalogo(const TListasImagensSistemas &Imagens, TBackupFile *ComponenteArquivo)
{
    auto catalogo = std::make_shared<TCatalogoSistemas>();
    // Registered before Inicializar, so if loading throws, the caller still finds the catalogue
    // registered and empty.
    RegistrarCatalogoSistemas(catalogo);
    catalogo->Inicializar(Imagens, ComponenteArquivo);
    return *catalogo;
}

std::exception_ptr TAplicacao::IniciarCliente(const TCliente::TProcuraCliente &Procura)
{
    // Only the first failure is kept: the post-install import still runs after the customer data
    // fails, and its own failure is recorded only when none came before.
    std::exception_ptr falha;
    try {
        IniciarDadosCliente(Procura);
    } catch (...) {
        falha = std::current_exception();
    }
    if (PosInstalacao()) {
        try {
            // The import runs only when Usuarios() yields a non-null list.
            if (const TUsuariosPtr usuarios = Usuarios())
                ImportarConfiguracaoAnterior(RaizUnidadeExecutavel(), *usuarios, Cliente().get());
        } catch (...) {
            if (!falha)
                falha = std::current_exception();
        }
    }
    return falha;
}
