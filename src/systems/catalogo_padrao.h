#pragma once
// The built-in catalogue: the hub's own rows and the software house's product line, used
// when no catalogue file can be read. Database passwords are not part of it: they come
// from the settings file when the tables are copied.

#include "common/tabelas_catalogo.h"

// The constant tables, with empty database passwords.
const TTabelasCatalogo &CatalogoPadrao();

// Replaces Destino with the built-in tables; each database row takes the settings'
// default database password ([BancoDados] SenhaPadrao, empty when not set).
void CopiarCatalogoPadrao(TTabelasCatalogo &Destino);

// The built-in row of the hub itself (code 11).
const TDadosSistema &DadosSistemaPadraoKVTrivenor();

// The window class the built-in catalogue gives the hub's main window: the hub's own windows
// carry it, so an installer looking for a running hub finds it.
QString ClasseJanelaKVTrivenor();
