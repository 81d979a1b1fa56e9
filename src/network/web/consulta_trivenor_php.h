#pragma once
// The software house's web service: five operations, each a GET to the address of the
// network configuration in use (read at every query, so a reloaded rede.kvi counts at
// once), for one customer code.

#include "network/web/consulta_pagina.h"

#include <QStringList>
#include <memory>

class IConsultaTrivenorPHP
{
public:
    virtual ~IConsultaTrivenorPHP() = default;
    virtual int32_t CodigoCliente() const = 0;
    virtual QStringList Sistemas() = 0;
    virtual QString VersaoKVTeamViewer() = 0;
    virtual QStringList DadosCliente(int32_t PontoAdicional) = 0;
    virtual QString EnderecoDownload(const QString &NomeDownload) = 0;
    virtual QString LinkAtendimentoOnline() = 0;
};
using IConsultaTrivenorPHPPtr = std::shared_ptr<IConsultaTrivenorPHP>;

class TConsultaTrivenorPHP : public IConsultaTrivenorPHP
{
public:
    explicit TConsultaTrivenorPHP(int32_t CodigoCliente);

    int32_t CodigoCliente() const override { return FCodigoCliente; }
    // The contracted systems' keys ("12", "22"...): ";" separates, and so do blanks and
    // control characters outside double quotes; empty items are dropped.
    QStringList Sistemas() override;
    QString VersaoKVTeamViewer() override;
    // The registration by position, split on the ESC character (27).
    QStringList DadosCliente(int32_t PontoAdicional) override;
    QString EnderecoDownload(const QString &NomeDownload) override;
    QString LinkAtendimentoOnline() override;

    // The query the last operation sent (for support output and tests).
    QString UltimoEndereco() const { return FConsultaPagina.EnderecoConsulta(); }

    static QStringList SepararSistemas(const QString &Resposta);

private:
    QString Consultar(std::initializer_list<std::pair<const char *, QString>> Campos);

    TConsultaPagina FConsultaPagina;
    int32_t FCodigoCliente;
};
