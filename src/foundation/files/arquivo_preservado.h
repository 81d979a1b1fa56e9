#pragma once
// Keeping a data file that could not be read before it is written over, so the office's
// users or record are never replaced silently.

#include <QString>

// The first free name among Caminho + ".danificado", ".danificado.2", ".danificado.3"...:
// an earlier copy is never overwritten by a later damage.
QString CaminhoCopiaDanificado(const QString &Caminho);

// Copies Caminho to CaminhoCopiaDanificado and notes it in the log; returns the copy.
// Raises EInOutError when the copy fails, so the caller does not go on to overwrite.
QString PreservarArquivoDanificado(const QString &Caminho);

#include "foundation/errors.h"

// A data file of the office that could not be taken as what it should be (damaged, cut,
// another kind of document). Its message names the file and the reason.
KV_DECLARE_EXCEPTION(EArquivoIlegivel, Exception)

// "Não foi possível ler o arquivo <Caminho>: <Motivo>. ..." as the error box and the log
// show it.
QString TextoArquivoIlegivel(const QString &Caminho, const QString &Motivo);
