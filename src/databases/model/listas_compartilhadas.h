#pragma once
// The lists of servers and databases shared by a run. Every server entry and database
// object that discovery creates goes through them, so databases on one host and port
// share one server object and a rediscovered database is the object found before.
// Start-up registers them in the running application before the catalogue loads (a new
// catalogue gets new ones); they live until the application ends.
// User-interface thread only.

#include "databases/bancos_dados.h"

struct TListasCompartilhadas
{
    TServidoresFirebirdPtr Servidores = std::make_shared<TServidoresFirebird>();
    TBancosDadosPtr Bancos = std::make_shared<TBancosDados>();
};

// The running application's lists; EServicoAusente before start-up created them.
TServidoresFirebirdPtr ServidoresFirebirdCompartilhados();
TBancosDadosPtr BancosDadosCompartilhados();
// Registers both lists empty in the running application (a new catalogue; tests).
void RecriarListasCompartilhadas();
