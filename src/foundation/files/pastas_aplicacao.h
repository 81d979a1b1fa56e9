#pragma once
// The application folders, built once at start-up and kept for the whole run.

#include "foundation/files/arquivo.h"

// Builds the folders in their fixed order and creates DiretorioDadosAplicacao and
// DiretorioTemporario with their missing parents. Running it again rebuilds them
// (the well-known folders may have been re-rooted in between).
void ConfigurarPastasAplicacao();

IDiretorioPtr DiretorioProgramas();
IDiretorioPtr DiretorioProgramas32();
IDiretorioPtr DiretorioFabricante();
IDiretorioPtr DiretorioFabricante32();
IDiretorioPtr DiretorioFDB();
IDiretorioPtr DiretorioFDB32();
IDiretorioPtr DiretorioDadosComuns();
IDiretorioPtr DiretorioDadosFabricante();
IDiretorioPtr DiretorioDadosAplicacao();
IDiretorioPtr DiretorioDadosKVDPessoal();
IDiretorioPtr DiretorioTemporario();

// The user's temporary folder (outside the hub's own folders).
QString PastaTemporariaUsuario();
