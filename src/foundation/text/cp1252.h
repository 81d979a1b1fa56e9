#pragma once
// Windows-1252, the ANSI code page of the stored texts (archive names, the log, .rdp files).

#include <QByteArray>
#include <QString>

namespace cp1252 {

// Characters with no place in the code page become '?'.
QByteArray Codificar(const QString &texto);
QString Decodificar(const QByteArray &bytes);

// The upper case of the ASCII letters a to z only; every other character stays.
QString MaiusculasAscii(const QString &texto);

} // namespace cp1252
