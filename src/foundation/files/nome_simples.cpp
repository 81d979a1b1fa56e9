/*
 * Accepts a text only when it is a single plain path component.
 */
#include "foundation/files/nome_simples.h"

bool NomeSimples(const QString &Nome)
{
    bool soPontos = true;
    for (const QChar c : Nome) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') ||
            c.category() == QChar::Other_Control)
            return false;
        if (c != QLatin1Char('.') && c != QLatin1Char(' '))
            soPontos = false;
    }
    // Empty text leaves soPontos true but fails the emptiness check; ". ." also ends with soPontos
    // true and is rejected.
    return !Nome.isEmpty() && !soPontos;
}
