/*
 * Keeps a copy of an unreadable file before the caller overwrites it.
 */
#include "customer/arquivo_preservado.h"

#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

#include <QFile>

void PreservarArquivoDanificado(const QString &Caminho)
{
    const QString copia = Caminho + QStringLiteral(".danificado");
    // QFile::copy does not replace an existing target, so the older copy is removed first; without
    // this the second preservation would fail.
    QFile::remove(copia);
    if (!QFile::copy(Caminho, copia))
        throw EInOutError(QStringLiteral("Não foi possível preservar o arquivo ilegível em ") + copia);
    ArquivoLog()->Erro(QStringLiteral("Arquivo ilegível preservado em ") + copia);
}
