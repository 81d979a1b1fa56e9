#pragma once
// A stored file as a container's file list describes it.
// TODO: give way to the files model's TArquivoVirtual once it is in this tree.

#include "foundation/files/arquivo.h"
#include "foundation/files/descricao_tamanho.h"
#include "foundation/paths.h"

class TArquivoVirtualBCK : public IArquivoVirtual
{
public:
    TArquivoVirtualBCK(QString Caminho, QDateTime Data, qint64 Tamanho)
        : FCaminho(std::move(Caminho)), FData(std::move(Data)), FTamanho(Tamanho)
    {
    }
    QString Caminho() const override { return FCaminho; }
    QString Nome() const override { return caminhos::NomeArquivo(FCaminho); }
    QString Extensao() const override { return caminhos::Extensao(FCaminho); }
    QDateTime Data() const override { return FData; }
    qint64 Tamanho() const override { return FTamanho; }
    QString DescricaoTamanho() const override { return ::DescricaoTamanho(FTamanho); }

private:
    QString FCaminho;
    QDateTime FData;
    qint64 FTamanho;
};
