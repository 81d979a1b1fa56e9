#pragma once
// Where a catalogue row's program may be looked for. The catalogue is published: its
// program folder and file are joined to the software house's program folders, so only
// plain names keep the program below them ("../../x" would run a program from anywhere).

#include "common/dados_catalogo.h"

// Whether the row's executable is a plain name and so is its folder, or, without a folder,
// the executable's name without its extension (the folder then used). A row without an
// executable has no program and is accepted (there is nothing to look for). A refused row
// is logged once per call.
bool LocalProgramaAceito(const TDadosSistema &Dados);
