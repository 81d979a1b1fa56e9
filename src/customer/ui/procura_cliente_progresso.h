#pragma once
// The search of the office's registration in the installed systems' databases, run in
// the progress window at start-up while the office is still unknown.

class TCliente;
class TfrmProgresso;

void ProcurarClienteComProgresso(TCliente &Cliente);

// The window of the search: the kit's frameless look, placed below the splash instead of over
// it.
void PrepararJanelaProcura(TfrmProgresso &Janela);
// One step of the search: the gauge moves and is painted now, since the search blocks the
// event loop between steps.
void AvancarProcura(TfrmProgresso &Janela, int Posicao);
