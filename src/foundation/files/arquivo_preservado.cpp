/*
 * Copies an unreadable data file aside under a numbered ".danificado" name, logs the copy, and
 * builds the message that announces it to the user.
 */
#include "foundation/files/arquivo_preservado.h"

#include "foundation/errors.h"
#include "foundation/log/arquivo_log.h"

#include <QFile>
#include <QFileInfo>

QString CaminhoCopiaDanificado(const QString &Caminho)
{
    const QString base = Caminho + QStringLiteral(".danificado");
    QString copia = base;
    // A dangling link counts as taken, because exists follows links and would report that name
    // free.
    for (int numero = 2; QFileInfo::exists(copia) || QFileInfo(copia).isSymLink(); ++numero)
        copia = base + u'.' + QString::number(numero);
    return copia;
}

QString PreservarArquivoDanificado(const QString &Caminho)
{
    const QString copia = CaminhoCopiaDanificado(Caminho);
    // The original is copied, not moved, so it stays in place until the caller rewrites it.
    if (!QFile::copy(Caminho, copia))
        throw EInOutError(QStringLiteral("Não foi possível preservar o arquivo ilegível %1 em %2").arg(Caminho, copia));
    ArquivoLog()->Erro(QStringLiteral("Arquivo ilegível %1 preservado em %2").arg(Caminho, copia));
    return copia;
}

QString TextoArquivoIlegivel(const QString &Caminho, const QString &Motivo)
{
    return QStringLiteral("Não foi possível ler o arquivo %1: %2. Uma cópia dele será guardada ao lado, com a "
                          "extensão .danificado, antes de ser refeito.")
        .arg(Caminho, Motivo);
}
