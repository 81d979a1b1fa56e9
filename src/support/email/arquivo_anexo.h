#pragma once
// Files attached to a support e-mail. An ordinary attachment becomes a part of the message;
// a backup archive (".bck") does not travel with the message: it is uploaded by FTP into
// the customer's folder on the software house's file server.

#include "foundation/files/arquivo_disco.h"
#include "network/http/cliente_http.h"
#include "support/email/mensagem_mime.h"

#include <QVector>
#include <memory>

class TSessaoFTP;

class IArquivoAnexo : public virtual IArquivoDisco
{
public:
    // Adds the file to the message (reads it now: EFalhaEMail when it cannot be read).
    virtual void Anexar(TMensagemMIME &Mensagem) = 0;
};
using IArquivoAnexoPtr = std::shared_ptr<IArquivoAnexo>;

class IArquivoAnexoFTP : public virtual IArquivoAnexo
{
public:
    virtual QString DiretorioDestino() const = 0;
    // Uploads the file into the session's current folder.
    virtual void Enviar(TSessaoFTP &Sessao, const TAcompanhamento &Acompanhar) = 0;
};
using IArquivoAnexoFTPPtr = std::shared_ptr<IArquivoAnexoFTP>;

class TArquivoAnexo : public TArquivoDisco, public virtual IArquivoAnexo
{
public:
    explicit TArquivoAnexo(const QString &Caminho) : TArquivoDisco(Caminho) {}
    void Anexar(TMensagemMIME &Mensagem) override;
};

class TArquivoAnexoFTP : public TArquivoDisco, public virtual IArquivoAnexoFTP
{
public:
    TArquivoAnexoFTP(const QString &Caminho, const QString &DiretorioDestino)
        : TArquivoDisco(Caminho), FDiretorioDestino(DiretorioDestino)
    {
    }
    // Nothing: the file goes by FTP.
    void Anexar(TMensagemMIME &) override {}
    QString DiretorioDestino() const override { return FDiretorioDestino; }
    void Enviar(TSessaoFTP &Sessao, const TAcompanhamento &Acompanhar) override;

private:
    QString FDiretorioDestino;
};

using TArquivosAnexo = QVector<IArquivoAnexoPtr>;
