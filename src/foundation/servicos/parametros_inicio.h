#pragma once
// What the command line decided for this run. Start-up registers it before any data
// module is created; the modules that import older settings read it.

#include <memory>

struct TParametrosInicio
{
    // The switch "POSTINSTALL": the installer started the hub.
    bool PosInstalacao = false;
};

// The running application's post-install flag (false outside an application).
bool PosInstalacao();
// Sets it in the running application (registering the parameters when needed).
void DefinirPosInstalacao(bool Valor);
