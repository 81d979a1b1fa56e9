/*
 * Owns a Firebird XSQLDA and the memory behind it, converting between raw column buffers and
 * QVariant. The area is allocated, then grown to what the server describes through
 * AjustarAoDescrito. For results, PrepararSaida gives each described column a buffer and an
 * indicator before rows are read with Valor; for parameters, AtribuirParametros rewrites every
 * variable from a Qt value. Text passes through Decodificar and Codificar, chosen by each
 * variable's declared character set, with the attachment's set in FCharset as fallback. FBuffers
 * and FIndicadores own everything the sqlvar pointers refer to, so replacing them requires the
 * pointers to be set again.
 */
#include "databases/firebird/area_sqlda.h"

#include "databases/firebird/status_firebird.h"
#include "foundation/errors.h"
#include "foundation/text/cp1252.h"

#include <QDateTime>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>

namespace {

// Character set ids of the server (RDB$CHARACTER_SETS).
constexpr short CharsetNone = 0;
constexpr short CharsetOctets = 1;
constexpr short CharsetAscii = 2;
constexpr short CharsetUnicodeFss = 3;
constexpr short CharsetUtf8 = 4;
constexpr short CharsetIso8859_1 = 21;
constexpr short CharsetWin1252 = 53;
// ISC_TIME counts ten-thousandths of a second, so one millisecond is 10 units and 250 ms is 2500.
constexpr int FracoesPorMilissegundo = 10; // the server counts time in 1/10000 s

XSQLDA *NovoSqlda(int quantidade)
{
    // calloc zeroes every variable, and the area is always released with std::free. sqln records
    // the capacity, while sqld is left for the server to fill.
    auto *sqlda = static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(quantidade)));
    if (!sqlda)
        throw std::bad_alloc();
    sqlda->version = SQLDA_VERSION1;
    sqlda->sqln = static_cast<ISC_SHORT>(quantidade);
    return sqlda;
}

// memcpy reads and writes values in buffers that need not be aligned for T.
template <typename T> T Ler(const char *dados)
{
    T valor;
    std::memcpy(&valor, dados, sizeof valor);
    return valor;
}

template <typename T> void Gravar(char *dados, T valor)
{
    std::memcpy(dados, &valor, sizeof valor);
}

// A negative scale divides by a power of ten, so 12345 with scale -2 gives 123.45 as a double. A
// scale of zero or more returns the integer unchanged as qlonglong.
QVariant Escalado(qint64 valor, short escala)
{
    if (escala >= 0)
        return QVariant::fromValue<qlonglong>(valor);
    return static_cast<double>(valor) / std::pow(10.0, -escala);
}

QTime HoraDe(ISC_TIME hora)
{
    struct tm partes = {};
    isc_decode_sql_time(&hora, &partes);
    // The part below a second is in ten-thousandths, so dividing by 10 keeps milliseconds and
    // drops the last digit; 1234 becomes 123 ms.
    const int ms = static_cast<int>(hora % ISC_TIME_SECONDS_PRECISION) / FracoesPorMilissegundo;
    return QTime(partes.tm_hour, partes.tm_min, partes.tm_sec, ms);
}

QDate DataDe(ISC_DATE data)
{
    struct tm partes = {};
    isc_decode_sql_date(&data, &partes);
    // struct tm counts years from 1900 and months from 0, hence the offsets, which CodificarData
    // undoes.
    return QDate(partes.tm_year + 1900, partes.tm_mon + 1, partes.tm_mday);
}

ISC_DATE CodificarData(const QDate &data)
{
    struct tm partes = {};
    partes.tm_year = data.year() - 1900;
    partes.tm_mon = data.month() - 1;
    partes.tm_mday = data.day();
    ISC_DATE valor;
    isc_encode_sql_date(&partes, &valor);
    return valor;
}

ISC_TIME CodificarHora(const QTime &hora)
{
    struct tm partes = {};
    partes.tm_hour = hora.hour();
    partes.tm_min = hora.minute();
    partes.tm_sec = hora.second();
    ISC_TIME valor;
    isc_encode_sql_time(&partes, &valor);
    return valor + static_cast<ISC_TIME>(hora.msec() * FracoesPorMilissegundo);
}

