#pragma once
// The bill printing action: "actPrincipalImprimirBoleto" (category "Clientes", permission
// ImprimeBoleto of the current user), which opens the bill printing window modally.

class TRegistroAcoes;

void RegistrarAcoesBoleto(TRegistroAcoes &Registro);
