#pragma once
// Failures of the network transfers. The message is Portuguese and names what failed; the
// reply lines of the server are kept for the error texts of e-mail and support.

#include "foundation/errors.h"

#include <QStringList>

// A transfer that did not complete (no connection, time-out, certificate, cut body...).
class EFalhaRede : public Exception
{
public:
    EFalhaRede(QString Mensagem, int CodigoCurl = 0, QStringList LinhasServidor = {})
        : Exception(std::move(Mensagem)), FCodigoCurl(CodigoCurl), FLinhasServidor(std::move(LinhasServidor))
    {
    }
    QString ClassName() const override { return QStringLiteral("EFalhaRede"); }
    // The libcurl result code (0 when the transfer itself completed).
    int CodigoCurl() const { return FCodigoCurl; }
    // What the server said (status and header lines, FTP/SMTP replies); never our own lines.
    const QStringList &LinhasServidor() const { return FLinhasServidor; }

private:
    int FCodigoCurl;
    QStringList FLinhasServidor;
};

// The server answered with a status of 400 or more.
class EFalhaHTTP : public EFalhaRede
{
public:
    EFalhaHTTP(QString Mensagem, long Status, QStringList LinhasServidor)
        : EFalhaRede(std::move(Mensagem), 0, std::move(LinhasServidor)), FStatus(Status)
    {
    }
    QString ClassName() const override { return QStringLiteral("EFalhaHTTP"); }
    long Status() const { return FStatus; }

private:
    long FStatus;
};

// The certificate of the server was not trusted, or did not name the host.
KV_DECLARE_EXCEPTION(EFalhaCertificado, EFalhaRede)
// The user cancelled the transfer (silent, like every EAbort).
KV_DECLARE_EXCEPTION(ETransferenciaCancelada, EAbort)
// An address whose scheme the hub does not speak ("file:", "ftp:" where only the web is
// allowed, "javascript:"...).
KV_DECLARE_EXCEPTION(EEnderecoRecusado, EFalhaRede)
