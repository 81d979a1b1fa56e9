#pragma once
// The update actions of the main window: "Atualização de Sistemas" and "Atualizar e
// Encerrar".

class TRegistroAcoes;

void RegistrarAcoesAtualizacao(TRegistroAcoes &Registro);

// Starts the hub's own downloaded installer, when there is one and its file exists; the
// hub does not wait for it. Called after the instance lock was released.
void IniciarAtualizacaoPropria();
