#pragma once
// The search of the office's registration in the installed systems' databases, run in
// the progress window at start-up while the office is still unknown.

class TCliente;

void ProcurarClienteComProgresso(TCliente &Cliente);
