#pragma once
// The base of every domain list: members in order of addition, one per key (letter case
// ignored), a re-added object merged into the member already held.

#include "foundation/lists/objeto_listavel.h"

#include <QString>
#include <vector>

class TListaObjetos
{
public:
    TListaObjetos() = default;
    virtual ~TListaObjetos() = default;

    // Position of the first member whose key equals Objeto's key (letter case ignored),
    // or -1. A linear scan: lists are small and keep no index.
    virtual int Indice(const IObjetoListavelPtr &Objeto) const;
    virtual bool Possui(const IObjetoListavelPtr &Objeto) const;
    // Appends Objeto when its key is new; otherwise merges it into the stored member
    // (Atualizar true) or leaves that member unchanged (Atualizar false). Returns the
    // member the list holds for the key: callers go on with it, never with Objeto.
    virtual IObjetoListavelPtr Adicionar(const IObjetoListavelPtr &Objeto, bool Atualizar);
    // Removes the member with Objeto's key, if any.
    virtual void Apagar(const IObjetoListavelPtr &Objeto);
    int Quantidade() const { return static_cast<int>(FObjetos.size()); }
    // The member at a 0-based position; EArgumentOutOfRangeException outside the list.
    // Typed lists hide this with a typed form, so the overridable step is ObjetoPorIndice.
    IObjetoListavelPtr PorIndice(int Indice) const { return ObjetoPorIndice(Indice); }
    void Limpar();

protected:
    virtual IObjetoListavelPtr ObjetoPorIndice(int Indice) const;
    // Position of a key text, or -1.
    int IndiceChave(const QString &Chave) const;

    // Parallel: FChaves[i] is the key member i had when it was added (never recomputed).
    std::vector<QString> FChaves;
    std::vector<IObjetoListavelPtr> FObjetos;
};
