#pragma once
// One attachment to a Firebird database over TCP/IP; detached when the object goes.

#include "databases/firebird/dados_conexao_firebird.h"

#include <ibase.h>

class TConexaoFirebird
{
public:
    explicit TConexaoFirebird(const TDadosConexaoFirebird &Dados);
    ~TConexaoFirebird();
    TConexaoFirebird(const TConexaoFirebird &) = delete;
    TConexaoFirebird &operator=(const TConexaoFirebird &) = delete;

    // Creates the database file on the server (dialect 3) and detaches from it again;
    // no object keeps the attachment.
    static void CriarBanco(const TDadosConexaoFirebird &Dados);
    // Attaches to the database and drops it (the server deletes its file).
    static void ApagarBanco(const TDadosConexaoFirebird &Dados);

    const TDadosConexaoFirebird &Dados() const { return FDados; }
    void SetDados(const TDadosConexaoFirebird &Dados); // detaches first
    void Conectar();                                   // raises EFirebird
    // Never raises: after a forced shutdown the server has already ended the attachment.
    void Desconectar();
    bool Conectada() const { return FHandle != 0; }
    isc_db_handle *Handle();

private:
    TDadosConexaoFirebird FDados;
    isc_db_handle FHandle = 0;
};
