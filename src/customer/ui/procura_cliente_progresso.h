#pragma once
// The search of the office's registration in the installed systems' databases, run at
// start-up while the office is still unknown: on a thread of its own, followed by the
// progress window (the steps are posted to it).

class TCliente;
class TfrmProgresso;

void ProcurarClienteComProgresso(TCliente &Cliente);

// The window of the search: the kit's frameless look, placed below the splash instead of over
// it.
void PrepararJanelaProcura(TfrmProgresso &Janela);
// One step of the search: the gauge moves and is painted now.
void AvancarProcura(TfrmProgresso &Janela, int Posicao);
