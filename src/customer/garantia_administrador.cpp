/*
 * Keeps the rule that the user list has an administrator. PossuiAdministrador scans the list for
 * one. GarantirAdministrador takes the result of that earlier scan, adds an administrator allowed
 * on every installed system and saves the list.
 */
#include "customer/garantia_administrador.h"

#include "foundation/datas.h"

bool PossuiAdministrador(const TUsuarios &Usuarios)
{
    for (const IUsuarioPtr &u : Usuarios)
        if (u && u->Administrador())
            return true;
    return false;
}

void GarantirAdministrador(TUsuarios &Usuarios, bool PossuiaAdministrador, const QString &NomeFantasia,
                           const TSistemas *Instalados)
{
    // An empty list always gets an administrator, even when PossuiaAdministrador is true.
    if (Usuarios.Quantidade() > 0 && PossuiaAdministrador)
        return;
    const TPermissoesSistemas permissoes(Instalados, psPermitido);
    Usuarios.Adicionar(NomeFantasia.trimmed().isEmpty() ? QStringLiteral("Administrador") : NomeFantasia, QString(), true,
                       DataMaxima(), QTime(0, 0), QTime(23, 59, 59), &permissoes, true, true);
    Usuarios.Salvar();
}
