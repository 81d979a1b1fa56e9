#pragma once
// What the verbose output of the server's backup and restore says. The server words its
// lines from its message file; when that file is missing it sends "can't format message
// 12:N -- message text not found" instead, so each line is recognised by its message
// number as well as by its English text.

#include <QString>

namespace linhas_gbak {

// "finishing, closing, and going home": the restore reached its end.
bool FimRestauracao(const QString &Linha);
// "closing file, committing, and finishing[. N bytes written]": the backup reached its end.
bool FimBackup(const QString &Linha);
// "N records written": lines that do not move the bar.
bool RegistrosGravados(const QString &Linha);

} // namespace linhas_gbak
