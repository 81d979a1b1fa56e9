#pragma once
// The files one backup run creates. The server never writes the ".FBK" name itself (an
// office may keep a file of that name beside its database): it writes a name of this run,
// and only such names are ever deleted; those of a run that was killed are removed by the
// next run on the same station.

#include <QString>
#include <QStringList>

// NomeFBK, ".", the station, "-", the process id and ".kvtrivenor".
QString NomeArquivoExecucao(const QString &NomeFBK);
// Removes, from a folder this machine opens, what runs of this station left of NomeFBK
// whose process no longer runs. Returns the removed paths.
QStringList RemoverSobrasExecucao(const QString &Pasta, const QString &NomeFBK);
// The bytes the backup service reports written in its last verbose line ("... N bytes
// written"), or -1 when the line is not that one.
qint64 BytesGravados(const QString &Linha);
