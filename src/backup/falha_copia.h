#pragma once
// A file copy that failed; the message is the operating system's reason.

#include "foundation/errors.h"

class EFalhaCopia : public Exception
{
public:
    EFalhaCopia(const QString &Origem, const QString &Destino, const QString &Mensagem)
        : Exception(Mensagem), FOrigem(Origem), FDestino(Destino)
    {
    }
    QString ClassName() const override { return QStringLiteral("EFalhaCopia"); }
    const QString &Origem() const { return FOrigem; }
    const QString &Destino() const { return FDestino; }

private:
    QString FOrigem;
    QString FDestino;
};
