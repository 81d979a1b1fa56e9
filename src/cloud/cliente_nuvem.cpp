/*
 * Returns the registered IClienteNuvem; installing a null one removes the registered service when
 * a service registry exists.
 */
#include "cloud/cliente_nuvem.h"

#include "foundation/servicos/servicos.h"

IClienteNuvemPtr ClienteNuvem() { return Servico<IClienteNuvem>(); }

void DefinirClienteNuvem(IClienteNuvemPtr Cliente)
{
    if (Cliente)
        RegistrarServico<IClienteNuvem>(std::move(Cliente));
    else if (TServicos *servicos = ServicosAtuais())
        servicos->Remover<IClienteNuvem>();
}
