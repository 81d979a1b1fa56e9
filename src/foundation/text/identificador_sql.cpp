/*
 * Accepts a name only when it is 1 to kTamanhoMaximoIdentificadorSQL characters long, starts with
 * an ASCII letter or underscore, and every character is one of those or an ASCII digit.
 */
#include "foundation/text/identificador_sql.h"

namespace {
bool Letra(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_';
}
bool Digito(QChar c)
{
    return c >= u'0' && c <= u'9';
}
} // namespace

bool IdentificadorSQL(const QString &Nome)
{
    if (Nome.isEmpty() || Nome.size() > kTamanhoMaximoIdentificadorSQL || !Letra(Nome.front()))
        return false;
    for (QChar c : Nome)
        if (!Letra(c) && !Digito(c))
            return false;
    return true;
}