QByteArray LerBlob(ISC_QUAD id, isc_db_handle *banco, isc_tr_handle *transacao)
{
    ISC_STATUS_ARRAY status;
    isc_blob_handle blob = 0;
    isc_open_blob2(status, banco, transacao, &blob, &id, 0, nullptr);
    VerificarStatus(status);
    QByteArray conteudo;
    char segmento[8192];
    for (;;) {
        unsigned short lido = 0;
        const ISC_STATUS rc = isc_get_segment(status, &blob, &lido, sizeof segmento, segmento);
        // isc_segment means the segment was longer than the buffer and only part of it was
        // returned. That part is appended like a full read, and the rest arrives on the next call.
        // The end of the blob stops the loop.
        if (rc != 0 && rc != isc_segment) {
            if (rc == isc_segstr_eof)
                break;
            // The blob is closed with a separate status array so that the read's error, not the
            // close's, is the one checked.
            ISC_STATUS_ARRAY fechamento;
            isc_close_blob(fechamento, &blob);
            VerificarStatus(status);
        }
        conteudo.append(segmento, lido);
    }
    isc_close_blob(status, &blob);
    VerificarStatus(status);
    return conteudo;
}

// The character set the server described for a value: text columns carry it in the subtype,
// text blobs in the scale; anything else takes text as plain ASCII (numbers, dates).
int CharsetDescrito(const XSQLVAR &var, short tipo)
{
    if (tipo == SQL_TEXT || tipo == SQL_VARYING)
        return var.sqlsubtype & 0xFF;
    if (tipo == SQL_BLOB && var.sqlsubtype == isc_blob_text)
        return var.sqlscale & 0xFF;
    return CharsetAscii;
}

// Bool is not counted here, because AtribuirParametros tests for it separately on both sides of
// this check.
bool EhInteiro(const QVariant &valor)
{
    switch (valor.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return true;
    default:
        return false;
    }
}

} // namespace

// The attachment character set is upper-cased so that the prefix tests in Decodificar and
// Codificar need no case folding.
TAreaSqlda::TAreaSqlda(const QString &Charset, int Quantidade)
    : FCharset(Charset.toUpper()), FSqlda(NovoSqlda(Quantidade))
{
}

TAreaSqlda::~TAreaSqlda()
{
    std::free(FSqlda);
}

bool TAreaSqlda::AjustarAoDescrito()
{
    // sqld is the number of variables the server described and sqln is the capacity, so nothing
    // changes while the described variables fit.
    if (FSqlda->sqld <= FSqlda->sqln)
        return false;
    const int quantidade = FSqlda->sqld;
    std::free(FSqlda);
    // The new area is empty, so true tells the caller that the statement has to be described again
    // into it.
    FSqlda = NovoSqlda(quantidade);
    return true;
}

char *TAreaSqlda::Buffer(int Indice, size_t Tamanho)
{
    // Replacing the slot frees any earlier buffer at that index. A zero size still gets one byte,
    // so sqldata is never null.
    FBuffers[Indice] = std::make_unique<char[]>(Tamanho == 0 ? 1 : Tamanho);
    return FBuffers[Indice].get();
}

QString TAreaSqlda::Decodificar(const QByteArray &Bytes, int CharsetId) const
{
    switch (CharsetId) {
    case CharsetNone:
    // NONE is taken as cp1252 bytes, and ASCII is read as Latin-1, which contains it.
    case CharsetWin1252:
        return cp1252::Decodificar(Bytes);
    case CharsetAscii:
    case CharsetIso8859_1:
        return QString::fromLatin1(Bytes);
    case CharsetUnicodeFss:
    case CharsetUtf8:
        return QString::fromUtf8(Bytes);
    default:
        break;
    }
    // Another declared set arrives converted to the attachment's.
    if (FCharset.startsWith(QLatin1String("WIN1252")))
        return cp1252::Decodificar(Bytes);
    if (FCharset.startsWith(QLatin1String("ISO8859_1")))
        return QString::fromLatin1(Bytes);
    return QString::fromUtf8(Bytes);
}

QByteArray TAreaSqlda::Codificar(const QString &Texto, int CharsetId) const
{
    switch (CharsetId) {
    case CharsetNone:
    case CharsetWin1252:
        return cp1252::Codificar(Texto);
    case CharsetAscii:
    case CharsetIso8859_1:
        return Texto.toLatin1();
    case CharsetUnicodeFss:
    case CharsetUtf8:
        return Texto.toUtf8();
    default:
        break;
    }
    if (FCharset.startsWith(QLatin1String("WIN1252")))
        return cp1252::Codificar(Texto);
    if (FCharset.startsWith(QLatin1String("ISO8859_1")))
        return Texto.toLatin1();
    return Texto.toUtf8();
}

void TAreaSqlda::PrepararSaida()
{
    const int n = Quantidade();
    FBuffers.clear();
    FBuffers.resize(n);
    // At least one indicator is allocated, so the array exists even when there are no columns.
    FIndicadores = std::make_unique<short[]>(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = FSqlda->sqlvar[i];
        size_t tamanho = static_cast<size_t>(var.sqllen);
        // Bit 0 of sqltype only marks a nullable column. VARYING buffers also hold the 2-byte
        // length that precedes the text.
        if ((var.sqltype & ~1) == SQL_VARYING)
            tamanho += sizeof(ISC_USHORT);
        var.sqldata = Buffer(i, tamanho);
        // Each variable points into FBuffers and FIndicadores, so PrepararSaida has to run again
        // after the area is reallocated.
        var.sqlind = &FIndicadores[i];
    }
}

