/*
 * Builds the set of functions the main window reads its systems from. FonteSistemasCatalogo fills
 * the reload and the installed list from the catalogue. UsarDadosCliente then wraps that installed
 * list, falling back on it when Cliente() is null, and sets the permission check. It must run
 * after the catalogue's part, since it captures the list already set.
 */
#include "app/fonte_sistemas.h"

#include "customer/cliente.h"
#include "customer/usuarios.h"
#include "systems/catalogo_sistemas.h"

TFonteSistemas FonteSistemasCatalogo(TCatalogoSistemas *Catalogo)
{
    TFonteSistemas fonte;
    // With no catalogue all three functions stay empty.
    if (!Catalogo)
        return fonte;
    fonte.RecarregarCatalogo = [Catalogo] { Catalogo->Recarregar(); };
    fonte.SistemasInstalados = [Catalogo] {
        std::vector<ISistemaPtr> instalados;
        if (const TSistemasPtr sistemas = Catalogo->Sistemas())
            for (int i = 0; i < sistemas->Quantidade(); ++i) {
                const ISistemaPtr sistema = sistemas->PorIndice(i);
                if (sistema && sistema->Instalado())
                    instalados.push_back(sistema);
            }
        return instalados;
    };
    return fonte;
}

void UsarDadosCliente(TFonteSistemas &Fonte)
{
    // Copied before being replaced, so the catalogue's list is still reachable when there is no
    // customer record.
    auto anteriores = Fonte.SistemasInstalados;
    Fonte.SistemasInstalados = [anteriores] {
        const TClientePtr cliente = Cliente();
        if (!cliente)
            return anteriores ? anteriores() : std::vector<ISistemaPtr>();
        cliente->CarregarSistemas(true, false);
        std::vector<ISistemaPtr> instalados;
        const TSistemasPtr &lista = cliente->SistemasInstalados();
        // A null list yields an empty vector.
        for (int i = 0; lista && i < lista->Quantidade(); ++i)
            instalados.push_back(lista->PorIndice(i));
        return instalados;
    };
    Fonte.SistemaPermitido = [](const ISistemaPtr &Sistema) {
        const IUsuarioPtr usuario = UsuarioAtual();
        return usuario && Sistema && usuario->SistemaPermitido(*Sistema);
    };
}
