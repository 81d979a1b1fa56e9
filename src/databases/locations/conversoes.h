#pragma once
// Conversions of the texts that the suite's systems write where they keep their
// databases (registry values, initialization files, points and configuration files).

#include "common/gerenciador_bd.h"

#include <QString>
#include <cstdint>

// "WINDOWS" and "LINUX" in any letter case; any other text, a version number after the
// name included, is soDesconhecido (the servers' own conversion).
inline TSistemaOperacional StrToSistemaOperacional(const QString &Texto)
{
    return TextoParaSistemaOperacional(Texto);
}

// A decimal 32-bit number (blanks around it allowed); 0 for any other text.
int32_t InteiroOuZero(const QString &Texto);
