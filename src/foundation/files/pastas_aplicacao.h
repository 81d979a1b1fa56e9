#pragma once
// The application folders, built once at start-up and kept by the application object for
// the whole run.

#include "foundation/files/arquivo.h"

// The system group of the office's users: the installed data folder is its, and only its
// members may use it.
extern const QString kGrupoUsuariosHub;

// Builds the folders in their fixed order, creates DiretorioDadosAplicacao and
// DiretorioTemporario with their missing parents and registers them in the running
// application. Raises EOSError when they cannot be made; when this user may not create,
// write or enter them, the message says what to ask the administrator (to be let into
// kGrupoUsuariosHub) instead of naming a system error. Running it again rebuilds them (the well-known folders may have been
// re-rooted in between). Before it runs, each accessor names the folder from the
// well-known folders as they are at the call.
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
