#pragma once
// The one-time import, after an installation, of the older per-drive configuration
// ("KVI\TRIVENOR\" at the root of the drive of the hub's executable): the customer's
// code and names, the passwords setting and the users; then the older installation's
// leftovers are removed.

#include "customer/cliente.h"
#include "customer/usuarios.h"

// One row of the older user file's permission table: a Windows system and the Boolean
// column that held the right for it.
struct TColunaPermissaoAnterior {
    int32_t CodigoSistema;
    const char *Coluna;
};

// The 23 rows, in the order they are applied.
const std::vector<TColunaPermissaoAnterior> &ColunasPermissaoAnterior();
// The leftovers, relative to the drive root with "\" separators, in removal order.
const QStringList &ArquivosAnteriores();
const QStringList &PastasAnteriores();

// Raiz: the drive root that holds "KVI". Cliente may be nothing. A date or hour of the
// user file that does not convert raises EConvertError and ends the import; the older
// files then stay where they are, so no user of them is lost.
void ImportarConfiguracaoAnterior(const QString &Raiz, TUsuarios &Usuarios, TCliente *Cliente);

// The root of the drive of the hub's executable, where the older configuration lives: the
// re-rooted machine's root when KVTRIVENOR_ROOT is set, otherwise the file system's root.
QString RaizUnidadeExecutavel();
