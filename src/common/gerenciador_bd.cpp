/*
 * Maps a text, upper-cased first, to the server's operating system, falling back to
 * soDesconhecido.
 */
#include "common/gerenciador_bd.h"

TSistemaOperacional TextoParaSistemaOperacional(const QString &Texto)
{
    const QString texto = Texto.toUpper();
    if (texto == QLatin1String("WINDOWS"))
        return soWindows;
    if (texto == QLatin1String("LINUX"))
        return soLinux;
    return soDesconhecido;
}
