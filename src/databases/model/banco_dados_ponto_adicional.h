#pragma once
// A database of an additional point: another installation of a system for a branch of the
// customer, as the system's points file lists it.

#include "databases/model/banco_dados.h"

class TBancoDadosPontoAdicional : public TBancoDados, public IBancoDadosPontoAdicional
{
public:
    TBancoDadosPontoAdicional(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo, const QString &Rotulo,
                              const QString &Pasta, const QString &Host, int32_t Porta,
                              TSistemaOperacional SistemaOperacional);

    // Customer, ";", point, ";", host, ";", the full path.
    QString Chave() const override;
    // As a database, then the system, customer and point numbers of another point.
    void Atualizar(const IObjetoListavelPtr &Outro) override;

    int32_t CodigoCliente() const override { return FCodigoCliente; }
    int32_t CodigoSistema() const override { return FCodigoSistema; }
    int32_t Codigo() const override { return FCodigo; }

    // DADOS.FDB of customer 15: DADOS_15.FBK for the main installation (point 0 or less),
    // DADOS_15_2.FBK for point 2.
    static QString NomeFBKPonto(const QString &NomeArquivo, int32_t CodigoCliente, int32_t Codigo);

private:
    struct TOrigem
    {
    };
    TBancoDadosPontoAdicional(const TDadosBanco &Dados, int32_t CodigoCliente, int32_t Codigo, const QString &Rotulo,
                              const QString &Pasta, const IServidorFirebirdPtr &Servidor, TOrigem);

    int32_t FCodigoSistema;
    int32_t FCodigoCliente;
    int32_t FCodigo;
};
