#pragma once

#include "foundation/ui_hooks.h"

class QWidget;

// Installs the application's message box (TJanelaCaixaMensagem) behind the model code's seam. The
// box is owned by the window that is modal at the moment (the progress window while work
// runs), so it stays above it.
void InstalarCaixaMensagemAplicacao();

// The application's message box with an explicit owner; a blank title becomes the
// application title.
int MostrarCaixaMensagemQt(QWidget *dono, const QString &texto, const QString &titulo, ui_hooks::Icone icone,
                           ui_hooks::Botoes botoes);
