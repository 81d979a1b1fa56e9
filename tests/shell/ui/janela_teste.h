#pragma once
// Helpers of the window tests: the shared look, showing and activating a window, and a
// picture of it for review under build/screenshots.

#include <QString>
#include <QWidget>

namespace janela_teste {

// Style, palette, Tahoma and the embedded artwork, as the hub has them.
void PrepararAparencia();
// Shows the window and waits until it is the active one.
bool Exibir(QWidget *janela);
// Writes the window's picture to KV_SCREENSHOTS_DIR/<nome>.png; the path written.
QString Capturar(QWidget *janela, const QString &nome);

} // namespace janela_teste
