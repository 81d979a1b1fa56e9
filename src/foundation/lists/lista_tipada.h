#pragma once
// The typed face of a domain list: TSistemas derives from TListaTipada<ISistema> and adds
// its own Adicionar overloads (built from plain data) and lookups (PorCodigo, PorNome...).

#include "foundation/lists/lista_objetos.h"

#include <type_traits>

template <class I>
class TListaTipada : public TListaObjetos
{
    static_assert(std::is_base_of_v<IObjetoListavel, I>, "members must be listable objects");

public:
    using Membro = std::shared_ptr<I>;

    int Indice(const Membro &Objeto) const { return TListaObjetos::Indice(Objeto); }
    bool Possui(const Membro &Objeto) const { return TListaObjetos::Possui(Objeto); }
    // Nothing when the stored member is not an I.
    Membro PorIndice(int Indice) const { return std::dynamic_pointer_cast<I>(ObjetoPorIndice(Indice)); }
    // Adds or merges (base Adicionar) and returns the stored member as an I.
    Membro Adicionar(const Membro &Objeto, bool Atualizar)
    {
        return std::dynamic_pointer_cast<I>(TListaObjetos::Adicionar(Objeto, Atualizar));
    }
    void Apagar(const Membro &Objeto) { TListaObjetos::Apagar(Objeto); }

    // Walks the members from position 0 and returns the first I that satisfies `teste`,
    // or nothing: the pattern of PorCodigo, PorNome and the other lookups.
    template <class Teste>
    Membro Primeiro(Teste teste) const
    {
        for (const auto &objeto : FObjetos)
            if (auto membro = std::dynamic_pointer_cast<I>(objeto); membro && teste(membro))
                return membro;
        return nullptr;
    }

    // Range-for over the members as I (members of another kind come out as nothing).
    class Iterador
    {
    public:
        explicit Iterador(std::vector<IObjetoListavelPtr>::const_iterator it) : FIt(it) {}
        Membro operator*() const { return std::dynamic_pointer_cast<I>(*FIt); }
        Iterador &operator++()
        {
            ++FIt;
            return *this;
        }
        bool operator!=(const Iterador &outro) const { return FIt != outro.FIt; }

    private:
        std::vector<IObjetoListavelPtr>::const_iterator FIt;
    };
    Iterador begin() const { return Iterador(FObjetos.cbegin()); }
    Iterador end() const { return Iterador(FObjetos.cend()); }
};
