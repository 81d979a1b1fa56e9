#pragma once
// A theme of commemorative dates: its id, name and dates. Users hold their theme through
// ITema; the run's list of themes (TTemas) answers them through IProvedorTemas, installed
// in the application's services. Without one (a tool that loads no themes), a theme is
// known by its id alone (id 0 is no theme), so users keep the ids their file holds.

#include "themes/data_comemorativa.h"

#include <QString>
#include <functional>
#include <memory>

class ITema : public virtual IObjetoListavel
{
public:
    virtual int32_t Id() const = 0;
    virtual QString Nome() const = 0;
    // Its dates (nothing for a theme known by id alone).
    virtual std::shared_ptr<TDatasComemorativas> DatasComemorativas() const = 0;
    // The first of its dates, in list order, whose viewing days hold DataTrabalho.
    virtual IEventoTemaPtr Hoje(const QDate &DataTrabalho) const = 0;
};
using ITemaPtr = std::shared_ptr<ITema>;

class TTema : public ITema
{
public:
    TTema(int32_t Id, const QString &Nome);
    QString Chave() const override { return QString::number(FId); }
    // Takes the other's name and dates (its own are emptied first).
    void Atualizar(const IObjetoListavelPtr &Outro) override;
    int32_t Id() const override { return FId; }
    QString Nome() const override { return FNome; }
    std::shared_ptr<TDatasComemorativas> DatasComemorativas() const override { return FDatasComemorativas; }
    IEventoTemaPtr Hoje(const QDate &DataTrabalho) const override;

private:
    int32_t FId;
    QString FNome;
    std::shared_ptr<TDatasComemorativas> FDatasComemorativas;
};

class IProvedorTemas
{
public:
    virtual ~IProvedorTemas() = default;
    // Reads the themes file again; a failure is raised.
    virtual void Carregar() = 0;
    // Carregar for callers that must go on whatever the file holds (every user created,
    // the main window's refresh): a failure is logged once and the themes in memory stay.
    virtual bool Recarregar() = 0;
    // The theme with this id, or nothing.
    virtual ITemaPtr Tema(int32_t Id) const = 0;
};

IProvedorTemas &ProvedorTemas();
// Nothing restores the default (no themes).
void DefinirProvedorTemas(std::shared_ptr<IProvedorTemas> Provedor);
