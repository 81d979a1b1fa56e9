#pragma once
// The archive component as the command-line tool drives it: errors kept for the one-line
// reason instead of a message box, progress on the terminal.

#include "foundation/archive/backup_file.h"

#include <QString>

struct ErroArquivo
{
    qint32 codigo = 0;
    QString texto;
};

// Keeps the component's error in `erro`; with `progresso`, shows its progress on stderr.
void PrepararComponente(TBackupFile &componente, ErroArquivo &erro, bool progresso);

// Throws the failure: the component's text and code, or `padrao` when it recorded none.
[[noreturn]] void Falhar(const ErroArquivo &erro, const QString &padrao);

void ExigirArquivo(const QString &caminho);

// Extracts `origem` into `destino`; any failure becomes the command's failure.
void RestaurarOuFalhar(TBackupFile &componente, const ErroArquivo &erro, const QString &origem,
                       const QString &destino, const QString &padrao);
