#pragma once
// Keeping a data file that could not be read before it is written over, so the office's
// users or record are never replaced silently.

#include <QString>

// Copies Caminho to Caminho + ".danificado" (replacing an older copy) and notes it in the
// log; raises EInOutError when the copy fails, so the caller does not go on to overwrite.
void PreservarArquivoDanificado(const QString &Caminho);
