/*
 * Converts operating-system names and numeric texts, falling back to a fixed value instead of
 * raising an error.
 */
#include "databases/discovery/conversoes.h"

TSistemaOperacional StrToSistemaOperacional(const QString &Texto)
{
    // Matched without regard to case; any other text, empty included, is soDesconhecido.
    const QString maiusculo = Texto.toUpper();
    if (maiusculo == QLatin1String("WINDOWS"))
        return soWindows;
    if (maiusculo == QLatin1String("LINUX"))
        return soLinux;
    return soDesconhecido;
}

QString SistemaOperacionalToStr(TSistemaOperacional Sistema)
{
    switch (Sistema) {
    case soWindows:
        return QStringLiteral("Windows");
    case soLinux:
        return QStringLiteral("Linux");
    case soDesconhecido:
        break;
    }
    return QStringLiteral("Desconhecido");
}

// Surrounding spaces are trimmed, and a text that does not convert gives 0.
int32_t InteiroOuZero(const QString &Texto)
{
    bool ok = false;
    const int32_t numero = Texto.trimmed().toInt(&ok);
    return ok ? numero : 0;
}
