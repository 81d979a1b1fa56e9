#pragma once
// Credentials in a file of the person's own configuration folder, each sealed with
// AES-256-GCM under a key file beside it; folder 0700, files 0600: they belong to the person
// who typed them, never to the office's shared data folder. Used where no keyring answers.

#include "cloud/credenciais.h"

#include <QStringList>

class TArmazemArquivoCifrado : public IArmazemCredenciais
{
public:
    // The files "credenciais_nuvem.dat" and "credenciais_nuvem.chave" in Pasta
    // (PastaUsuario() when empty).
    explicit TArmazemArquivoCifrado(const QString &Pasta = QString());

    // "kvtrivenor" in the user's configuration folder.
    static QString PastaUsuario();

    QString Nome() const override { return QStringLiteral("arquivo cifrado"); }
    void Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha) override;
    std::optional<TCredencialArmazenada> Ler(const QString &Alvo) override;
    void Apagar(const QString &Alvo) override;
    // The targets stored, in name order.
    QStringList Alvos();

    QString CaminhoDados() const { return FCaminhoDados; }
    QString CaminhoChave() const { return FCaminhoChave; }

private:
    QString FCaminhoDados;
    QString FCaminhoChave;
};
