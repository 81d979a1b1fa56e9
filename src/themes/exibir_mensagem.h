#pragma once
// The hub's message box: the icon and buttons given by Flags, the caption Titulo or else
// the application title. Shown through the message-box seam, so tests answer it.

#include "foundation/ui_hooks.h"

#include <QString>

// Flags in the platform's message box notation.
enum : unsigned {
    MB_OK = 0x00,
    MB_OKCANCEL = 0x01,
    MB_YESNO = 0x04,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
};
// The buttons' answers are those of ui_hooks (IDOK 1, IDCANCEL 2, IDYES 6, IDNO 7).
int ExibirMensagem(const QString &Texto, unsigned Flags, const QString &Titulo = QString());
