#pragma once
// The databases of a database-backed system and its additional points, as the systems
// hold them. Only what the systems catalogue needs is declared here; the database
// subsystem gives the objects their servers, paths, connections and services.

#include "foundation/lists/lista_tipada.h"
#include "foundation/lists/objeto_listavel.h"

#include <memory>

class IBancoDados : public virtual IObjetoListavel
{
public:
    // Reads again where the database lives (registry entry, initialization file); a plain
    // database has nothing to re-read.
    virtual void Carregar() = 0;
};
using IBancoDadosPtr = std::shared_ptr<IBancoDados>;

// A database of another installation of the same system for a branch of the customer.
class IBancoDadosPontoAdicional : public virtual IBancoDados
{
};
using IBancoDadosPontoAdicionalPtr = std::shared_ptr<IBancoDadosPontoAdicional>;

class TBancosDados : public TListaTipada<IBancoDados>
{
};
using TBancosDadosPtr = std::shared_ptr<TBancosDados>;

class TBancosDadosPontosAdicionais : public TListaTipada<IBancoDadosPontoAdicional>
{
};
using TBancosDadosPontosAdicionaisPtr = std::shared_ptr<TBancosDadosPontosAdicionais>;
