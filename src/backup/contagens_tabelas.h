#pragma once
// How many rows each table of a database had when the server wrote its ".FBK", and the check
// that a restore of that file gave them back. A restore of a damaged file may end without an
// error, with rows lost or garbled; it then says so only in warning lines of its output, and
// its row counts differ from the backup's.
//
// The counts travel inside the archive as one extra entry (NomeEntradaContagens, a JSON file,
// not a ".FBK"): the backup window and the restore pick ".FBK" entries by name and pass over
// it, and archives without it (older ones) are judged by the warnings alone.

#include "databases/firebird/dados_conexao_firebird.h"

#include <QMap>
#include <QString>
#include <QStringList>

// Rows per table, by the table's name as the server writes it.
using TContagensTabelas = QMap<QString, qint64>;
// Per ".FBK" entry (its file name in lower case), the counts of its database.
using TContagensArquivo = QMap<QString, TContagensTabelas>;

// Follows the verbose output of one backup or restore.
class TSaidaVerificada
{
public:
    void Linha(const QString &Texto);
    // Of a backup: the rows the server wrote per table (the last count after the table's
    // line); empty when any table's line or count came without its text (no message file).
    TContagensTabelas Contagens() const;
    // The lines that said the data read was damaged.
    const QStringList &Avisos() const { return FAvisos; }

private:
    TContagensTabelas FContagens;
    QString FTabela;
    bool FTemTabela = false;
    bool FIlegivel = false;
    QStringList FAvisos;
};

namespace contagens_tabelas {

// The archive entry's file name.
QString NomeEntradaContagens();
// Writes the counts as that entry's file; false when it could not be written.
bool Gravar(const QString &Arquivo, const TContagensArquivo &Contagens);
// Reads the entry's file; empty when it is missing or unreadable (the archive is then judged
// by the warnings alone).
TContagensArquivo Ler(const QString &Arquivo);

// Judges a test restore: the warnings its output gave, then, when Esperadas is not empty,
// the rows of each of those tables in the restored database. Empty when the restore can be
// trusted; otherwise why not, in Portuguese, naming the table that differs.
QString Julgar(const TSaidaVerificada &Saida, const TContagensTabelas &Esperadas, const TDadosConexaoFirebird &Banco);

// The same for the test restore of an extracted entry (Extraido; NomeEntrada its name or
// stored path in the archive), with the counts its archive carries in the entry extracted
// beside it, if any. False, with Motivo and Tocado set, when the restore cannot be trusted.
bool ConferirRestauracaoTeste(const TSaidaVerificada &Saida, const QString &Extraido, const QString &NomeEntrada,
                              const TDadosConexaoFirebird &Banco, bool &Tocado, QString &Motivo);

} // namespace contagens_tabelas
