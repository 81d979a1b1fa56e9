#pragma once
// The support e-mail's action: "actPrincipalEnviarEMail" opens the e-mail window with no
// fixed attachment. Who sends (customer and user) comes from Identificacao, given by the
// application, which knows the customer subsystem.

#include "support/ui/frm_email.h"

#include <functional>

class TRegistroAcoes;

using TIdentificacaoEMailAtual = std::function<TIdentificacaoEMail()>;

void RegistrarAcoesEMail(TRegistroAcoes &Registro, TIdentificacaoEMailAtual Identificacao);
