#include "customer/cifra_antiga.h"

namespace cifra_antiga {

namespace {

// Two digits are exchanged; of three, the last two. Other lengths pass unchanged (codes
// below 10 or above 999 are outside what the older program enciphered).
QString Trocar(const QString &d)
{
    if (d.size() == 2)
        return QString(d[1]) + d[0];
    if (d.size() == 3)
        return QString(d[0]) + d[2] + d[1];
    return d;
}

} // namespace

QString Cifrar(const QString &Texto)
{
    QString resultado;
    for (const QChar c : Texto)
        resultado += QChar(static_cast<char16_t>(Trocar(QString::number(c.unicode())).toInt() + kDeslocamento));
    return resultado;
}

QString Decifrar(const QString &Texto)
{
    QString resultado;
    for (const QChar c : Texto) {
        const int v = c.unicode() - kDeslocamento;
        if (v < 0) {
            resultado += c;
            continue;
        }
        resultado += QChar(static_cast<char16_t>(Trocar(QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'))).toInt()));
    }
    return resultado;
}

} // namespace cifra_antiga
