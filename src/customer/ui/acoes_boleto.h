#pragma once
// The bill printing action: "actPrincipalImprimirBoleto" (category "Clientes", permission
// ImprimeBoleto of the current user), which opens the bill printing window modally.
//
// The window shows the portal in a browser engine that only the hub links; it names the
// window at start (InstalarJanelaBoleto, frm_impressao_boleto.h), so the programs that
// never show it (the tests of the other windows) carry no engine. Unnamed, the action
// opens nothing.

#include <QWidget>
#include <functional>

class TRegistroAcoes;

using TAbrirJanelaBoleto = std::function<void(QWidget *Dono)>;

void DefinirJanelaBoleto(TAbrirJanelaBoleto Abrir);

void RegistrarAcoesBoleto(TRegistroAcoes &Registro);
