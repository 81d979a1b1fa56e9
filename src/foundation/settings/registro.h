#pragma once
// The registry as the hub reads it: one key at a time, read-only, values as text. A thin
// face over the platform layer (on POSIX an emulation file per root, see
// platform/registry.h).

#include "platform/registry.h"

#include <QString>
#include <memory>

class TRegistro
{
public:
    TRegistro(platform::RegistryRoot Raiz, platform::RegistryView Visao);

    bool ChaveExiste(const QString &Chave) const;
    // Opens the key for reading (closing the one open before); false when it cannot.
    bool AbrirChaveLeitura(const QString &Chave);
    bool ChaveAberta() const { return FChave != nullptr; }
    void FecharChave() { FChave.reset(); }

    // The value of the open key; false with nothing read when no key is open or the value
    // is missing.
    bool LerTexto(const QString &Nome, QString &Valor) const;
    // Empty when no key is open or the value is missing.
    QString LerTexto(const QString &Nome) const;

private:
    std::unique_ptr<platform::Registry> FRegistro;
    std::unique_ptr<platform::RegistryKey> FChave;
};
