/*
 * Reads an ordinary attachment into the MIME message as a name and its bytes, or hands a backup
 * archive to the FTP session for upload.
 */
#include "support/email/arquivo_anexo.h"

#include "support/email/erros_email.h"
#include "support/email/sessao_ftp.h"

#include <QFile>

void TArquivoAnexo::Anexar(TMensagemMIME &Mensagem)
{
    QFile arquivo(Caminho());
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EFalhaEMail(QStringLiteral("Não foi possível ler o anexo \"%1\": %2").arg(Caminho(), arquivo.errorString()));
    const QByteArray conteudo = arquivo.readAll();
    // Checked after readAll because a read can still fail once the file is open; without this
    // check, partial content would be attached silently.
    if (arquivo.error() != QFileDevice::NoError)
        throw EFalhaEMail(QStringLiteral("Não foi possível ler o anexo \"%1\": %2").arg(Caminho(), arquivo.errorString()));
    Mensagem.Arquivos.append({Nome(), conteudo});
}

void TArquivoAnexoFTP::Enviar(TSessaoFTP &Sessao, const TAcompanhamento &Acompanhar)
{
    Sessao.Enviar(Caminho(), Acompanhar);
}
