#pragma once
// The customer data start: the users, the administrator guarantee and the customer
// record, in the order the main window relies on.

#include "customer/cliente.h"

// Loads Usuarios (process-wide), notes whether it holds an administrator, creates Cliente
// unless one with a real code exists, then applies the administrator guarantee.
// Procura: the search of the installed systems' databases (see TCliente::Criar).
void IniciarDadosCliente(const TCliente::TProcuraCliente &Procura = {});
