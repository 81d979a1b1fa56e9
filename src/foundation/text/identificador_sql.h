#pragma once
// Names that come from published documents (tables, columns) and go into a query text
// are accepted only as plain SQL identifiers, so no document can change what a query
// does: ASCII letters, digits and "_", beginning with a letter or "_", at most 63
// characters (the longest name Firebird accepts). Unquoted, so letter case does not matter
// to the server.

#include <QString>

inline constexpr int kTamanhoMaximoIdentificadorSQL = 63;

bool IdentificadorSQL(const QString &Nome);
