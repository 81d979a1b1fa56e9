#pragma once
// The tool's working folders in the system's temporary folder. Each is named after the
// process that made it, so a run that was killed before it could clean up leaves a folder
// the next run recognises and removes.

#include <QString>
#include <QTemporaryDir>

class TPastaTrabalhoCli
{
public:
    // Removes abandoned folders first, then creates this run's; raises FalhaComando when
    // it cannot be created.
    TPastaTrabalhoCli();
    QString Caminho() const { return FPasta.path(); }
    QString Arquivo(const QString &nome) const { return FPasta.filePath(nome); }

private:
    QTemporaryDir FPasta;
};

// Removes the working folders of runs that no longer exist.
void LimparPastasTrabalhoAbandonadas();
