/*
 * Runs one statement from start to end in its own transaction, reads every row into memory and
 * commits. The result then answers lookups by row number and by column name, ignoring case.
 */
#include "databases/firebird/resultado_firebird.h"

#include "databases/firebird/consulta_firebird.h"
#include "foundation/errors.h"

namespace {

TResultadoFirebird Rodar(TConexaoFirebird &conexao, TTransacaoFirebird::TModo modo, const QString &sql,
                         const QVariantList &parametros)
{
    TTransacaoFirebird transacao(conexao, modo);
    TResultadoFirebird resultado;
    {
        TConsultaFirebird consulta(transacao, sql);
        consulta.Executar(parametros);
        resultado.Colunas = consulta.Colunas();
        while (consulta.Proxima())
            resultado.Linhas.append(consulta.Valores());
    }
    transacao.Confirmar();
    return resultado;
}

} // namespace

int TResultadoFirebird::IndiceColuna(const QString &Coluna) const
{
    for (int i = 0; i < Colunas.size(); ++i)
        if (Colunas[i].compare(Coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant TResultadoFirebird::Valor(int Linha, const QString &Coluna) const
{
    const int i = IndiceColuna(Coluna);
    if (i < 0 || Linha < 0 || Linha >= Linhas.size())
        throw EArgumentOutOfRangeException(QStringLiteral("Valor fora do resultado: ") + Coluna);
    // value gives an invalid QVariant when a row is shorter than the column list.
    return Linhas[Linha].value(i);
}

TResultadoFirebird ConsultarFirebird(TConexaoFirebird &Conexao, const QString &Sql, const QVariantList &Parametros)
{
    return Rodar(Conexao, TTransacaoFirebird::tmLeitura, Sql, Parametros);
}

TResultadoFirebird ExecutarFirebird(TConexaoFirebird &Conexao, const QString &Sql, const QVariantList &Parametros)
{
    return Rodar(Conexao, TTransacaoFirebird::tmEscrita, Sql, Parametros);
}

QString TResultadoFirebird::Texto(int Linha, const QString &Coluna) const
{
    QString texto = Valor(Linha, Coluna).toString();
    // Only trailing blanks are removed, so "AB  " becomes "AB" and leading spaces stay.
    while (!texto.isEmpty() && texto.back().isSpace())
        texto.chop(1);
    return texto;
}
