#pragma once
// Putting a safety copy back over a database whose restore did not finish, and keeping such
// a database off line until then (see restauracoes_incompletas.h).

#include "backup/contexto_restauracao.h"

// Puts the safety copy Copia (a path on the database's server) back over the database,
// which is brought on line for it; says how it went. A failure shuts the database down
// again.
bool RecolocarCopiaSeguranca(TContextoRestauracao &C, const IBancoDadosPtr &Banco, const QString &Copia);
// Offers, for each database of the group that an earlier restore left unfinished with a
// safety copy, to put the copy back. Returns how many were put back.
int OferecerRecolocacoes(TContextoRestauracao &C);
// Takes the database off line after a restore that did not finish (failures only logged).
void ManterForaDeUso(TContextoRestauracao &C, IBancoDados &Banco);
