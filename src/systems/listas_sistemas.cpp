/*
 * Lookups over the typed system lists, each handing a predicate to the inherited Primeiro and
 * returning whatever it gives back for that match.
 */
#include "systems/listas_sistemas.h"

// A local and a cloud system may carry the same code, so the general list must match the platform
// as well; the typed lists below match the code alone.
ISistemaPtr TSistemas::PorCodigo(int32_t Codigo, TPlataforma Plataforma) const
{
    return Primeiro([&](const ISistemaPtr &s) { return s->Codigo() == Codigo && s->Plataforma() == Plataforma; });
}

ISistemaLocalPtr TSistemasLocais::PorCodigo(int32_t Codigo) const
{
    return Primeiro([&](const ISistemaLocalPtr &s) { return s->Codigo() == Codigo; });
}

ISistemaNuvemPtr TSistemasNuvem::PorCodigo(int32_t Codigo) const
{
    return Primeiro([&](const ISistemaNuvemPtr &s) { return s->Codigo() == Codigo; });
}

// Plain QString equality: letter case and spacing must match exactly.
ISistemaNuvemPtr TSistemasNuvem::PorRotulo(const QString &Rotulo) const
{
    return Primeiro([&](const ISistemaNuvemPtr &s) { return s->Rotulo() == Rotulo; });
}

ISistemaBancoDadosPtr TSistemasBancosDados::PorCodigo(int32_t Codigo) const
{
    return Primeiro([&](const ISistemaBancoDadosPtr &s) { return s->Codigo() == Codigo; });
}
