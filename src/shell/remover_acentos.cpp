/*
 * Strips accents by finding each character in the accented table and taking the character at the
 * same index of the plain one; characters not found pass unchanged.
 */
#include "shell/remover_acentos.h"

namespace {
const QString kComAcento = QStringLiteral("áéíóúàèìòùâêîôûäëïöüãõñçÁÉÍÓÚÀÈÌÒÙÂÊÎÔÛÄËÏÖÜÃÕÑÇ");
const QString kSemAcento = QStringLiteral("aeiouaeiouaeiouaeiouaoncAEIOUAEIOUAEIOUAEIOUAONC");
} // namespace

QChar RemoverAcento(QChar letra)
{
    const qsizetype i = kComAcento.indexOf(letra);
    return i < 0 ? letra : kSemAcento.at(i);
}

QString RemoverAcentos(const QString &texto)
{
    QString resultado = texto;
    for (QChar &c : resultado)
        c = RemoverAcento(c);
    return resultado;
}
