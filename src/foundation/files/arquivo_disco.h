#pragma once

#include "foundation/files/arquivo.h"

// A file on disk. Reads nothing at creation: Existe, DataHora and Tamanho ask the file
// system each time.
class TArquivoDisco : public virtual IArquivoDisco
{
public:
    explicit TArquivoDisco(const QString &Caminho);

    QString Caminho() const override { return FCaminho; }
    QString Nome() const override { return FNome; }
    QString Extensao() const override;
    IDiretorioPtr Diretorio() const override { return FDiretorio; }
    bool Existe() const override;
    void Apagar() override;
    void Mover(const IDiretorioPtr &Destino) override;
    QDateTime DataHora() const override;
    qint64 Tamanho() const override;
    QString DescricaoTamanho() const override;

protected:
    QString FCaminho;
    IDiretorioPtr FDiretorio;
    QString FNome;
};
