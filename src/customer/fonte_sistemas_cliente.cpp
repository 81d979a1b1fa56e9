/*
 * Points a systems source at the customer data. The installed list comes from the current Cliente
 * and falls back to the source's earlier function when there is none. A system is allowed only for
 * a logged-in user who has permission for it.
 */
#include "customer/fonte_sistemas_cliente.h"

#include "customer/cliente.h"
#include "customer/usuarios.h"

void UsarDadosCliente(TFonteSistemas &Fonte)
{
    auto anteriores = Fonte.SistemasInstalados;
    Fonte.SistemasInstalados = [anteriores] {
        const TClientePtr cliente = Cliente();
        if (!cliente)
            return anteriores ? anteriores() : std::vector<ISistemaPtr>();
        // Called each time the list is asked for, before the list is read.
        cliente->CarregarSistemas(true, false);
        std::vector<ISistemaPtr> instalados;
        const TSistemasPtr &lista = cliente->SistemasInstalados();
        for (int i = 0; lista && i < lista->Quantidade(); ++i)
            instalados.push_back(lista->PorIndice(i));
        return instalados;
    };
    Fonte.SistemaPermitido = [](const ISistemaPtr &Sistema) {
        const IUsuarioPtr usuario = UsuarioAtual();
        return usuario && Sistema && usuario->SistemaPermitido(*Sistema);
    };
}
