/*
 * Maps each update kind to the file name the update list uses for it.
 */
#include "updates/arquivo_atualizacao.h"

QString NomeArquivoAtualizacao(TArquivoAtualizacao Arquivo)
{
    switch (Arquivo) {
    case atTemas:
        return QStringLiteral("temas.kvi");
    case atSistemas:
        return QStringLiteral("sistemas.kvi");
    case atRede:
        return QStringLiteral("rede.kvi");
    case atMensagens:
        return QStringLiteral("mensagens.kvi");
    case atTeamViewer:
        return QStringLiteral("TeamViewer.exe");
    case atDORareze:
        return QStringLiteral("dorareze.exe");
    }
    // A value outside the enumeration gives an empty name.
    return QString();
}
