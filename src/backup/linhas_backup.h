#pragma once
// The rows the backup window shows, worked out without the window: the databases of a
// backup for a copy, and the ".fbk" entries of an archive matched to the database or
// additional point each belongs to. Every row keeps the key of its database, so a later
// discovery that changes the list never sends an entry to another database.

#include "foundation/documents/arquivo_bck.h"
#include "systems/backup_sistema.h"

#include <QDateTime>
#include <QString>
#include <vector>

struct TLinhaCopia
{
    bool Selecao = true;
    bool HabilitaSelecao = false;
    QString Rotulo;
    QString Servidor;
    QString Caminho;
    QString Chave; // the database's key when the row was made
    QString Sistema; // the database's system, shown beside the label where the group holds several
};

struct TLinhaRestauracao
{
    bool Selecao = false;
    bool HabilitaSelecao = false;
    QString Rotulo;     // the database's label, or the entry's name when none was found
    QString Caminho;    // the database's folder
    QDateTime Data;     // the entry's date
    QString Tamanho;    // the entry's size as text
    QString CaminhoBCK; // the entry's path inside the archive
    QString Servidor;
    QString Chave; // the key of the database or point found, empty when none
    QString Sistema; // that database's system where the group holds several, else empty
};

// One row per database of the backup's current list, in order (Carregar first).
std::vector<TLinhaCopia> LinhasCopia(IBackupSistema &Backup);

// One row per ".fbk" entry of the archive, in archive order. Permitido: whether a
// database may be restored by the user (the others are never matched); empty allows all.
using TBancoPermitido = std::function<bool(const IBancoDados &Banco)>;
std::vector<TLinhaRestauracao> LinhasRestauracao(IBackupSistema &Backup, const TArquivosVirtuais &Conteudo,
                                                 const TBancoPermitido &Permitido = {});

// The catalogue's main database descriptor of the backup's first system: its label and
// its archive name (empty when there is none).
QString RotuloBancoPrincipal(const IBackupSistema &Backup);
QString NomeBackupPrincipal(const IBackupSistema &Backup);

// The file name of a path stored in an archive ("z:\...\dados.fbk" or a bare name).
QString NomeEntradaBCK(const QString &CaminhoBCK);
