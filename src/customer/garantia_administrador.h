#pragma once
// The rule that the machine always has an administrator.

#include "customer/usuarios.h"

// Whether any user of the list is an administrator (noted right after loading, before
// the customer record can rename a user).
bool PossuiAdministrador(const TUsuarios &Usuarios);

// Unless PossuiaAdministrador and the list has users: adds (merging) an administrator
// named NomeFantasia ("Administrador" when empty or blank) with no password, bill printing,
// never expiring, all day, allowed on every system of Instalados; then saves.
void GarantirAdministrador(TUsuarios &Usuarios, bool PossuiaAdministrador, const QString &NomeFantasia,
                           const TSistemas *Instalados);
