/*
 * Answers the system catalogue's cloud questions from the run's list of configurations and brings
 * the cloud subsystem into the run. IniciarNuvem registers a credential store if none exists, then
 * loads the list and registers it, and only then installs TProvedorNuvemConfiguracoes. The
 * provider reads the list through ConfiguracoesNuvem on every call, so it relies on that
 * registration.
 */
#include "cloud/provedor_nuvem.h"

#include "cloud/configuracoes_nuvem.h"
#include "cloud/credenciais.h"
#include "cloud/inicio_nuvem.h"
#include "foundation/log/arquivo_log.h"
#include "systems/sistemas_especiais.h"

void TProvedorNuvemConfiguracoes::CarregarConfiguracoes()
{
    if (const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem())
        lista->Carregar();
}

IConfiguracaoNuvemPtr TProvedorNuvemConfiguracoes::ConfiguracaoNuvem(const ISistemaNuvem &Sistema)
{
    const TConfiguracoesNuvemPtr lista = ConfiguracoesNuvem();
    // A stored configuration is returned as it is unless the system is a TDeDodoz. For that system
    // a new object carrying the customer code is built on every call, with the same manual or
    // default kind as the stored one.
    const IConfiguracaoNuvemPtr guardada = lista ? lista->PorSistema(Sistema) : nullptr;
    const auto *deDodoz = dynamic_cast<const TDeDodoz *>(&Sistema);
    if (!guardada || !deDodoz)
        return guardada;
    const int32_t cliente = deDodoz->CodigoCliente();
    if (::ConfiguracaoManual(*guardada))
        return std::make_shared<TConfiguracaoNuvemDeDodozManual>(guardada->Sistema(), guardada->Aplicacao(),
                                                                 guardada->Servidor(), guardada->Porta(),
                                                                 guardada->Dominio(), guardada->Usuario(),
                                                                 guardada->Senha(), cliente);
    return std::make_shared<TConfiguracaoNuvemDeDodoz>(guardada->Sistema(), guardada->Usuario(), guardada->Senha(),
                                                       cliente);
}

// The system argument is ignored; the configuration runs itself, and a null one does nothing.
void TProvedorNuvemConfiguracoes::Executar(ISistemaNuvem &, const IConfiguracaoNuvemPtr &Configuracao)
{
    if (Configuracao)
        Configuracao->Executar();
}

IConfiguracaoNuvemPtr TProvedorNuvemConfiguracoes::ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &Sistema,
                                                                      const TDadosSistemaNuvem &Dados)
{
    // A manual configuration built from catalogue data has no user and no password.
    return std::make_shared<TConfiguracaoNuvemManual>(Sistema, Dados.Aplicacao, Dados.Servidor, Dados.Porta,
                                                      Dados.Dominio, QString(), QString());
}

void IniciarNuvem()
{
    // A store registered earlier is kept; the system store is used only when nothing is
    // registered.
    if (!ArmazemCredenciais())
        DefinirArmazemCredenciais(CriarArmazemCredenciaisSistema());
    // The list is registered even when nuvem.kvi is damaged, with what was read of it.
    auto lista = std::make_shared<TConfiguracoesNuvem>(QString(), nullptr, false);
    try {
        // Only Exception and its subclasses are caught here; any other exception leaves neither
        // the list nor the provider registered.
        lista->Carregar();
    } catch (const Exception &e) {
        ArquivoLog()->Erro(e.ClassName() + QStringLiteral(": ") + e.Message());
    }
    DefinirConfiguracoesNuvem(lista);
    DefinirProvedorNuvem(std::make_shared<TProvedorNuvemConfiguracoes>());
}
