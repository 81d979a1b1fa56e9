#pragma once
// A web page opened in the desktop's browser. Where the computer has no browser to open it
// with, the user is told so in plain words, with the address to copy, instead of a line on
// the console that nobody sees.

#include <QString>

// True when a browser was started with the page. Otherwise the box "Não foi encontrado um
// navegador..." with the address (selectable) is shown and the failure logged.
bool AbrirPaginaNoNavegador(const QString &Endereco);
