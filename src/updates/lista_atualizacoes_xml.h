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
// entry whose "arquivo" is not a plain file name, or names one of the hub's protected
// files, is left out and logged; the others go on. Publicada (the list as published): a
// program (an "executavel" entry or a ".exe" file) without a "sha256" is left out and
// logged too.
std::vector<IInformacaoAtualizacaoArquivoPtr> LerEntradasAtualizacao(const QDomDocument &Documento,
                                                                     const QString &PastaDados, bool Publicada = false);

// Whether a published "arquivo" may be written into the hub's data folder: a plain file
// name (NomeSimples) that is none of the hub's protected files (ArquivoProtegido).
bool NomeArquivoAtualizacaoAceito(const QString &Arquivo);
