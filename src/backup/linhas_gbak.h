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

// "writing data for table X" (backup) or "restoring data for table X" (restore): true, and
// Tabela the table's name, or empty when the line came without its text.
bool InicioDadosTabela(const QString &Linha, QString &Tabela);
// "N records written" / "N records restored": N; -1 for any other line or one without its text.
qint64 QuantidadeRegistros(const QString &Linha);
// A line by which the restore says it read damaged data and went on ("adjusting an invalid
// decompression length", "do not recognize table attribute 0 -- continuing", ...): a
// restore that printed one may have lost or garbled rows although it ends without error.
bool AvisoDadosDanificados(const QString &Linha);

} // namespace linhas_gbak
