#include "databases/model/caminho_rede.h"

#include "platform/known_folders.h"

#include <QStringList>

QString PastaCompartilhamentosRede()
{
    // Without the variable: "/mnt" itself.
    return qEnvironmentVariable(platform::kRootEnvironmentVariable) + QStringLiteral("/mnt");
}

QString CaminhoRedeLocal(const QString &Unc)
{
    if (!Unc.startsWith(QLatin1String("\\\\")))
        return {};
#ifdef _WIN32
    return Unc;
#else
    const QStringList partes = Unc.mid(2).split(u'\\', Qt::SkipEmptyParts);
    if (partes.isEmpty() || Unc.size() < 3 || Unc[2] == u'\\')
        return {}; // no host
    QString caminho = PastaCompartilhamentosRede();
    for (const QString &parte : partes) {
        // The host and folders come from the suite's descriptions: none may climb out of the
        // host's folder or carry a separator of this system.
        if (parte == QLatin1String(".") || parte == QLatin1String("..") || parte.contains(u'/'))
            return {};
        caminho += u'/' + parte;
    }
    return caminho;
#endif
}
