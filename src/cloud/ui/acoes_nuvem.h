#pragma once
// The cloud subsystem's action and the hub's question for a launch without a password.

#include <functional>

class QWidget;
class TRegistroAcoes;

// "actPrincipalNuvem" (category "Clientes", captioned with its own name): opens the cloud window; after it closes the
// customer record is read again from its file, its installed systems rebuilt, and
// AposFechar (the main window's list of systems) runs. Also installs the masked question
// that launches ask when no password is stored.
void RegistrarAcoesNuvem(TRegistroAcoes &Registro, std::function<void(QWidget *Dono)> AposFechar);
