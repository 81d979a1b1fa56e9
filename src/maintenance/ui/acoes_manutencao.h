#pragma once
// The maintenance subsystem's action: "actPrincipalManutencaoBaseDados", asked with the
// support question, opens the database maintenance window.

class TRegistroAcoes;

void RegistrarAcoesManutencao(TRegistroAcoes &Registro);
