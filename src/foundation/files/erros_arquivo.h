#pragma once

#include "foundation/errors.h"
#include "foundation/files/arquivo.h"

// A file that a caller needs is missing.
class EArquivoNaoEncontrado : public Exception
{
public:
    explicit EArquivoNaoEncontrado(IArquivoPtr Arquivo);
    EArquivoNaoEncontrado(IArquivoPtr Arquivo, const QString &Mensagem);
    QString ClassName() const override { return QStringLiteral("EArquivoNaoEncontrado"); }
    const IArquivoPtr &Arquivo() const { return FArquivo; }

private:
    IArquivoPtr FArquivo;
};

// A file that is not a valid backup archive; the message is the archive component's text.
KV_DECLARE_EXCEPTION(EArquivoBCKInvalido, Exception)
