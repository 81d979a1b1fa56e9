/*
 * Turns the users file's date and hour texts into QDate and QTime, and both date forms share the
 * day-first parser.
 */
#include "customer/usuarios_datas.h"

#include "foundation/datas.h"

QDate LerDataDiaMesAno(const QString &Texto)
{
    return QDate::fromString(Texto.trimmed(), QStringLiteral("d/M/yyyy"));
}

QDate LerDataLimite(const QString &Texto)
{
    QString texto = Texto.trimmed();
    // A dash at positions 4 and 7 marks year-first text, which is reordered to day/month/year
    // before the single parser.
    if (texto.size() >= 8 && texto[4] == u'-' && texto[7] == u'-')
        texto = texto.mid(8) + u'/' + texto.mid(5, 2) + u'/' + texto.left(4);
    const QDate data = LerDataDiaMesAno(texto);
    return data.isValid() ? data : DataZero();
}

QTime LerHora(const QString &Texto)
{
    const QString texto = Texto.trimmed();
    QTime hora = QTime::fromString(texto, QStringLiteral("H:m:s"));
    if (!hora.isValid())
        hora = QTime::fromString(texto, QStringLiteral("H:m"));
    return hora;
}
