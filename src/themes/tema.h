#pragma once
// A theme of commemorative dates, as far as users need it: its id and name. The themes
// subsystem installs its list through DefinirProvedorTemas; without one, a theme is known
// by its id alone (id 0 is no theme), so users keep the ids their file holds.

#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <functional>
#include <memory>

class ITema : public virtual IObjetoListavel
{
public:
    virtual int32_t Id() const = 0;
    virtual QString Nome() const = 0;
};
using ITemaPtr = std::shared_ptr<ITema>;

class IProvedorTemas
{
public:
    virtual ~IProvedorTemas() = default;
    // Reads the themes file again.
    virtual void Carregar() = 0;
    // The theme with this id, or nothing.
    virtual ITemaPtr Tema(int32_t Id) const = 0;
};

IProvedorTemas &ProvedorTemas();
// Nothing restores the default (no themes).
void DefinirProvedorTemas(std::shared_ptr<IProvedorTemas> Provedor);
