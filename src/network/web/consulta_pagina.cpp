/*
 * Builds a GET query. Campo finds or appends a field by name, EnderecoConsulta joins the non-empty
 * fields onto the base address, and Consultar sends that address through the shared HTTP client.
 */
#include "network/web/consulta_pagina.h"

#include "network/rede.h"
#include "network/web/url.h"

#include <QUrl>

QString &TConsultaPagina::Campo(const QString &Nome)
{
    for (TCampoConsulta &campo : FCampos)
        if (campo.FNome.compare(Nome, Qt::CaseInsensitive) == 0)
            return campo.FValor;
    FCampos.append({Nome, QString()});
    return FCampos.last().FValor;
}

QString TConsultaPagina::EnderecoConsulta() const
{
    QStringList pares;
    for (const TCampoConsulta &campo : FCampos)
        if (!campo.FValor.isEmpty())
            pares.append(campo.FNome + u'=' + QString::fromLatin1(QUrl::toPercentEncoding(campo.FValor)));
    return pares.isEmpty() ? FEndereco : FEndereco + u'?' + pares.join(u'&');
}

QString TConsultaPagina::Consultar(const TAcompanhamento &Acompanhar) const
{
    return ClienteHTTPRede()->ObterTexto(EnderecoConsulta(), Acompanhar);
}

bool TConsultaPagina::AbrirNoNavegadorPadrao() const { return TURL(FEndereco).AbrirNoNavegadorPadrao(); }
