#pragma once
// The process-wide lists of servers and databases. Every server entry and database object
// that discovery creates goes through them, so databases on one host and port share one
// server object and a rediscovered database is the object found before. Created on first
// use (the catalogue's start creates them); they live until the program ends.
// User-interface thread only.

#include "databases/bancos_dados.h"

TServidoresFirebirdPtr ServidoresFirebirdCompartilhados();
TBancosDadosPtr BancosDadosCompartilhados();
// Starts both lists empty again (a new catalogue; tests).
void RecriarListasCompartilhadas();
