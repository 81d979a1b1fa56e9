#pragma once
// Where the main window takes the systems it lists: the catalogue reload, the customer's
// installed systems and the logged-in user's permission. Each part is installed by the
// subsystem that owns it; until the users arrive every system is permitted.

#include "systems/sistema.h"

#include <functional>
#include <vector>

struct TFonteSistemas
{
    // Reloads the catalogue file; a failure stops the rebuild of the list.
    std::function<void()> RecarregarCatalogo;
    // The customer's installed systems, in catalogue order (reloaded on every call).
    std::function<std::vector<ISistemaPtr>()> SistemasInstalados;
    // The logged-in user may use the system (empty: every system may be used).
    std::function<bool(const ISistemaPtr &)> SistemaPermitido;
};
