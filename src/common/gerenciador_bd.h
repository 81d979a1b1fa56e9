#pragma once
// The Firebird server versions and the server machine's operating system, as the
// catalogue and the database descriptions name them.

#include <QString>
#include <cstdint>

enum TGerenciadorBD : uint8_t { gbdFirebirdDesconhecido = 0, gbdFirebird_1_5 = 1, gbdFirebird_2_5 = 2 };

enum TSistemaOperacional : uint8_t { soDesconhecido = 0, soWindows = 1, soLinux = 2 };

// "WINDOWS" and "LINUX" in any letter case; any other text is soDesconhecido.
TSistemaOperacional TextoParaSistemaOperacional(const QString &Texto);
