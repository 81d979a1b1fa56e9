#pragma once
// Whole results for the short queries of the hub, each in its own read-committed transaction.

#include "databases/firebird/conexao_firebird.h"

#include <QList>
#include <QStringList>
#include <QVariant>

struct TResultadoFirebird
{
    QStringList Colunas;
    QList<QVariantList> Linhas;

    int IndiceColuna(const QString &Coluna) const; // ignoring case; -1 when missing
    QVariant Valor(int Linha, const QString &Coluna) const;
    // The value as text, without the blanks a CHAR column is padded with.
    QString Texto(int Linha, const QString &Coluna) const;
};

// A query in a read-only transaction.
TResultadoFirebird ConsultarFirebird(TConexaoFirebird &Conexao, const QString &Sql,
                                     const QVariantList &Parametros = {});
// A statement in a read-write transaction, committed when it succeeds; the rows it returns, if any.
TResultadoFirebird ExecutarFirebird(TConexaoFirebird &Conexao, const QString &Sql, const QVariantList &Parametros = {});
