#pragma once
// Reading and writing the update list document: root "atualizacoes", one "atualizacao"
// element per entry (nome, arquivo, link, data_hora, obrigatorio, optional executavel/versao
// and sha256).

#include "updates/informacao_atualizacao_arquivo.h"

#include <QDomDocument>
#include <QString>
#include <vector>

// "2024-03-05T14:30:00" read from its fixed positions as a local date and time; invalid
// (no date) when the text does not convert.
QDateTime LerDataHoraAtualizacao(const QString &Texto);
QString TextoDataHoraAtualizacao(const QDateTime &DataHora);

// The entries of the document in order, each with its local file under PastaDados. An
// entry whose "arquivo" is not a plain file name, or names one of the hub's own local
// documents, is left out and logged; the others go on.
std::vector<IInformacaoAtualizacaoArquivoPtr> LerEntradasAtualizacao(const QDomDocument &Documento,
                                                                     const QString &PastaDados);

// Whether a published "arquivo" may be written into the hub's data folder: a plain file
// name (no folder, no "." or "..", no control characters) that is none of the hub's own
// local documents, settings file or log.
bool NomeArquivoAtualizacaoAceito(const QString &Arquivo);
