#pragma once
// The first remote assistance tool: an executable that also carries the name of the
// supplier it is offered by.

#include "foundation/files/arquivo_executavel.h"

class IKVTeamViewer : public virtual IArquivoExecutavel
{
public:
    virtual QString Fornecedor() const = 0;
};
using IKVTeamViewerPtr = std::shared_ptr<IKVTeamViewer>;

class TKVTeamViewer : public TArquivoExecutavel, public virtual IKVTeamViewer
{
public:
    TKVTeamViewer(const QString &Caminho, QString Fornecedor)
        : TArquivoExecutavel(Caminho), FFornecedor(std::move(Fornecedor))
    {
    }
    QString Fornecedor() const override { return FFornecedor; }

private:
    QString FFornecedor;
};
