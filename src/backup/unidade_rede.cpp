#include "backup/unidade_rede.h"

#include "databases/model/caminho_rede.h"
#include "platform/network_drive.h"

#include <QDir>

bool UnidadeRede(const QString &Caminho)
{
    if (Caminho.isEmpty() || Caminho.startsWith(QLatin1String("\\\\")) || !QDir::isAbsolutePath(Caminho))
        return false;
    const QString limpo = QDir::cleanPath(Caminho);
    const QString compartilhamentos = QDir::cleanPath(PastaCompartilhamentosRede());
    if (limpo.startsWith(compartilhamentos + u'/'))
        return true;
    return platform::OnNetworkFileSystem(limpo.toStdString());
}

QString CaminhoAcessivel(const QString &Caminho)
{
    if (Caminho.startsWith(QLatin1String("\\\\")))
        return CaminhoRedeLocal(Caminho);
    return Caminho;
}
