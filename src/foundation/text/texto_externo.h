#pragma once
// Text that came from outside (a server's reply, a published file or list) made safe to
// print on a terminal or show in a window: a BEL, a lone CR that rewrites the line, an ESC
// that starts a terminal sequence... each control character becomes U+FFFD. Tabs stay.

#include <QString>

// Lines kept: CR LF and a lone CR become LF (our own texts break lines with CR too).
QString TextoExternoSeguro(const QString &Texto);
// For a text that must stay on one line (a label, a progress line): line breaks become
// spaces.
QString LinhaExternaSegura(const QString &Texto);
