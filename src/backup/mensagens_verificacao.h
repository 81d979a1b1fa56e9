#pragma once
// The texts of the check that a copy restores whole.

#include "backup/mensagens_backup.h"

namespace mensagens_verificacao {

inline QString VerificandoCopia(const QString &Rotulo)
{
    return QStringLiteral("Verificando a cópia de ") + Rotulo + QStringLiteral("...");
}
// The file the server wrote does not restore whole: nothing is packed.
inline QString CopiaDanificada(const QString &Rotulo, const QString &NomeFBK, const QString &Motivo)
{
    return mensagens_backup::PrezadoCliente + QStringLiteral("A cópia do banco de dados \"") + Rotulo +
           QStringLiteral("\" (") + NomeFBK + QStringLiteral(") não passou na verificação:\r") + Motivo +
           QStringLiteral("\rNenhum arquivo de Cópia foi gravado ou substituído. Tente novamente; se o problema "
                          "continuar, verifique o disco do servidor.");
}

} // namespace mensagens_verificacao
