#pragma once
// Remote-desktop credentials, kept out of nuvem.kvi and out of the shared data folder: in
// the desktop's keyring (Secret Service) where one answers, otherwise in an encrypted file
// of the person's own configuration folder. Each is stored under the target "TERMSRV/"
// plus the host or domain.

#include "foundation/errors.h"

#include <QString>
#include <memory>
#include <optional>

// The store could not keep or read a credential.
KV_DECLARE_EXCEPTION(ECredenciais, Exception)

struct TCredencialArmazenada
{
    QString Usuario;
    QString Senha;
};

class IArmazemCredenciais
{
public:
    virtual ~IArmazemCredenciais() = default;
    // A short name for messages and the command-line tool.
    virtual QString Nome() const = 0;
    // Alvo is the whole target name ("TERMSRV/host"). Replaces a stored one.
    virtual void Gravar(const QString &Alvo, const QString &Usuario, const QString &Senha) = 0;
    virtual std::optional<TCredencialArmazenada> Ler(const QString &Alvo) = 0;
    // Nothing stored is not a failure.
    virtual void Apagar(const QString &Alvo) = 0;
};
using IArmazemCredenciaisPtr = std::shared_ptr<IArmazemCredenciais>;

// The run's store (registered by the cloud start-up); nothing before it. The keyring is
// first asked when a credential is first read or written, never at start-up.
IArmazemCredenciaisPtr ArmazemCredenciais();
void DefinirArmazemCredenciais(IArmazemCredenciaisPtr Armazem);

// The keyring when it answers, else the encrypted file in the user's configuration folder;
// credentials an earlier version left in DiretorioDadosAplicacao move there at first use.
IArmazemCredenciaisPtr CriarArmazemCredenciaisSistema();

// A user name and password for a remote-desktop target (host or domain).
class TCredenciais
{
public:
    TCredenciais(const QString &Alvo, const QString &Usuario, const QString &Senha);

    const QString &Alvo() const { return FAlvo; }
    const QString &Usuario() const { return FUsuario; }
    const QString &Senha() const { return FSenha; }

    // Deletes the target's stored credential, then stores this one.
    void Gravar();
    // Deletes the target's stored credential.
    void Apagar();

    // "TERMSRV/" followed by the host or domain.
    static QString NomeAlvo(const QString &Alvo);
    // The credential stored for the host or domain, or nothing (also without a store).
    static std::optional<TCredencialArmazenada> Ler(const QString &Alvo);

private:
    QString FAlvo;
    QString FUsuario;
    QString FSenha;
};
