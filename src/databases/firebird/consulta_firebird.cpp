/*
 * Prepares one statement on a transaction and keeps two descriptor areas: the output area
 * describes the columns and holds each fetched row, and the input area carries the parameters.
 * Executar binds the parameters and then does one of three things: opens a cursor for a select,
 * fetches the single row of another statement with outputs, or just runs the statement. Proxima
 * then reads rows one at a time into FValores, which Valor searches by column name.
 */
#include "databases/firebird/consulta_firebird.h"

#include "databases/firebird/buffer_parametros.h"
#include "databases/firebird/status_firebird.h"

namespace {

constexpr unsigned short Dialeto = SQL_DIALECT_V6;
constexpr ISC_STATUS FimDosDados = 100;

int TipoInstrucao(isc_stmt_handle *handle)
{
    const char item[] = {isc_info_sql_stmt_type};
    char resposta[16] = {};
    ISC_STATUS_ARRAY status;
    isc_dsql_sql_info(status, handle, sizeof item, item, sizeof resposta, resposta);
    VerificarStatus(status);
    if (resposta[0] != isc_info_sql_stmt_type)
        return 0;
    // The answer is the item byte, a two-byte length, then the statement type in that many bytes.
    const int tamanho = static_cast<int>(InteiroInfo(resposta + 1, 2));
    return static_cast<int>(InteiroInfo(resposta + 3, tamanho));
}

} // namespace

TConsultaFirebird::TConsultaFirebird(TTransacaoFirebird &Transacao, const QString &Sql)
    : FTransacao(Transacao), FEntrada(Transacao.Conexao().Dados().Charset), FSaida(Transacao.Conexao().Dados().Charset)
{
    ISC_STATUS_ARRAY status;
    isc_dsql_allocate_statement(status, FTransacao.Conexao().Handle(), &FHandle);
    VerificarStatus(status);
    try {
        const QByteArray texto = Sql.toUtf8();
        isc_dsql_prepare(status, FTransacao.Handle(), &FHandle, 0, texto.constData(), Dialeto, FSaida.Sqlda());
        VerificarStatus(status);
        // The first prepare describes into an area sized for one column. When the statement has
        // more columns, the area grows and is described again.
        if (FSaida.AjustarAoDescrito()) {
            isc_dsql_describe(status, &FHandle, Dialeto, FSaida.Sqlda());
            VerificarStatus(status);
        }
        FSaida.PrepararSaida();
        for (int i = 0; i < FSaida.Quantidade(); ++i)
            FColunas.append(FSaida.NomeColuna(i));

        isc_dsql_describe_bind(status, &FHandle, Dialeto, FEntrada.Sqlda());
        VerificarStatus(status);
        if (FEntrada.AjustarAoDescrito()) {
            isc_dsql_describe_bind(status, &FHandle, Dialeto, FEntrada.Sqlda());
            VerificarStatus(status);
        }
        FTipo = TipoInstrucao(&FHandle);
    } catch (...) {
        // A failure after allocation drops the statement handle before rethrowing, since the
        // destructor does not run for a constructor that threw.
        isc_dsql_free_statement(status, &FHandle, DSQL_drop);
        throw;
    }
}

TConsultaFirebird::~TConsultaFirebird()
{
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &FHandle, DSQL_drop);
}

int TConsultaFirebird::QuantidadeParametros() const
{
    return FEntrada.Quantidade();
}

void TConsultaFirebird::FecharCursor()
{
    if (!FCursorAberto)
        return;
    ISC_STATUS_ARRAY status;
    isc_dsql_free_statement(status, &FHandle, DSQL_close);
    FCursorAberto = false;
}

void TConsultaFirebird::Executar(const QVariantList &Parametros)
{
    FecharCursor();
    FLinhaPendente = false;
    FValores.clear();
    FEntrada.AtribuirParametros(Parametros);
    // A statement with no parameters passes no input area.
    XSQLDA *entrada = FEntrada.Quantidade() > 0 ? FEntrada.Sqlda() : nullptr;
    ISC_STATUS_ARRAY status;
    if (FTipo == isc_info_sql_stmt_select || FTipo == isc_info_sql_stmt_select_for_upd) {
        isc_dsql_execute(status, FTransacao.Handle(), &FHandle, Dialeto, entrada);
        VerificarStatus(status);
        FCursorAberto = true;
    } else if (FSaida.Quantidade() > 0) {
        // EXECUTE PROCEDURE and RETURNING give one row straight away.
        isc_dsql_execute2(status, FTransacao.Handle(), &FHandle, Dialeto, entrada, FSaida.Sqlda());
        VerificarStatus(status);
        FLinhaPendente = true;
    } else {
        isc_dsql_execute(status, FTransacao.Handle(), &FHandle, Dialeto, entrada);
        VerificarStatus(status);
    }
}

bool TConsultaFirebird::Proxima()
{
    if (FLinhaPendente) {
        FLinhaPendente = false;
        LerLinha();
        return true;
    }
    if (!FCursorAberto)
        return false;
    ISC_STATUS_ARRAY status;
    const ISC_STATUS rc = isc_dsql_fetch(status, &FHandle, Dialeto, FSaida.Sqlda());
    // The end of data is return code 100. It is checked before the status so the normal end is not
    // raised as an error; the cursor then closes and the values are emptied.
    if (rc == FimDosDados) {
        FecharCursor();
        FValores.clear();
        return false;
    }
    VerificarStatus(status);
    LerLinha();
    return true;
}

void TConsultaFirebird::LerLinha()
{
    FValores.clear();
    for (int i = 0; i < FSaida.Quantidade(); ++i)
        FValores.append(FSaida.Valor(i, FTransacao.Conexao().Handle(), FTransacao.Handle()));
}

QVariant TConsultaFirebird::Valor(const QString &Coluna) const
{
    // Only columns that have a value in the current row are searched, so after the last row every
    // name raises.
    for (int i = 0; i < FColunas.size() && i < FValores.size(); ++i)
        if (FColunas[i].compare(Coluna, Qt::CaseInsensitive) == 0)
            return FValores[i];
    throw EArgumentOutOfRangeException(QStringLiteral("Coluna não encontrada: ") + Coluna);
}
