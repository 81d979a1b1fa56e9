#pragma once
// What the progress window shows for a line of the server's backup or restore output. The
// server speaks English ("gbak:50000 records written"); office staff read the step and the
// count in Portuguese ("50.000 registros gravados"). Object names (tables, indexes) are
// kept as the server gave them.

#include <QString>

class IProgressoBackup;

namespace textos_gbak {

// The Portuguese text of a known line; Generico for any other line (also one that came
// without its text, "can't format message 12:N").
QString TextoExibido(const QString &Linha, const QString &Generico);
// Whether the line is one of those known.
bool Conhecida(const QString &Linha);

// What the window shows for a line that says nothing known, by operation.
inline const QString GenericoCopia = QStringLiteral("Gerando a cópia do banco de dados...");
inline const QString GenericoRestauracao = QStringLiteral("Restaurando o banco de dados...");

// Shows the line in the progress; a line not known is written to the log as it came.
void MostrarLinha(IProgressoBackup &P, const QString &Linha, const QString &Generico);

} // namespace textos_gbak
