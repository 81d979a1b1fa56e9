#pragma once

#include "foundation/files/arquivo.h"

// A file known only by description: an entry of a backup archive's file list. The path
// is the stored one (Windows form), so Nome and Extensao split at '\' as well as '/'.
class TArquivoVirtual : public IArquivoVirtual
{
public:
    TArquivoVirtual(const QString &Caminho, const QDateTime &Data, qint64 Tamanho);

    QString Caminho() const override { return FCaminho; }
    QString Nome() const override;
    QString Extensao() const override;
    QDateTime Data() const override { return FData; }
    qint64 Tamanho() const override { return FTamanho; }
    QString DescricaoTamanho() const override;
    // The same size text for any byte count.
    static QString DescricaoTamanho(qint64 Tamanho);

private:
    QString FCaminho;
    QDateTime FData;
    qint64 FTamanho;
};
