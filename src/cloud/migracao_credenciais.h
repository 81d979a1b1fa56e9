#pragma once
// Earlier versions kept the encrypted credentials and their key in the shared data folder,
// where a copy of the folder opened every stored password. They move once into the
// person's own store and are then removed.

#include "cloud/credenciais.h"

// Moves the credentials of "credenciais_nuvem.dat" (opened with "credenciais_nuvem.chave")
// in PastaAntiga (DiretorioDadosAplicacao when empty) into Destino, then removes both
// files. A target Destino already holds keeps its own credential. Files of another user
// are left for that user's hub. Nothing is removed unless every credential was written;
// a failure raises ECredenciais with the old files in place. Returns how many moved.
int MigrarCredenciaisAntigas(IArmazemCredenciais &Destino, const QString &PastaAntiga = QString());
