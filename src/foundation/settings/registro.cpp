/*
 * Forwards registry queries to a platform Registry opened at construction, with at most one key
 * open at a time in FChave.
 */
#include "foundation/settings/registro.h"

TRegistro::TRegistro(platform::RegistryRoot Raiz, platform::RegistryView Visao)
    : FRegistro(platform::OpenRegistry(Raiz, Visao))
{
}

bool TRegistro::ChaveExiste(const QString &Chave) const
{
    return FRegistro->KeyExists(Chave.toStdString());
}

bool TRegistro::AbrirChaveLeitura(const QString &Chave)
{
    // The assignment drops the key open before; a failed open leaves FChave null, so later reads
    // return false.
    FChave = FRegistro->OpenKeyReadOnly(Chave.toStdString());
    return FChave != nullptr;
}

bool TRegistro::LerTexto(const QString &Nome, QString &Valor) const
{
    std::string texto;
    if (!FChave || !FChave->ReadString(Nome.toStdString(), texto))
        return false;
    Valor = QString::fromStdString(texto);
    return true;
}

QString TRegistro::LerTexto(const QString &Nome) const
{
    QString valor;
    // The overload's result is ignored: valor stays empty when nothing was read.
    LerTexto(Nome, valor);
    return valor;
}
