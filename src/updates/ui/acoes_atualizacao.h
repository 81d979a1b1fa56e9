#pragma once
// The update actions of the main window: "Atualização de Sistemas" and "Atualizar e
// Encerrar".

#include <QString>

class TRegistroAcoes;

void RegistrarAcoesAtualizacao(TRegistroAcoes &Registro);

// Starts the hub's own downloaded installer, when there is one and its file exists; the
// hub does not wait for it. Called after the instance lock was released. On Linux the
// installer is the package's install script, told the folder of the program to replace
// (PastaPrograma; empty: the hub's own folder).
void IniciarAtualizacaoPropria(const QString &PastaPrograma = {});
