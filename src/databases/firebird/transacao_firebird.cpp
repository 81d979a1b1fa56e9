/*
 * Starts a Firebird transaction on one connection's attachment in the constructor and ends it with
 * a commit or a rollback. A zero handle marks the transaction as ended. Handle refuses use after
 * that, and the destructor rolls back any transaction that is still active.
 */
#include "databases/firebird/transacao_firebird.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

TTransacaoFirebird::TTransacaoFirebird(TConexaoFirebird &Conexao, TModo Modo) : FConexao(Conexao)
{
    // Read committed with record versions and no wait: the hub only looks and never queues behind locks.
    TBufferParametros tpb(isc_tpb_version3);
    tpb.Byte(Modo == tmLeitura ? isc_tpb_read : isc_tpb_write)
        .Byte(isc_tpb_read_committed)
        .Byte(isc_tpb_rec_version)
        .Byte(isc_tpb_nowait);
    ISC_STATUS_ARRAY status;
    // One database is passed in the vector. The parameter buffer's size must fit the unsigned
    // short that the call takes.
    isc_start_transaction(status, &FHandle, 1, FConexao.Handle(), static_cast<unsigned short>(tpb.Tamanho()),
                          tpb.Dados());
    // When the server refuses, the constructor raises, so no destructor runs for this object.
    VerificarStatus(status);
}

TTransacaoFirebird::~TTransacaoFirebird()
{
    if (!Ativa())
        return;
    ISC_STATUS_ARRAY status;
    // The status is not checked here, so the destructor never raises.
    isc_rollback_transaction(status, &FHandle);
    FHandle = 0;
}

void TTransacaoFirebird::Confirmar()
{
    ISC_STATUS_ARRAY status;
    isc_commit_transaction(status, Handle());
    VerificarStatus(status);
    // The handle is cleared only after the commit was accepted. If the commit fails, the
    // transaction stays active, and the destructor will roll it back.
    FHandle = 0;
}

void TTransacaoFirebird::Desfazer()
{
    ISC_STATUS_ARRAY status;
    isc_rollback_transaction(status, Handle());
    VerificarStatus(status);
    FHandle = 0;
}

isc_tr_handle *TTransacaoFirebird::Handle()
{
    if (!Ativa())
        throw EFirebird(QStringLiteral("Transação encerrada."), {});
    return &FHandle;
}
