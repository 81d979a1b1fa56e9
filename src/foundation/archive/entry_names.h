#pragma once
// Names of stored files. Entries keep Windows conventions: on POSIX a file is stored the
// way Wine maps the root, "z:" + the absolute path with '\' separators, lower-cased.

#include <QString>

namespace nomes_entrada {

// The stored name of a file given by its absolute native path.
QString NomeArmazenado(const QString &caminhoAbsoluto);

// Where an entry lands on restore. `pasta` is empty or ends with a separator. Returns
// false when the stored name cannot be placed safely: an empty file name, "." or ".."
// parts, or a control character (a hostile container must not write outside the folder,
// and a cut one must not leave junk names).
bool CaminhoDestino(const QString &nome, const QString &pasta, bool caminhoCompleto, QString &destino);

} // namespace nomes_entrada
