#pragma once
// A read-committed transaction on one connection; rolled back when the object goes uncommitted.

#include "databases/firebird/conexao_firebird.h"

class TTransacaoFirebird
{
public:
    enum TModo { tmLeitura, tmEscrita };

    TTransacaoFirebird(TConexaoFirebird &Conexao, TModo Modo = tmLeitura);
    ~TTransacaoFirebird();
    TTransacaoFirebird(const TTransacaoFirebird &) = delete;
    TTransacaoFirebird &operator=(const TTransacaoFirebird &) = delete;

    void Confirmar(); // commit
    void Desfazer();  // rollback
    bool Ativa() const { return FHandle != 0; }
    isc_tr_handle *Handle();
    TConexaoFirebird &Conexao() const { return FConexao; }

private:
    TConexaoFirebird &FConexao;
    isc_tr_handle FHandle = 0;
};
