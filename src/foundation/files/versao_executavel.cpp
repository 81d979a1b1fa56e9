/*
 * Parses, prints and orders four-part program versions.
 */
#include "foundation/files/versao_executavel.h"

#include <QStringList>
#include <tuple>

TVersaoExecutavel TVersaoExecutavel::DeTexto(const QString &Versao)
{
    const QStringList partes = Versao.split(u'.');
    int32_t campos[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && i < partes.size(); ++i) {
        bool ok = false;
        const int valor = partes[i].trimmed().toInt(&ok, 10);
        campos[i] = ok ? valor : 0;
    }
    return {campos[0], campos[1], campos[2], campos[3]};
}

QString TVersaoExecutavel::Texto() const
{
    return QStringLiteral("%1.%2.%3.%4").arg(Major).arg(Minor).arg(Release).arg(Build);
}

bool operator>(const TVersaoExecutavel &a, const TVersaoExecutavel &b)
{
    // std::tie compares lexicographically, so Major decides first and Build only breaks ties.
    return std::tie(a.Major, a.Minor, a.Release, a.Build) > std::tie(b.Major, b.Minor, b.Release, b.Build);
}
