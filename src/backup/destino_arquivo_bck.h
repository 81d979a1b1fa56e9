#pragma once
// Which files a copy, a send or a packing may write over. Writing an archive replaces its
// target, so only a missing or empty file, or one of our archives, may be the target; a
// database is never one, whatever the user confirms. One rule for the engine, the backup
// window and the command-line tool.

#include "systems/backup_sistema.h"

#include <QString>
#include <QStringList>

enum class TDestinoBCK {
    Livre,        // missing or empty: nothing to lose
    ArquivoBCK,   // one of our archives, sound through its whole structure
    BancoDados,   // a Firebird database (by its header page) or a database the catalogue names
    OutroArquivo, // a file that is no archive, a folder or a link
};

// Whether the file starts with a Firebird database header page.
bool CabecalhoBancoFirebird(const QString &Caminho);

// The database files that discovery finds for every installed system of the running
// catalogue (databases and additional points), and those of Backup, already loaded by
// its caller. Databases on another server are left out: their paths are the server's.
QStringList BancosDadosConhecidos(IBackupSistema *Backup = nullptr);

// Whether the path is a database: one of BancosConhecidos (the same file), or a file with
// a Firebird header page.
bool DestinoBancoDados(const QString &Caminho, const QStringList &BancosConhecidos);

TDestinoBCK ClassificarDestinoBCK(const QString &Caminho, const QStringList &BancosConhecidos);
// The same with the databases of the running catalogue and of Backup.
TDestinoBCK ClassificarDestinoBCK(const QString &Caminho, IBackupSistema *Backup);

// Why the target is refused, for a message box ("Prezado Cliente" text); empty for a
// target that may be written.
QString AvisoDestinoBCK(TDestinoBCK Destino, const QString &Caminho);
// The same reason in one line, for the command-line tool.
QString MotivoDestinoBCK(TDestinoBCK Destino, const QString &Caminho);
