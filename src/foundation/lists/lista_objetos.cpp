/*
 * Keeps a keyed list as two parallel vectors, one of keys and one of objects, searched linearly
 * with case-insensitive comparison. Every add and erase changes both vectors at the same index to
 * keep them aligned.
 */
#include "foundation/lists/lista_objetos.h"

#include "foundation/errors.h"

int TListaObjetos::IndiceChave(const QString &Chave) const
{
    for (size_t i = 0; i < FChaves.size(); ++i)
        if (FChaves[i].compare(Chave, Qt::CaseInsensitive) == 0)
            return static_cast<int>(i);
    return -1;
}

int TListaObjetos::Indice(const IObjetoListavelPtr &Objeto) const
{
    // A null object matches nothing and gives -1.
    return Objeto ? IndiceChave(Objeto->Chave()) : -1;
}

bool TListaObjetos::Possui(const IObjetoListavelPtr &Objeto) const { return Indice(Objeto) >= 0; }

IObjetoListavelPtr TListaObjetos::Adicionar(const IObjetoListavelPtr &Objeto, bool Atualizar)
{
    if (!Objeto)
        return nullptr;
    const int i = Indice(Objeto);
    if (i < 0) {
        FChaves.push_back(Objeto->Chave());
        FObjetos.push_back(Objeto);
        return Objeto;
    }
    const IObjetoListavelPtr &armazenado = FObjetos[static_cast<size_t>(i)];
    // The merge is skipped when the very same pointer is added again, so an object is never merged
    // into itself.
    if (Atualizar && armazenado != Objeto)
        armazenado->Atualizar(Objeto);
    return armazenado;
}

void TListaObjetos::Apagar(const IObjetoListavelPtr &Objeto)
{
    const int i = Indice(Objeto);
    if (i < 0)
        return;
    // Both vectors are erased at the same index; erasing only one would shift every later key
    // against the wrong object.
    FChaves.erase(FChaves.begin() + i);
    FObjetos.erase(FObjetos.begin() + i);
}

IObjetoListavelPtr TListaObjetos::ObjetoPorIndice(int Indice) const
{
    if (Indice < 0 || Indice >= Quantidade())
        throw EArgumentOutOfRangeException(QStringLiteral("Argument out of range"));
    return FObjetos[static_cast<size_t>(Indice)];
}

void TListaObjetos::Limpar()
{
    FChaves.clear();
    FObjetos.clear();
}
