/*
 * Composes the texts the client library uses to reach a server over TCP/IP. A port of zero or less
 * is left out. Example: host db, port 3050 and path /x give db/3050:/x.
 */
#include "databases/firebird/dados_conexao_firebird.h"

#include "foundation/errors.h"

QString TDadosConexaoFirebird::TextoServidor() const
{
    const QString host = Host.trimmed();
    if (host.isEmpty())
        throw EArgumentOutOfRangeException(QStringLiteral("Servidor Firebird não informado."));
    if (Porta <= 0)
        return host;
    return host + QLatin1Char('/') + QString::number(Porta);
}

QString TDadosConexaoFirebird::TextoConexao() const
{
    return TextoServidor() + QLatin1Char(':') + Caminho;
}

QString TDadosConexaoFirebird::TextoServicos() const
{
    return TextoServidor() + QStringLiteral(":service_mgr");
}
