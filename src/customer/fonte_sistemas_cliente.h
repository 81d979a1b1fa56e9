#pragma once
// The part of the main window's systems source that the customer data owns: the
// customer's installed systems and the logged-in user's permissions.

#include "shell/fonte_sistemas.h"

// Installed systems: the customer record's, reloaded (installed only) on every call;
// without a record the source's own stay. Permitted: only with a logged-in user, and only
// what that user may use.
void UsarDadosCliente(TFonteSistemas &Fonte);
