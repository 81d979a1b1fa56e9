/*
 * Declares TDiretorio, the IDiretorio that names a folder by its path string and acts on the disk
 * at each call.
 */
#pragma once

#include "foundation/files/arquivo.h"

class TDiretorio : public IDiretorio
{
public:
    explicit TDiretorio(const QString &Caminho);

    QString Caminho() const override { return FCaminho; }
    /* SetCaminho only changes the path held; nothing on disk moves. */
    void SetCaminho(const QString &caminho) { FCaminho = caminho; }
    IDiretorioPtr DiretorioPai() const override;
    bool Existe() const override;
    void ApagarConteudo() override;
    void Apagar(bool ApagarConteudo) override;
    void Criar() override;
    bool Vazio() const override;
    QStringList CaminhosDiretoriosFilhos() const override;
    QStringList CaminhosArquivosFilhos() const override;

private:
    QString FCaminho;
};
