#pragma once
// The files one backup run creates. Each name carries the run's mark (the station and the
// process id), so that what a killed or failed run left is removed by the next run on the
// same station once its process is gone, and never what another run still uses.
//
// - the server never writes the ".FBK" name itself (an office may keep a file of that name
//   beside its database): it writes a name of this run;
// - the working folders in the hub's temporary folder ("restauracao-", "copia-", "envio_");
// - the new archive written beside its target before it replaces it.

#include <QString>
#include <QStringList>

// The station, "-" and the process id.
QString MarcaExecucao();
// NomeFBK, ".", the mark and ".kvtrivenor".
QString NomeArquivoExecucao(const QString &NomeFBK);
// Removes, from a folder this machine opens, what runs of this station left of NomeFBK
// whose process no longer runs. Returns the removed paths.
QStringList RemoverSobrasExecucao(const QString &Pasta, const QString &NomeFBK);

// The kinds of working folder a run makes in the hub's temporary folder.
inline const QString PrefixoRestauracao = QStringLiteral("restauracao-");
inline const QString PrefixoCopia = QStringLiteral("copia-");
inline const QString PrefixoEnvio = QStringLiteral("envio_");
// The template of a working folder of this run (for QTemporaryDir): the temporary folder,
// Prefixo, the mark, "-" and random letters.
QString ModeloPastaExecucao(const QString &Prefixo);
// Creates a working folder of this run, Prefixo, the mark, "_" and Nome, that only its owner
// may open, and returns its path (when it could not be made, writing into it fails).
QString CriarPastaExecucao(const QString &Prefixo, const QString &Nome);
// Removes the working folders that runs of this station whose process is gone left in the
// hub's temporary folder, with everything in them. Returns the removed paths.
QStringList RemoverSobrasTemporarias();

// Where the new archive is written beside Destino: Destino, ".", the mark and ".novo".
QString ArquivoNovo(const QString &Destino);
// Removes the new archives (and their partial files) that runs of this station whose
// process is gone left beside Destino. Returns the removed paths.
QStringList RemoverSobrasArquivoNovo(const QString &Destino);

// The bytes the backup service reports written in its last verbose line ("... N bytes
// written"), or -1 when the line is not that one.
qint64 BytesGravados(const QString &Linha);
