#pragma once
// The real Firebird server that ./test starts (FB_HOST, FB_PORT, FB_PASS, FB_DATA). Without FB_HOST
// the tests that need it are skipped, so one test binary can run on its own.

#include "databases/firebird/dados_conexao_firebird.h"

#include <QStringList>
#include <gtest/gtest.h>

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