QString TAreaSqlda::NomeColuna(int Indice) const
{
    const XSQLVAR &var = FSqlda->sqlvar[Indice];
    // An alias, when given, takes precedence over the column's own name.
    if (var.aliasname_length > 0)
        return QString::fromUtf8(var.aliasname, var.aliasname_length);
    return QString::fromUtf8(var.sqlname, var.sqlname_length);
}

QVariant TAreaSqlda::Valor(int Indice, isc_db_handle *Banco, isc_tr_handle *Transacao) const
{
    const XSQLVAR &var = FSqlda->sqlvar[Indice];
    // Only nullable variables consult the indicator, and a negative value means SQL NULL.
    if ((var.sqltype & 1) && var.sqlind && *var.sqlind < 0)
        return QVariant();
    const char *dados = var.sqldata;
    switch (var.sqltype & ~1) {
    case SQL_TEXT: {
        QByteArray bytes(dados, var.sqllen);
        // OCTETS columns are binary and come back as raw bytes, padding included.
        if (var.sqlsubtype == CharsetOctets)
            return bytes;
        // CHAR columns come padded with spaces up to their size.
        int fim = bytes.size();
        while (fim > 0 && bytes[fim - 1] == ' ')
            --fim;
        bytes.truncate(fim);
        return Decodificar(bytes, var.sqlsubtype & 0xFF);
    }
    case SQL_VARYING: {
        const auto tamanho = Ler<ISC_USHORT>(dados);
        const QByteArray bytes(dados + sizeof(ISC_USHORT), tamanho);
        if (var.sqlsubtype == CharsetOctets)
            return bytes;
        return Decodificar(bytes, var.sqlsubtype & 0xFF);
    }
    case SQL_SHORT:
        // Scaled SHORT and LONG values become doubles through Escalado; unscaled ones become ints.
        return var.sqlscale < 0 ? Escalado(Ler<ISC_SHORT>(dados), var.sqlscale) : QVariant(int(Ler<ISC_SHORT>(dados)));
    case SQL_LONG:
        return var.sqlscale < 0 ? Escalado(Ler<ISC_LONG>(dados), var.sqlscale) : QVariant(int(Ler<ISC_LONG>(dados)));
    case SQL_INT64:
        // INT64 always passes through Escalado, so an unscaled value comes back as qlonglong.
        return Escalado(Ler<ISC_INT64>(dados), var.sqlscale);
    case SQL_FLOAT:
        return static_cast<double>(Ler<float>(dados));
    case SQL_DOUBLE:
    case SQL_D_FLOAT:
        return Ler<double>(dados);
    case SQL_BOOLEAN:
        return Ler<FB_BOOLEAN>(dados) != 0;
    case SQL_TYPE_DATE:
        return DataDe(Ler<ISC_DATE>(dados));
    case SQL_TYPE_TIME:
        return HoraDe(Ler<ISC_TIME>(dados));
    case SQL_TIMESTAMP: {
        const auto momento = Ler<ISC_TIMESTAMP>(dados);
        return QDateTime(DataDe(momento.timestamp_date), HoraDe(momento.timestamp_time));
    }
    case SQL_BLOB: {
        // The database and transaction handles are needed to open the blob that the stored id
        // names.
        const QByteArray conteudo = LerBlob(Ler<ISC_QUAD>(dados), Banco, Transacao);
        // A text blob's character set travels in the scale.
        if (var.sqlsubtype == isc_blob_text)
            return Decodificar(conteudo, var.sqlscale & 0xFF);
        return conteudo;
    }
    case SQL_NULL:
        return QVariant();
    default:
        // Any type not listed raises EConvertError, naming the type number and the column.
        throw EConvertError(
            QStringLiteral("Tipo de coluna não suportado (%1): %2").arg(var.sqltype & ~1).arg(NomeColuna(Indice)));
    }
}

