#pragma once
// Credentials in a file of DiretorioDadosAplicacao, each sealed with AES-256-GCM under a
// key file that only its owner can read; used where no keyring answers.

#include "cloud/credenciais.h"

class TArmazemArquivoCifrado : public IArmazemCredenciais
{
public:
    // The files "credenciais_nuvem.dat" and "credenciais_nuvem.chave" in Pasta
    // (DiretorioDadosAplicacao when empty).
    explicit TArmazemArquivoCifrado(const QString &Pasta = QString());

    QString Nome() const override { return QStringLiteral("arquivo cifrado"); }
    void Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha) override;
    std::optional<TCredencialArmazenada> Ler(const QString &Alvo) override;
    void Apagar(const QString &Alvo) override;

    QString CaminhoDados() const { return FCaminhoDados; }
    QString CaminhoChave() const { return FCaminhoChave; }

private:
    QString FCaminhoDados;
    QString FCaminhoChave;
};
