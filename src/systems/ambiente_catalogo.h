#pragma once
// What a catalogue gives the systems it builds: its tables (the rows of the catalogue
// file, in file order) and its picture lists. Each catalogue object has its own, filled
// again in place at every reload, so a system built by one catalogue never reads the rows
// of another (the command-line tool and the tests make catalogues of their own).
// User-interface thread only.

#include "common/tabelas_catalogo.h"
#include "systems/lista_imagens.h"

#include <memory>

struct TAmbienteCatalogo
{
    TTabelasCatalogo Tabelas;
    TListasImagensSistemas Imagens;
};
using TAmbienteCatalogoPtr = std::shared_ptr<TAmbienteCatalogo>;
using TAmbienteCatalogoConstPtr = std::shared_ptr<const TAmbienteCatalogo>;

// No rows and no pictures: what a system built outside any catalogue sees.
TAmbienteCatalogoConstPtr AmbienteCatalogoVazio();
// The ambiente itself, or the empty one for nothing.
inline TAmbienteCatalogoConstPtr OuVazio(TAmbienteCatalogoConstPtr Ambiente)
{
    return Ambiente ? std::move(Ambiente) : AmbienteCatalogoVazio();
}
