#pragma once
// A user account made for one test and removed after it, for cases about what belongs to
// another user (the tests run as the superuser, as CI does).

#include <QString>
#include <sys/types.h>

class TUsuarioDescartavel
{
public:
    // Creates a system account without a home or a login shell; Criado() tells whether it
    // could (only the superuser can).
    TUsuarioDescartavel();
    ~TUsuarioDescartavel();
    TUsuarioDescartavel(const TUsuarioDescartavel &) = delete;
    TUsuarioDescartavel &operator=(const TUsuarioDescartavel &) = delete;

    bool Criado() const { return FUid != static_cast<uid_t>(-1); }
    QString Nome() const { return FNome; }
    uid_t Uid() const { return FUid; }
    gid_t Gid() const { return FGid; }

    // Gives Caminho, and everything below it, to this user (links themselves, not their
    // targets).
    bool Entregar(const QString &Caminho) const;

private:
    QString FNome;
    uid_t FUid = static_cast<uid_t>(-1);
    gid_t FGid = static_cast<gid_t>(-1);
};
