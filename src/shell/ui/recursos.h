#pragma once
// The hub's embedded artwork and its default font.

#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

// Registers the embedded pictures (the window library is static, so the hub and the tests
// call this once before any window is built). Safe to call more than once.
void InicializarRecursos();

// An embedded picture by its resource name ("main/fechar_on.png"); an empty picture when
// it does not exist.
QPixmap ImagemRecurso(const QString &nome);

// "Icone_Aplicacao": the application icon in every size we ship; empty when missing.
QIcon IconeAplicacao();

// Loads the metric-compatible Tahoma (Debian's fonts-wine) and makes it the application's
// default font. The shipped bold file has regular outlines, so only the regular face is
// registered and bold is synthesised from it. False when the file is missing (the default
// font then stays).
bool CarregarFonteTahoma();

// Tahoma at a height in pixels, as the windows are designed.
QFont FonteTahoma(int alturaPixels, bool negrito = false);
