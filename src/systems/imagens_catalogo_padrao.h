#pragma once
// The pictures of the built-in catalogue's systems, embedded in the program so a fresh
// install (no catalogue file yet) shows its systems' panels and tree icons.

#include "systems/lista_imagens.h"

// Stores the embedded pictures into Imagens at the built-in systems' image indexes.
// Raises when the embedded copy cannot be read (a broken build).
void CarregarImagensCatalogoPadrao(const TListasImagensSistemas &Imagens);
