/*
 * Resolves each systems provider from the application's service registry, falling back to a
 * stateless default that answers as if nothing were configured. The Definir functions register a
 * provider or, given nothing, remove the registration, so the next lookup returns the default
 * again. The access tool is handled differently: a factory is registered, wrapped in a struct so
 * that it has a service type of its own, and each CriarFerramentaAcesso call builds a new tool
 * from it.
 */
#include "systems/provedores_sistemas.h"

#include "foundation/servicos/servicos.h"

namespace {

class TBancosDadosNaoConfigurados : public IProvedorBancosDados
{
public:
    void Carregar(ISistemaBancoDados &) override {}
};

class TNuvemNaoConfigurada : public IProvedorNuvem
{
public:
    void CarregarConfiguracoes() override {}
    IConfiguracaoNuvemPtr ConfiguracaoNuvem(const ISistemaNuvem &) override { return nullptr; }
    void Executar(ISistemaNuvem &, const IConfiguracaoNuvemPtr &) override {}
    IConfiguracaoNuvemPtr ConfiguracaoManual(const std::shared_ptr<ISistemaNuvem> &,
                                             const TDadosSistemaNuvem &) override
    {
        return nullptr;
    }
};

// Answers customer 999 with an empty name until a real customer record is installed.
class TClienteDesconhecido : public IProvedorCliente
{
public:
    int CodigoCliente() const override { return kCodigoClienteDesconhecido; }
    QString RazaoSocial() const override { return {}; }
};

class TFerramentaAcessoAusente : public IFerramentaAcesso
{
public:
    bool Existe() const override { return false; }
    void Executar(int) override {}
};

// The factory as a service of its own type.
struct TFabricaFerramentaAcessoInstalada
{
    TFabricaFerramentaAcesso Fabrica;
};

// A default answers while no provider is installed; defaults keep no state.
template <class Padrao, class I>
I &OuPadrao()
{
    // There is one default per instantiation, built on first use and shared by every caller of
    // that provider.
    static Padrao padrao;
    // The provider stays alive while the application holds it; callers use it at once.
    if (const std::shared_ptr<I> provedor = Servico<I>())
        return *provedor;
    return padrao;
}

template <class I>
void Instalar(std::shared_ptr<I> Provedor)
{
    // A null provider removes the registration, but only when a registry exists; with none, there
    // is nothing to remove.
    if (Provedor) {
        RegistrarServico<I>(std::move(Provedor));
    } else if (TServicos *servicos = ServicosAtuais()) {
        servicos->Remover<I>();
    }
}

} // namespace

IProvedorBancosDados &ProvedorBancosDados() { return OuPadrao<TBancosDadosNaoConfigurados, IProvedorBancosDados>(); }
IProvedorNuvem &ProvedorNuvem() { return OuPadrao<TNuvemNaoConfigurada, IProvedorNuvem>(); }
IProvedorCliente &ProvedorCliente() { return OuPadrao<TClienteDesconhecido, IProvedorCliente>(); }

IFerramentaAcessoPtr CriarFerramentaAcesso()
{
    // Both the registration and its function must be present; otherwise a tool is returned whose
    // Existe is false and whose Executar ignores the code.
    if (const auto fabrica = Servico<TFabricaFerramentaAcessoInstalada>(); fabrica && fabrica->Fabrica)
        return fabrica->Fabrica();
    return std::make_shared<TFerramentaAcessoAusente>();
}

void DefinirProvedorBancosDados(std::shared_ptr<IProvedorBancosDados> Provedor) { Instalar(std::move(Provedor)); }
void DefinirProvedorNuvem(std::shared_ptr<IProvedorNuvem> Provedor) { Instalar(std::move(Provedor)); }
void DefinirProvedorCliente(std::shared_ptr<IProvedorCliente> Provedor) { Instalar(std::move(Provedor)); }
void DefinirFabricaFerramentaAcesso(TFabricaFerramentaAcesso Fabrica)
{
    // An empty function becomes nullptr, so Instalar removes the registration and later calls fall
    // back to the absent tool.
    Instalar(Fabrica ? std::make_shared<TFabricaFerramentaAcessoInstalada>(TFabricaFerramentaAcessoInstalada{std::move(Fabrica)})
                     : nullptr);
}
