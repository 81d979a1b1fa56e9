#pragma once
// How a user names one database of a backup group. Systems of one group may each have a
// database labelled alike ("Principal"), so a label alone names a database only when no
// other database of the group bears it. Always unambiguous: "SISTEMA/ROTULO" (the system's
// name or code, then the label) or the database's key (host;port;folder;file).

#include "systems/backup_sistema.h"

#include <QString>
#include <QStringList>

// "SISTEMA/ROTULO" for the database when that names it alone among Bancos, else its key.
QString NomeInequivocoBanco(IBackupSistema &Backup, const TBancosDados &Bancos, const IBancoDados &Banco);

struct TBancoNomeado
{
    IBancoDadosPtr Banco;   // the one database named; nothing when none or several
    QStringList Candidatos; // several named: the unambiguous name of each, to use instead
};

// The database of Bancos that Nome names: its key, "SISTEMA/ROTULO", or a label, ".FBK"
// name or file name that only one of them bears (letter case and accents ignored).
TBancoNomeado BancoPorNome(IBackupSistema &Backup, const TBancosDados &Bancos, const QString &Nome);

// Where the group holds several systems, each of which may label a database "Principal":
// the system the database belongs to (its label), shown beside the database's label; empty
// for a group of one system or a database of no system of the group.
QString SistemaExibidoBanco(IBackupSistema &Backup, const IBancoDados &Banco);
// "Principal (KVFiscal)" where the group holds several systems; the label alone otherwise.
QString RotuloComSistema(const QString &Rotulo, const QString &Sistema);
QString RotuloComSistema(IBackupSistema &Backup, const IBancoDados &Banco);

// The restore window's warning for an archive entry that names its database only by a label
// several databases of the group bear (Candidatos: their unambiguous names).
QString AvisoRotuloAmbiguo(const QString &Entrada, const QString &Rotulo, const QStringList &Candidatos);
