/*
 * Decides whether a host names this machine: "localhost" in any letter case, any well-formed
 * dotted IPv4 address whose first part is 127, or exactly "::1". EnderecoLocal applies the same
 * test to the host of a valid URL.
 */
#include "network/http/endereco_local.h"

#include <QStringList>
#include <QUrl>

namespace {

// A dotted IPv4 address of four decimal parts, 0 to 255 each: its first part, or -1.
int PrimeiroOctetoIPv4(const QString &Host)
{
    const QStringList partes = Host.split(QLatin1Char('.'));
    if (partes.size() != 4)
        return -1;
    int primeiro = -1;
    for (const QString &parte : partes) {
        if (parte.isEmpty() || parte.size() > 3)
            return -1;
        for (const QChar c : parte)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return -1;
        const int valor = parte.toInt();
        if (valor > 255)
            return -1;
        if (primeiro < 0)
            primeiro = valor;
    }
    return primeiro;
}

} // namespace

bool HostLocal(const QString &Host)
{
    if (Host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    if (PrimeiroOctetoIPv4(Host) == 127)
        return true;
    return Host == QLatin1String("::1");
}

bool EnderecoLocal(const QUrl &Url)
{
    return Url.isValid() && HostLocal(Url.host());
}
