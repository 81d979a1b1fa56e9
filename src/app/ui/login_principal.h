#pragma once
// The login the main window runs on its first activation.

#include <functional>

class TRegistroAcoes;
class TdmCliente;
class TfrmPrincipal;

// Creates the login window over the main window, hands its information hint to the main
// window and shows it modally. A login that does not end with OK answers false (the main
// window then closes and the program ends); on OK the user dataset gets the logged-in
// user's name and the answer is true (the main window then rebuilds its systems).
std::function<bool(TfrmPrincipal *)> LoginPrimeiraAtivacao(TRegistroAcoes *Acoes, TdmCliente *Cliente);
