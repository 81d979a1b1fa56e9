#pragma once
// The application title ("KVTrivenor"): the main window's caption and the caption of a box
// given none. Kept here, not as the toolkit's display name: the toolkit appends that name
// to every window title it hands to the window manager, and the hub's titles already
// begin with it ("KVTrivenor - Backup ... — KVTrivenor").

#include <QString>

void DefinirTituloAplicacao(const QString &Titulo);
// Empty until the start-up sets it.
QString TituloAplicacao();
