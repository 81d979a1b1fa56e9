/*
 * Tests the keyed object list through TItens, a TListaTipada of IItem. A key is compared without
 * case, and adding an existing key returns the stored member: with Atualizar true it first
 * refreshes that member from the new object, and with it false the new object is dropped. Removal
 * goes by key, and re-adding appends at the end. An index outside the list raises
 * EArgumentOutOfRangeException, and typed lookups give null for members of another kind.
 */
#include "foundation/errors.h"
#include "foundation/lists/lista_tipada.h"

#include <QStringList>
#include "impressao_teste.h"

#include <gtest/gtest.h>

namespace {

class IItem : public virtual IObjetoListavel
{
public:
    virtual QString Dado() const = 0;
};
using IItemPtr = std::shared_ptr<IItem>;

class TItem : public IItem
{
public:
    TItem(QString chave, QString dado) : FChave(std::move(chave)), FDado(std::move(dado)) {}
    QString Chave() const override { return FChave; }
    QString Dado() const override { return FDado; }
    // Copies only the data, and only when the other object is an IItem, so the key the list stored
    // stays unchanged.
    void Atualizar(const IObjetoListavelPtr &Outro) override
    {
        if (auto item = std::dynamic_pointer_cast<IItem>(Outro))
            FDado = item->Dado();
    }
    QString FChave, FDado;
};

// Same keys, another kind: lists refuse to merge it and typed lookups do not return it.
class TOutro : public IObjetoListavel
{
public:
    explicit TOutro(QString chave) : FChave(std::move(chave)) {}
    QString Chave() const override { return FChave; }
    void Atualizar(const IObjetoListavelPtr &) override {}
    QString FChave;
};

class TItens : public TListaTipada<IItem>
{
public:
    IItemPtr Adicionar(const QString &chave, const QString &dado, bool Atualizar = true)
    {
        return TListaTipada::Adicionar(std::make_shared<TItem>(chave, dado), Atualizar);
    }
    IItemPtr PorDado(const QString &dado) const
    {
        // Primeiro gives the first member the predicate accepts, or null when none does, as the
        // PorDado("nada") check shows.
        return Primeiro([&](const IItemPtr &i) { return i->Dado() == dado; });
    }
};

// Keys in list order, so a whole list can be compared with one QStringList.
QStringList Chaves(const TItens &lista)
{
    QStringList r;
    for (const auto &item : lista)
        r << item->Chave();
    return r;
}

} // namespace

TEST(ListaObjetos, KeysDifferingOnlyInCaseAreOneMember)
{
    TItens lista;
    const auto a = lista.Adicionar("A", "1");
    EXPECT_EQ(lista.Adicionar("a", "2", false), a);
    EXPECT_EQ(lista.Quantidade(), 1);
    EXPECT_EQ(a->Dado(), "1");
    // Possui and Indice take a probe object and match by its key, so a fresh TItem "a" finds the
    // member stored as "A" at index 0.
    EXPECT_FALSE(lista.Possui(std::make_shared<TItem>("b", "")));
    EXPECT_EQ(lista.Indice(std::make_shared<TItem>("a", "")), 0);
    // Non-ASCII letters too: "Ação" and "AÇÃO" are one key.
    const auto acao = lista.Adicionar(QStringLiteral("Ação"), "x");
    EXPECT_EQ(lista.Adicionar(QStringLiteral("AÇÃO"), "y", false), acao);
}

TEST(ListaObjetos, AtualizarFalseKeepsStoredMemberAndDropsNewObject)
{
    TItens lista;
    const auto guardado = lista.Adicionar("k", "velho");
    auto novo = std::make_shared<TItem>("K", "novo");
    // Calls the base Adicionar with a ready object. A use_count of 1 proves only this local still
    // holds novo after the list returned the stored member.
    EXPECT_EQ(lista.TListaTipada::Adicionar(novo, false), guardado);
    EXPECT_EQ(guardado->Dado(), "velho");
    EXPECT_EQ(novo.use_count(), 1) << "the list must not keep the object it was given";
}

TEST(ListaObjetos, AtualizarTrueRefreshesTheMemberOthersHold)
{
    TItens lista;
    const IItemPtr referencia = lista.Adicionar("k", "velho");
    const auto devolvido = lista.Adicionar("k", "novo", true);
    EXPECT_EQ(devolvido, referencia);
    EXPECT_EQ(referencia->Dado(), "novo");
    EXPECT_EQ(lista.Quantidade(), 1);
}

TEST(ListaObjetos, KeyIsTakenOnceWhenAdded)
{
    TItens lista;
    auto item = std::make_shared<TItem>("antes", "");
    lista.TListaTipada::Adicionar(item, true);
    // The list keeps the key it read when the member was added, so after this change only a lookup
    // by "antes" finds it.
    item->FChave = "depois";
    EXPECT_EQ(lista.Indice(std::make_shared<TItem>("antes", "")), 0);
    EXPECT_EQ(lista.Indice(std::make_shared<TItem>("depois", "")), -1);
}

TEST(ListaObjetos, RemoveByKeyAndReAddGoesToTheEnd)
{
    TItens lista;
    lista.Adicionar("a", "");
    const auto b = lista.Adicionar("b", "");
    lista.Adicionar("c", "");
    lista.Apagar(std::make_shared<TItem>("B", "")); // another object, same key
    EXPECT_EQ(Chaves(lista), (QStringList{"a", "c"}));
    lista.Apagar(std::make_shared<TItem>("zz", "")); // not there: nothing happens
    // The same object removed earlier goes to the end: a, c, b, so index 2 returns it.
    lista.TListaTipada::Adicionar(b, true);
    EXPECT_EQ(Chaves(lista), (QStringList{"a", "c", "b"}));
    EXPECT_EQ(lista.PorIndice(2), b);
    lista.Limpar();
    EXPECT_EQ(lista.Quantidade(), 0);
}

TEST(ListaObjetos, PorIndiceOutsideRaisesArgumentOutOfRange)
{
    TItens lista;
    EXPECT_EQ(lista.Quantidade(), 0);
    // On an empty list both 0 (equal to the count) and -1 are outside.
    for (int indice : {0, -1}) {
        try {
            lista.PorIndice(indice);
            ADD_FAILURE() << "no failure for " << indice;
        } catch (const EArgumentOutOfRangeException &e) {
            EXPECT_EQ(e.Message(), "Argument out of range");
            EXPECT_EQ(e.ClassName(), "EArgumentOutOfRangeException");
        }
    }
    lista.Adicionar("a", "");
    EXPECT_NO_THROW(lista.PorIndice(0));
    EXPECT_THROW(lista.PorIndice(1), EArgumentOutOfRangeException);
}

TEST(ListaObjetos, TypedLookupsSkipMembersOfAnotherKind)
{
    TItens lista;
    // Through the untyped base a TOutro is stored. The typed PorIndice then gives null for it,
    // while the base gives the object itself.
    TListaObjetos &base = lista;
    auto outro = std::make_shared<TOutro>("x");
    EXPECT_EQ(base.Adicionar(outro, true), outro);
    EXPECT_EQ(lista.PorIndice(0), nullptr);
    EXPECT_EQ(base.PorIndice(0), outro);
    // Same key, other kind: not stored and the stored member is not changed.
    EXPECT_EQ(lista.Adicionar("X", "dado", true), nullptr);
    EXPECT_EQ(lista.Quantidade(), 1);
    const auto y = lista.Adicionar("y", "procurado");
    EXPECT_EQ(lista.PorDado("procurado"), y);
    EXPECT_EQ(lista.PorDado("nada"), nullptr);
}
