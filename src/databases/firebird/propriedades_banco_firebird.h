#pragma once
// Taking a database off line and back through the service manager.

#include "databases/firebird/servico_firebird.h"

// Forced full shutdown with no wait: every attachment ends at once. Returns when the server is done.
void EncerrarBancoFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco);
// Back to normal (on line).
void IniciarBancoFirebird(TServicoFirebird &Servico, const QString &CaminhoBanco);
