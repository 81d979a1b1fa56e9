#pragma once
// The platform a system of the suite runs on. Stored in one byte; the values are fixed
// because files and the cloud keys carry them in decimal.

#include <QString>
#include <cstdint>

enum TPlataforma : uint8_t {
    ptDesconhecida = 0,
    ptDOS = 1,
    ptWindows = 2,
    ptWeb = 3,
    ptXPBasic = 4,
    ptNuvem = 5,
    ptFinanceiro = 99,
    ptComercial = 100,
};

// The text shown and stored for a value; empty for a value without a name.
QString PlataformaToStr(TPlataforma Plataforma);
// A name in any letter case ("windows", "XP Basic"...), else a decimal number; a text
// that is not a number, a negative number or one that does not fit the byte gives 0.
TPlataforma StrToPlataforma(const QString &Texto);
