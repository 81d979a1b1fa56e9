#include "backup/linhas_gbak.h"

#include <QRegularExpression>

namespace {

// gbak's facility in the message file.
constexpr int FacilidadeGbak = 12;

// The message number of an unformatted line, or -1.
int NumeroMensagem(const QString &Linha)
{
    static const QRegularExpression padrao(QStringLiteral("can't format message (\\d+):(\\d+)"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = padrao.match(Linha);
    if (!m.hasMatch() || m.captured(1).toInt() != FacilidadeGbak)
        return -1;
    return m.captured(2).toInt();
}

// The text after "gbak:" (lines of the service carry that prefix; a client's output may not).
QString Texto(const QString &Linha)
{
    QString t = Linha;
    if (t.startsWith(QLatin1String("gbak:"), Qt::CaseInsensitive))
        t = t.mid(5);
    return t.trimmed();
}

} // namespace

namespace linhas_gbak {

bool FimRestauracao(const QString &Linha)
{
    return Linha.contains(QStringLiteral("finishing, closing, and going home"), Qt::CaseInsensitive) ||
           NumeroMensagem(Linha) == 88;
}

bool FimBackup(const QString &Linha)
{
    const int numero = NumeroMensagem(Linha);
    return Linha.contains(QStringLiteral("closing file, committing, and finishing"), Qt::CaseInsensitive) ||
           numero == 67 || numero == 176 || numero == 283;
}

bool RegistrosGravados(const QString &Linha)
{
    return Linha.trimmed().toLower().endsWith(QStringLiteral("records written")) || NumeroMensagem(Linha) == 108;
}

bool InicioDadosTabela(const QString &Linha, QString &Tabela)
{
    Tabela.clear();
    // 142: "writing data for table @1", 124: "restoring data for table @1".
    const int numero = NumeroMensagem(Linha);
    if (numero == 142 || numero == 124)
        return true;
    static const QRegularExpression padrao(QStringLiteral("^(?:writing|restoring) data for table (.+)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = padrao.match(Texto(Linha));
    if (!m.hasMatch())
        return false;
    Tabela = m.captured(1);
    return true;
}

qint64 QuantidadeRegistros(const QString &Linha)
{
    static const QRegularExpression padrao(QStringLiteral("^(\\d+) records (?:written|restored)$"),
                                           QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = padrao.match(Texto(Linha));
    bool ok = false;
    const qint64 n = m.hasMatch() ? m.captured(1).toLongLong(&ok) : -1;
    return ok ? n : -1;
}

bool AvisoDadosDanificados(const QString &Linha)
{
    // 34 decompression length error, 43 unknown record type, 47 record could not be
    // restored, 80 unknown attribute, 81 error accessing a BLOB column, 202 invalid
    // decompression length adjusted, 203/205 bytes skipped after a bad attribute,
    // 229 backup incomplete, 255 "gbak: WARNING:", 267 backup file might be corrupt.
    static const int numeros[] = {34, 43, 47, 80, 81, 202, 203, 205, 229, 255, 267};
    const int numero = NumeroMensagem(Linha);
    for (const int n : numeros)
        if (numero == n)
            return true;
    static const QRegularExpression padrao(
        QStringLiteral("decompression length|do not recognize .* -- continuing|do not recognize record type|"
                       "record could not be restored|error accessing blob column|skipped \\d+ bytes|"
                       "backup incomplete|gbak: ?warning:|might be corrupt"),
        QRegularExpression::CaseInsensitiveOption);
    return padrao.match(Linha).hasMatch();
}

} // namespace linhas_gbak
