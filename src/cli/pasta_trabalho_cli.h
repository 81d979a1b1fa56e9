#pragma once
// The tool's working folders, kept in the user's private working folder (the temporary
// folder itself when there is none). Each is named after the process that made it, so a run
// that was killed before it could clean up leaves a folder the next run recognises and
// removes.

#include "foundation/files/remocao_propria.h"

#include <QString>

class TPastaTrabalhoCli
{
public:
    // Removes abandoned folders first, then creates this run's; raises FalhaComando when
    // it cannot be created.
    TPastaTrabalhoCli();
    QString Caminho() const { return FPasta.path(); }
    QString Arquivo(const QString &nome) const { return FPasta.filePath(nome); }

private:
    explicit TPastaTrabalhoCli(const QString &Base);
    TPastaTemporariaPropria FPasta;
};

// Removes from Base the working folders of runs that no longer exist, only those the
// running user owns and never through a link.
void LimparPastasTrabalhoAbandonadas(const QString &Base);
