#pragma once
// The real Firebird server that ./test starts (FB_HOST, FB_PORT, FB_PASS, FB_DATA). Without FB_HOST
// the tests that need it are skipped, so one test binary can run on its own.

#include "databases/firebird/dados_conexao_firebird.h"

#include <QElapsedTimer>
#include <QStringList>
#include <QThread>
#include <gtest/gtest.h>

// The server drops an attachment from its lists a moment after the client detached (more
// so on a busy machine): a test waits for the expected state with a deadline instead of
// asserting at once. Returns the last value read.
template <class Ler, class Valor>
Valor AguardarServidor(const Ler &ler, const Valor &esperado)
{
    QElapsedTimer relogio;
    relogio.start();
    Valor atual = ler();
    while (atual != esperado && relogio.elapsed() < 20000) {
        QThread::msleep(50);
        atual = ler();
    }
    return atual;
}

class ServidorFirebirdTeste : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // A path on the server that belongs to this test only (tests run in parallel).
    QString Caminho(const QString &Nome);
    TDadosConexaoFirebird Dados(const QString &CaminhoBanco = {}) const;
    // Creates an empty database (replacing a leftover of an earlier run).
    QString CriarBanco(const QString &Nome);
    // A database with one table T(ID, NOME) of the given number of rows.
    QString CriarBancoComDados(const QString &Nome, int Linhas);

private:
    TDadosConexaoFirebird FBase;
    QString FPasta;
    QStringList FCriados;
};
