#pragma once
// Expands the caller's list of files, wildcard masks and " /s" sub-folder walks into the
// list of files to store.

#include <QString>
#include <QStringList>

namespace lista_backup {

// Each text is a path or mask; a trailing " /s" also walks every sub-folder (not hidden,
// not system) depth-first, sub-folders before the folder's own files. Returns absolute
// native paths, without duplicates (letter case ignored) and without `alvo`, the
// container being written. `incremental` keeps only files whose archive attribute is set.
// `colisoesCaixa`, when given, receives the files left out because another file whose
// path differs only in letter case was taken (stored names ignore case).
QStringList Montar(const QStringList &textos, const QString &alvo, bool incremental,
                   QStringList *colisoesCaixa = nullptr);

} // namespace lista_backup
