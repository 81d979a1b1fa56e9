/*
 * Maps the archive error codes to the message shown to the user. Both read failures share one
 * text, and any code not listed gives an empty string.
 */
#include "foundation/archive/archive_format.h"

namespace arquivo_bck {

QString TextoErro(int32_t codigo)
{
    switch (codigo) {
    case erroLeitura:
    case erroLeituraTitulo:
        return TextoFalhaLeitura();
    case erroSobrescrita:
        return QStringLiteral("Falha ao sobreescrever o arquivo.");
    case erroEscrita:
        return QStringLiteral("Falha ao escrever o arquivo.");
    case erroTipoInvalido:
        return TextoTipoInvalido();
    case erroCompressao:
        return QStringLiteral("Erro de compressão.");
    case erroArquivoTemporario:
        return QStringLiteral("Falha ao criar arquivo temporário na gravação do seu ID");
    default:
        return QString();
    }
}

} // namespace arquivo_bck
