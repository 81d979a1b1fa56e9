/*
 * Both public functions share one copying pass, Limpar, which turns every line break into the
 * caller's chosen character and every other control character except tab into U+FFFD; the two
 * differ only in that chosen character.
 */
#include "foundation/text/texto_externo.h"

namespace {

constexpr QChar kSubstituto(0xFFFD);

QString Limpar(const QString &Texto, QChar QuebraLinha)
{
    QString limpo;
    limpo.reserve(Texto.size());
    for (qsizetype i = 0; i < Texto.size(); ++i) {
        const QChar c = Texto.at(i);
        if (c == QLatin1Char('\r')) {
            // A CR followed by LF is one break: the LF is skipped so the pair yields a single
            // QuebraLinha.
            if (i + 1 < Texto.size() && Texto.at(i + 1) == QLatin1Char('\n'))
                ++i;
            limpo.append(QuebraLinha);
        } else if (c == QLatin1Char('\n'))
            limpo.append(QuebraLinha);
        else if (c == QLatin1Char('\t'))
            limpo.append(c);
        else if (c.category() == QChar::Other_Control) // C0, DEL and C1
            limpo.append(kSubstituto);
        else
            limpo.append(c);
    }
    return limpo;
}

} // namespace

QString TextoExternoSeguro(const QString &Texto) { return Limpar(Texto, QLatin1Char('\n')); }

QString LinhaExternaSegura(const QString &Texto) { return Limpar(Texto, QLatin1Char(' ')); }
