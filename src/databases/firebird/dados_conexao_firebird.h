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

    // "host/port". A missing host would make the client library run the engine in-process, without
    // authentication, so the texts below refuse it.
    QString TextoServidor() const;
    // "host/port:path".
    QString TextoConexao() const;
    // "host/port:service_mgr".
    QString TextoServicos() const;
};
