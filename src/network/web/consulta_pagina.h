#pragma once
// A GET query to one page: named fields in the order they were first asked for, sent as
// name=value pairs (empty values are left out), each value encoded once as a query
// component, through the network module's HTTP client.

#include "network/http/cliente_http.h"

#include <QString>
#include <QVector>

struct TCampoConsulta {
    QString FNome;
    QString FValor;
};

class TConsultaPagina
{
public:
    explicit TConsultaPagina(QString Endereco) : FEndereco(std::move(Endereco)) {}

    QString Endereco() const { return FEndereco; }
    void SetEndereco(const QString &Endereco) { FEndereco = Endereco; }

    // The field of that name (letter case ignored), added empty at the end when missing.
    QString &Campo(const QString &Nome);
    void Limpar() { FCampos.clear(); }

    // The whole address that Consultar sends.
    QString EnderecoConsulta() const;
    // The reply as text; a connection failure or a status of 400 or more is raised.
    QString Consultar(const TAcompanhamento &Acompanhar = {}) const;
    bool AbrirNoNavegadorPadrao() const;

private:
    QString FEndereco;
    QVector<TCampoConsulta> FCampos;
};
