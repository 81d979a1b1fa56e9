/*
 * Gives access to the server and database lists kept as a service of the running application, and
 * registers a fresh pair of empty lists.
 */
#include "databases/model/listas_compartilhadas.h"

#include "foundation/servicos/servicos.h"

TServidoresFirebirdPtr ServidoresFirebirdCompartilhados() { return ServicoExigido<TListasCompartilhadas>()->Servidores; }

TBancosDadosPtr BancosDadosCompartilhados() { return ServicoExigido<TListasCompartilhadas>()->Bancos; }

// InstalarDescobertaBancosDados calls this first, before the location-reader lists are recreated.
void RecriarListasCompartilhadas() { RegistrarServico(std::make_shared<TListasCompartilhadas>()); }
