#pragma once
// Start-up's step after the main window: the working update list and the file update
// thread, with the procedures that refresh the main window and the network addresses.

class TAplicacao;
class TfrmPrincipal;
class TdmRede;

// Registers the list and the thread as services of the application (the thread last, so
// it is stopped and joined first at exit, before the main window goes) and starts it.
// Without a configured site ([Atualizacoes] Site) nothing is started.
void IniciarAtualizacaoArquivos(TAplicacao &Aplicacao, TfrmPrincipal *Principal, TdmRede *Rede);
