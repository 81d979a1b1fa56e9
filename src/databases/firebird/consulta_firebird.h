#pragma once
// One prepared statement: outside values always travel as parameters ("?"), never inside the text.

#include "databases/firebird/area_sqlda.h"
#include "databases/firebird/transacao_firebird.h"

#include <QStringList>

class TConsultaFirebird
{
public:
    TConsultaFirebird(TTransacaoFirebird &Transacao, const QString &Sql);
    ~TConsultaFirebird();
    TConsultaFirebird(const TConsultaFirebird &) = delete;
    TConsultaFirebird &operator=(const TConsultaFirebird &) = delete;

    int QuantidadeParametros() const;
    const QStringList &Colunas() const { return FColunas; }

    void Executar(const QVariantList &Parametros = {});
    // Moves to the next row; false when there is none.
    bool Proxima();
    const QVariantList &Valores() const { return FValores; }
    QVariant Valor(const QString &Coluna) const; // column name ignoring case

private:
    void LerLinha();
    void FecharCursor();

    TTransacaoFirebird &FTransacao;
    isc_stmt_handle FHandle = 0;
    TAreaSqlda FEntrada;
    TAreaSqlda FSaida;
    int FTipo = 0;
    bool FCursorAberto = false;
    bool FLinhaPendente = false; // the single row of EXECUTE PROCEDURE, not yet read by Proxima
    QStringList FColunas;
    QVariantList FValores;
};
