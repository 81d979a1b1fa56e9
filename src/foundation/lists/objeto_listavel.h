#pragma once
// What every domain object that lives in a list offers: a key and a merge.

#include <QString>
#include <memory>

class IObjetoListavel;
using IObjetoListavelPtr = std::shared_ptr<IObjetoListavel>;

// Domain interfaces derive from it virtually ("class ISistema : public virtual
// IObjetoListavel"), so one object can take part in several typed lists.
class IObjetoListavel
{
public:
    virtual ~IObjetoListavel() = default;
    // Two objects with equal keys (letter case ignored) stand for the same thing.
    virtual QString Chave() const = 0;
    // Copies Outro's current data into this object when Outro is of the implementing
    // kind; an object of another kind is ignored.
    virtual void Atualizar(const IObjetoListavelPtr &Outro) = 0;
};
