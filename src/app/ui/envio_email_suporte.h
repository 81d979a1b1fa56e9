#pragma once
// The glue between the support e-mail window and the subsystems above support: who sends
// (the customer record and the logged-in user) and the backup engine's "send to support".

#include "support/ui/frm_email.h"

// The customer's code and company name and the logged-in user's name, as they are now.
TIdentificacaoEMail IdentificacaoEMailAtual();

// Makes the backup engine send its archive through the e-mail window (one fixed attachment).
void InstalarEnvioEmailBackup();