void TAreaSqlda::AtribuirParametros(const QVariantList &Valores)
{
    const int n = Quantidade();
    // The number of values has to match exactly the number of parameters the server described.
    if (Valores.size() != n)
        throw EArgumentOutOfRangeException(
            QStringLiteral("A consulta espera %1 parâmetro(s) e recebeu %2.").arg(n).arg(Valores.size()));
    // Every run starts again from what the server described, not from the previous run's values.
    if (FDescritos.empty())
        FDescritos.assign(FSqlda->sqlvar, FSqlda->sqlvar + n);
    // Buffers and indicators are rebuilt on every call, so no buffer from an earlier run is
    // reused.
    FBuffers.clear();
    FBuffers.resize(n);
    FIndicadores = std::make_unique<short[]>(n > 0 ? n : 1);
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = FSqlda->sqlvar[i];
        var = FDescritos[i];
        const QVariant &valor = Valores[i];
        const short descrito = var.sqltype & ~1;
        var.sqlind = &FIndicadores[i];
        if (valor.isNull()) {
            // Keeps the described type; only the indicator matters.
            FIndicadores[i] = -1;
            var.sqltype = static_cast<ISC_SHORT>(descrito | 1);
            var.sqldata = Buffer(i, static_cast<size_t>(var.sqllen) + sizeof(ISC_USHORT));
            continue;
        }
        FIndicadores[i] = 0;
        // A Bool becomes a native BOOLEAN only when the server described one; otherwise it is sent
        // as the INT64 value 0 or 1.
        if (valor.typeId() == QMetaType::Bool && descrito == SQL_BOOLEAN) {
            var.sqltype = SQL_BOOLEAN | 1;
            var.sqllen = sizeof(FB_BOOLEAN);
            Gravar<FB_BOOLEAN>(var.sqldata = Buffer(i, sizeof(FB_BOOLEAN)), valor.toBool() ? FB_TRUE : FB_FALSE);
        } else if (EhInteiro(valor) || valor.typeId() == QMetaType::Bool) {
            // Every integer is sent as INT64 with scale 0, and the server converts it to the
            // described column type.
            var.sqltype = SQL_INT64 | 1;
            var.sqlscale = 0;
            var.sqllen = sizeof(ISC_INT64);
            Gravar<ISC_INT64>(var.sqldata = Buffer(i, sizeof(ISC_INT64)), valor.toLongLong());
        } else if (valor.typeId() == QMetaType::Double || valor.typeId() == QMetaType::Float) {
            var.sqltype = SQL_DOUBLE | 1;
            var.sqlscale = 0;
            var.sqllen = sizeof(double);
            Gravar<double>(var.sqldata = Buffer(i, sizeof(double)), valor.toDouble());
        } else if (valor.typeId() == QMetaType::QDateTime) {
            const QDateTime momento = valor.toDateTime();
            // A QDateTime is split into date and time, and the milliseconds are kept through
            // CodificarHora.
            ISC_TIMESTAMP ts{CodificarData(momento.date()), CodificarHora(momento.time())};
            var.sqltype = SQL_TIMESTAMP | 1;
            var.sqllen = sizeof(ISC_TIMESTAMP);
            Gravar<ISC_TIMESTAMP>(var.sqldata = Buffer(i, sizeof(ISC_TIMESTAMP)), ts);
        } else if (valor.typeId() == QMetaType::QDate) {
            var.sqltype = SQL_TYPE_DATE | 1;
            var.sqllen = sizeof(ISC_DATE);
            Gravar<ISC_DATE>(var.sqldata = Buffer(i, sizeof(ISC_DATE)), CodificarData(valor.toDate()));
        } else if (valor.typeId() == QMetaType::QTime) {
            var.sqltype = SQL_TYPE_TIME | 1;
            var.sqllen = sizeof(ISC_TIME);
            Gravar<ISC_TIME>(var.sqldata = Buffer(i, sizeof(ISC_TIME)), CodificarHora(valor.toTime()));
        } else {
            // Text: the server converts it to the column's type. A text column keeps its described
            // character set; numbers and dates arrive as plain ASCII.
            const QByteArray bytes =
                valor.typeId() == QMetaType::QByteArray
                    ? valor.toByteArray()
                    : Codificar(valor.toString(), CharsetDescrito(var, descrito));
            // sqllen is a short, so 32767 bytes is the most a text parameter can carry.
            if (bytes.size() > 32767)
                throw EArgumentOutOfRangeException(QStringLiteral("Parâmetro de texto longo demais."));
            // For a non-text column the subtype is not a character set, so it is reset to 0 (NONE)
            // before text is sent.
            if (descrito != SQL_TEXT && descrito != SQL_VARYING)
                var.sqlsubtype = 0;
            var.sqltype = SQL_TEXT | 1;
            var.sqlscale = 0;
            var.sqllen = static_cast<ISC_SHORT>(bytes.size());
            // The bytes are copied into a buffer of exactly their length, with no terminator,
            // because sqllen gives the size.
            var.sqldata = Buffer(i, static_cast<size_t>(bytes.size()));
            std::memcpy(var.sqldata, bytes.constData(), static_cast<size_t>(bytes.size()));
        }
    }
}
