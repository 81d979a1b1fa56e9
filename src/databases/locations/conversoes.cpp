/*
 * Parses trimmed text as a base-10 int. Failure, for example "12a", gives 0.
 */
#include "databases/locations/conversoes.h"

int32_t InteiroOuZero(const QString &Texto)
{
    bool ok = false;
    const int32_t numero = Texto.trimmed().toInt(&ok);
    return ok ? numero : 0;
}
