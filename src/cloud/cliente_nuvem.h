#pragma once
// What the cloud window needs of the customer record, which lives in a folder above this
// one: the customer subsystem installs the answer at start-up.

#include "systems/listas_sistemas.h"

#include <cstdint>
#include <memory>

class IClienteNuvem
{
public:
    virtual ~IClienteNuvem() = default;
    virtual void CarregarSistemas(bool Instalados, bool Contratados) = 0;
    // The office's registration from the software house's web service; false when it
    // could not be loaded (the code then stays what it was).
    virtual bool CarregarInformacoesCliente(int32_t CodigoCliente) = 0;
    // Rebuilds the installed systems and saves the customer file.
    virtual void Atualizar() = 0;
    // Reads the customer file again (after the window closes).
    virtual void Recarregar() = 0;
    virtual int32_t Codigo() const = 0;
    virtual TSistemasPtr SistemasContratados() const = 0;
};
using IClienteNuvemPtr = std::shared_ptr<IClienteNuvem>;

// The installed answer, or nothing.
IClienteNuvemPtr ClienteNuvem();
void DefinirClienteNuvem(IClienteNuvemPtr Cliente);
