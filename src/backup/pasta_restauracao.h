#pragma once
// The working folder of one restore: its own folder inside the hub's temporary folder,
// named with the run's mark (other operations' files are never touched; the next run
// removes it when this one was killed), removed with everything in it when the object
// goes. The folder and the files extracted into it are the owner's and the local database
// server's only: the server reads them by path as its own user, no other local user may.

#include "foundation/files/remocao_propria.h"

#include <QString>

class TPastaRestauracao
{
public:
    TPastaRestauracao();
    bool Valida() const { return FPasta.isValid(); }
    QString Erro() const { return FPasta.errorString(); }
    QString Caminho() const { return FPasta.path(); }
    // The file in the folder whose name equals Nome ignoring letter case (archives store
    // names lower-cased), or empty.
    QString Arquivo(const QString &Nome) const;
    // Lets the database server's user read the extracted files.
    void LiberarLeitura() const;
    // Removes the folder now (also done by the destructor).
    void Remover();

private:
    TPastaTemporariaPropria FPasta;
};

// The account the local Firebird server runs as (the distributions' packages and the
// server's own installer create it).
inline const char *const ContaServidorFirebird = "firebird";

// What extracting the archive writes: the sizes its file list gives, or the archive's own
// size when it has no list (or it cannot be read: the extraction will say why).
qint64 TamanhoExtraido(const QString &ArquivoBCK);
// Empty when the temporary folder holds what extracting ArquivoBCK writes; otherwise the
// text naming it.
QString FaltaEspacoExtracao(const TPastaRestauracao &Pasta, const QString &ArquivoBCK);
// The text of an extraction whose writes the folder refused: its files are removed first,
// then a temporary folder short of Necessario is named with its free space; otherwise the
// folder and the reason.
QString TextoExtracaoFalhou(TPastaRestauracao &Pasta, qint64 Necessario, const QString &Erro);
