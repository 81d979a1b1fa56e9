#pragma once
// The customer subsystem's actions: the login window's commands and its popup menu.

class TRegistroAcoes;

// "actLoginConfirmar", "actLoginCancelar", "actLoginExibir", "actLoginOcultar" (category
// "Login"; the login window connects what they do while it is open) and the menu
// "ppmLogin": confirm, cancel, show, hide and information.
void RegistrarAcoesCliente(TRegistroAcoes &Registro);
