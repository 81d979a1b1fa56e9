#pragma once
// The process-wide lists of systems. Built by merging (Adicionar with Atualizar true), so
// a rebuild refreshes the objects already held and never drops one.

#include "foundation/lists/lista_tipada.h"
#include "systems/sistema_banco_dados.h"
#include "systems/sistema_local.h"
#include "systems/sistema_nuvem.h"

// Every system, local and cloud, in build order.
class TSistemas : public TListaTipada<ISistema>
{
public:
    // The first member with this code and platform, or nothing.
    ISistemaPtr PorCodigo(int32_t Codigo, TPlataforma Plataforma) const;
};
using TSistemasPtr = std::shared_ptr<TSistemas>;

class TSistemasLocais : public TListaTipada<ISistemaLocal>
{
public:
    ISistemaLocalPtr PorCodigo(int32_t Codigo) const;
};
using TSistemasLocaisPtr = std::shared_ptr<TSistemasLocais>;

class TSistemasNuvem : public TListaTipada<ISistemaNuvem>
{
public:
    ISistemaNuvemPtr PorCodigo(int32_t Codigo) const;
    // The first member whose label equals the text exactly.
    ISistemaNuvemPtr PorRotulo(const QString &Rotulo) const;
};
using TSistemasNuvemPtr = std::shared_ptr<TSistemasNuvem>;

class TSistemasBancosDados : public TListaTipada<ISistemaBancoDados>
{
public:
    ISistemaBancoDadosPtr PorCodigo(int32_t Codigo) const;
};
using TSistemasBancosDadosPtr = std::shared_ptr<TSistemasBancosDados>;
