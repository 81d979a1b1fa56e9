#pragma once
// The desktop's keyring through the Secret Service protocol (libsecret).

#include "cloud/credenciais.h"

// The keyring store, or nothing when no Secret Service answers on the session bus.
IArmazemCredenciaisPtr CriarArmazemSecretService();
