#pragma once
// Where and as whom the hub attaches to a Firebird server: always over TCP/IP, the host named.

#include <QString>

struct TDadosConexaoFirebird
{
    QString Host;
    int Porta = 3050;
    QString Caminho; // the database's path on the server, in the server's own syntax
    QString Usuario;
    QString Senha;
    QString Charset = QStringLiteral("UTF8");
    // Seconds the attachment may take before it fails (0: the client library's own, which
    // waits minutes for a server that accepts the connection and never answers).
    int TempoLimite = TempoLimitePadrao;

    static constexpr int TempoLimitePadrao = 10;

    // "host/port". A missing host would make the client library run the engine in-process, without
    // authentication, so the texts below refuse it.
    QString TextoServidor() const;
    // "host/port:path".
    QString TextoConexao() const;
    // "host/port:service_mgr".
    QString TextoServicos() const;
};
