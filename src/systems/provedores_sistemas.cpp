#include "systems/provedores_sistemas.h"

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

std::shared_ptr<IProvedorBancosDados> g_bancosDados;
std::shared_ptr<IProvedorNuvem> g_nuvem;
std::shared_ptr<IProvedorCliente> g_cliente;
TFabricaFerramentaAcesso g_fabricaFerramenta;

template <class Padrao, class I>
I &OuPadrao(std::shared_ptr<I> &provedor)
{
    if (!provedor)
        provedor = std::make_shared<Padrao>();
    return *provedor;
}

} // namespace

IProvedorBancosDados &ProvedorBancosDados() { return OuPadrao<TBancosDadosNaoConfigurados>(g_bancosDados); }
IProvedorNuvem &ProvedorNuvem() { return OuPadrao<TNuvemNaoConfigurada>(g_nuvem); }
IProvedorCliente &ProvedorCliente() { return OuPadrao<TClienteDesconhecido>(g_cliente); }

IFerramentaAcessoPtr CriarFerramentaAcesso()
{
    if (g_fabricaFerramenta)
        return g_fabricaFerramenta();
    return std::make_shared<TFerramentaAcessoAusente>();
}

void DefinirProvedorBancosDados(std::shared_ptr<IProvedorBancosDados> Provedor) { g_bancosDados = std::move(Provedor); }
void DefinirProvedorNuvem(std::shared_ptr<IProvedorNuvem> Provedor) { g_nuvem = std::move(Provedor); }
void DefinirProvedorCliente(std::shared_ptr<IProvedorCliente> Provedor) { g_cliente = std::move(Provedor); }
void DefinirFabricaFerramentaAcesso(TFabricaFerramentaAcesso Fabrica) { g_fabricaFerramenta = std::move(Fabrica); }
