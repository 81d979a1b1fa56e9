#pragma once
// Names that come from published documents (a catalogue's program folder, an update
// list's file) are joined to one of the hub's folders: only a plain name stays inside it.

#include <QString>

// One path component: not empty, no separator of either kind, no drive or stream colon, no
// control character, and not made of dots and blanks alone ("." and ".." name a folder
// above, and Windows drops trailing dots and blanks, so "..." and ". ." would too).
bool NomeSimples(const QString &Nome);
