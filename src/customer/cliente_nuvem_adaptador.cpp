/*
 * Adapts the run's customer record to the cloud window's IClienteNuvem interface. Each call
 * fetches Cliente() anew, so the adapter follows whichever record DefinirCliente installed last.
 * With no record the calls do nothing or give false, null or the default code 999.
 */
#include "customer/cliente_nuvem_adaptador.h"

#include "cloud/cliente_nuvem.h"
#include "customer/cliente.h"

namespace {

class TClienteNuvemAdaptador : public IClienteNuvem
{
public:
    void CarregarSistemas(bool Instalados, bool Contratados) override
    {
        if (const TClientePtr c = Cliente())
            c->CarregarSistemas(Instalados, Contratados);
    }
    bool CarregarInformacoesCliente(int32_t CodigoCliente) override
    {
        const TClientePtr c = Cliente();
        return c && c->CarregarInformacoesCliente(CodigoCliente);
    }
    void Atualizar() override
    {
        if (const TClientePtr c = Cliente())
            c->Atualizar();
    }
    void Recarregar() override
    {
        if (const TClientePtr c = Cliente())
            c->Carregar();
    }
    int32_t Codigo() const override
    {
        const TClientePtr c = Cliente();
        return c ? c->Codigo() : TCliente::kCodigoPadrao;
    }
    TSistemasPtr SistemasContratados() const override
    {
        const TClientePtr c = Cliente();
        return c ? c->SistemasContratados() : nullptr;
    }
};

} // namespace

// The adapter holds no record of its own, so it can be installed before the customer data start.
void InstalarClienteNuvem() { DefinirClienteNuvem(std::make_shared<TClienteNuvemAdaptador>()); }
