#pragma once
// Where the main window takes the systems it lists: the catalogue reload, the customer's
// installed systems and the logged-in user's permission.

#include "systems/sistema.h"

#include <functional>
#include <vector>

class TCatalogoSistemas;

struct TFonteSistemas
{
    // Reloads the catalogue file; a failure stops the rebuild of the list.
    std::function<void()> RecarregarCatalogo;
    // The customer's installed systems, in catalogue order (reloaded on every call).
    std::function<std::vector<ISistemaPtr>()> SistemasInstalados;
    // The logged-in user may use the system (empty: every system may be used).
    std::function<bool(const ISistemaPtr &)> SistemaPermitido;
};

// The catalogue's part: its reload and, standing for the customer's installed systems
// when there is no customer record, the catalogue's systems installed on this machine.
// Nothing for no catalogue.
TFonteSistemas FonteSistemasCatalogo(TCatalogoSistemas *Catalogo);

// The customer data's part. Installed systems: the customer record's, reloaded
// (installed only) on every call; without a record the source's own stay. Permitted: only
// with a logged-in user, and only what that user may use.
void UsarDadosCliente(TFonteSistemas &Fonte);
