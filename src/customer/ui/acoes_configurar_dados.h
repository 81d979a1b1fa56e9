#pragma once
// The administrators' action that reads the office's registration again.

#include <functional>

class QWidget;
class TRegistroAcoes;

// "actPrincipalConfigurarDados" (category "Configuracoes", administrators only): opens the
// customer data window modally; after it closes the customer and user datasets are refreshed
// and AposFechar (the main window's list of systems) runs.
void RegistrarAcoesConfigurarDados(TRegistroAcoes &Registro, std::function<void(QWidget *Dono)> AposFechar);
