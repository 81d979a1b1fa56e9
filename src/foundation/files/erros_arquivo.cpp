/*
 * Builds the missing-file exception, with either a default message naming the file or one given by
 * the caller, and keeps the file pointer.
 */
#include "foundation/files/erros_arquivo.h"

namespace {
QString MensagemPadrao(const IArquivoPtr &arquivo)
{
    // A null file gives an empty name between the quotes.
    return QStringLiteral("O arquivo \"") + (arquivo ? arquivo->Nome() : QString()) +
           QStringLiteral("\" não pode ser encontrado");
}
} // namespace

EArquivoNaoEncontrado::EArquivoNaoEncontrado(IArquivoPtr Arquivo)
    : Exception(MensagemPadrao(Arquivo)), FArquivo(std::move(Arquivo))
{
}

EArquivoNaoEncontrado::EArquivoNaoEncontrado(IArquivoPtr Arquivo, const QString &Mensagem)
    : Exception(Mensagem), FArquivo(std::move(Arquivo))
{
}
