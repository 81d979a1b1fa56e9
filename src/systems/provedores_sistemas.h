#pragma once
// What the system objects ask of subsystems built on top of the catalogue: database
// discovery, the cloud configurations, the customer record and the access tool. Each
// subsystem installs its provider in the running application at start-up; until then the
// defaults answer what a machine without those files has: no databases, no cloud
// configuration, customer 999 without a name, no access tool.

#include "systems/configuracao_nuvem.h"
#include "common/dados_catalogo.h"

#include <QString>
#include <functional>
#include <memory>

class ISistemaBancoDados;
class ISistemaNuvem;

// Finding where a database-backed system keeps its databases.
class IProvedorBancosDados
{
public:
    virtual ~IProvedorBancosDados() = default;
    // Rebuilds the system's BancosDados and PontosAdicionais.
    virtual void Carregar(ISistemaBancoDados &Sistema) = 0;
};

// The cloud configurations stored by the office.
class IProvedorNuvem
{
public:
    virtual ~IProvedorNuvem() = default;
    // Reads the stored configurations again (another window may have saved them).
    virtual void CarregarConfiguracoes() = 0;
    // The configuration stored for the system, or nothing.
    virtual IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &Sistema) = 0;
    // Launches the system through the configuration (credentials, remote-desktop file,
    // client).
    virtual void Executar(ISistemaNuvem &Sistema, const IConfiguracaoNuvemPtr &Configuracao) = 0;
    // A manual configuration with the catalogue's values and no user or password.
    virtual IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &Sistema,
                                                     const TDadosSistemaNuvem &Dados) = 0;
};

// The customer record: what fills the placeholders of cloud window titles.
class IProvedorCliente
{
public:
    virtual ~IProvedorCliente() = default;
    virtual int CodigoCliente() const = 0;
    virtual QString RazaoSocial() const = 0;
};

// The launcher through which the main window can start a local system.
class IFerramentaAcesso
{
public:
    virtual ~IFerramentaAcesso() = default;
    virtual bool Existe() const = 0;
    virtual void Executar(int CodigoSistema) = 0;
};
using IFerramentaAcessoPtr = std::shared_ptr<IFerramentaAcesso>;
using TFabricaFerramentaAcesso = std::function<IFerramentaAcessoPtr()>;

// The customer code used until the customer is known.
inline constexpr int kCodigoClienteDesconhecido = 999;

IProvedorBancosDados &ProvedorBancosDados();
IProvedorNuvem &ProvedorNuvem();
IProvedorCliente &ProvedorCliente();
IFerramentaAcessoPtr CriarFerramentaAcesso();

// Nothing (an empty function) restores the default.
void DefinirProvedorBancosDados(std::shared_ptr<IProvedorBancosDados> Provedor);
void DefinirProvedorNuvem(std::shared_ptr<IProvedorNuvem> Provedor);
void DefinirProvedorCliente(std::shared_ptr<IProvedorCliente> Provedor);
void DefinirFabricaFerramentaAcesso(TFabricaFerramentaAcesso Fabrica);
