#pragma once
// A downloaded file takes the place of a data file or program only when it is whole: it is
// downloaded into a working folder, checked (not empty, the published SHA-256 when there is
// one, a ".kvi" must read as a container) and then renamed over its target, so a failed
// download never leaves a damaged or missing file where a good one was.

#include "foundation/errors.h"
#include "network/http/cliente_http.h"

#include <QString>
#include <memory>

// A downloaded file that failed its checks.
KV_DECLARE_EXCEPTION(EArquivoAtualizacaoInvalido, Exception)

struct TContextoDownload
{
    std::shared_ptr<const TClienteHTTP> Cliente;
    // A folder of the caller's own (created when missing); the part files go there.
    QString PastaTrabalho;
    // Follows the transfer; answering false aborts it.
    TAcompanhamento Acompanhar;
};

// The address as it is downloaded: an address without a scheme gets "http://" in front;
// one that already has a scheme keeps it (https stays https); any scheme but http and
// https is refused (EEnderecoRecusado).
QString EnderecoComEsquema(const QString &Link);

// Downloads Link, checks it and renames it over Destino. Executavel: the file is a program
// and gets its execute permission, only once it is complete. Raises the network failures
// of the client, EArquivoAtualizacaoInvalido, or EInOutError when the rename fails; Destino
// is untouched on every failure.
void BaixarSubstituindo(const TContextoDownload &Contexto, const QString &Link, const QString &Destino,
                        const QString &Sha256 = QString(), bool Executavel = false);

// Lower-case hex SHA-256 of a file; EInOutError when it cannot be read.
QString Sha256Arquivo(const QString &Caminho);
