/*
 * Parses a server's version text into major and minor numbers and keeps the full text. Text that
 * does not match leaves both numbers at 0.
 */
#include "databases/firebird/versao_servidor_firebird.h"

#include <QRegularExpression>

TVersaoServidorFirebird TVersaoServidorFirebird::DoTexto(const QString &Texto)
{
    // Platform, "-", build kind letter (V release, T test...), then major.minor.
    static const QRegularExpression formato(QStringLiteral("^[A-Z]{2}-[A-Z](\\d+)\\.(\\d+)"));
    TVersaoServidorFirebird versao;
    versao.Texto = Texto;
    // "LI-V3.0.11.33637 Firebird 3.0" gives Maior 3 and Menor 0. Blanks around the text are
    // ignored.
    const QRegularExpressionMatch achado = formato.match(Texto.trimmed());
    if (achado.hasMatch()) {
        versao.Maior = achado.captured(1).toInt();
        versao.Menor = achado.captured(2).toInt();
    }
    return versao;
}
