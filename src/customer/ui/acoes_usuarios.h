#pragma once
// The administrators' actions of the customer subsystem: the user administration window.

#include <functional>

class QWidget;
class TRegistroAcoes;

// What the main window refreshes after the administration: its list of systems and its
// message and theme area (the owner window is given; the hub's wiring knows its kind).
struct TAtualizacaoPrincipal
{
    std::function<void(QWidget *Dono)> CarregarSistemas;
    std::function<void(QWidget *Dono)> CarregarMensagemTema;
};

// "actPrincipalCadastroUsuarios" (category "Configuracoes", administrators only): opens
// the user administration window modally and rebuilds the list of systems after it closes.
void RegistrarAcoesUsuarios(TRegistroAcoes &Registro, TAtualizacaoPrincipal Atualizacao);
