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

} // namespace linhas_gbak
