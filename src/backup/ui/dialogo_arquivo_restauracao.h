#pragma once
// The file dialog of the restore page: where it opens and which files it offers. A copy the
// group just wrote must be in sight at once, whatever its name.

#include "systems/backup_sistema.h"

#include <QString>
#include <QStringList>

class QWidget;

// "Descrição|*.a|Outra|*.b;*.c" as the dialog's filter list. "*.*" is every file (here a
// name without a dot is a file too); a list without such a filter gets "Todos os Arquivos (*)".
QStringList FiltrosDialogo(const QString &Filtro);

// Where the dialog opens: the typed archive or its folder when it exists, else the archive
// last written or restored for the group (the newer one that still exists), else the folder
// of either; empty when none is known.
QString InicioDialogoRestauracao(const IBackupSistemaPtr &Backup, const QString &Campo);

// The real dialog (never the desktop's own): opens at Inicio (a file is selected, with the
// first filter that shows it), returns the chosen file or empty.
QString EscolherArquivoRestauracao(QWidget *Dono, const QString &Filtro, const QString &Inicio);
