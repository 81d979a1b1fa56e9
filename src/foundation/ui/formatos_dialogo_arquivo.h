#pragma once
// The toolkit's file dialog lists sizes and dates in its own forms ("1.50 MiB",
// "15 Dec 2026 04:54:10", taken from the system's locale). The hub's dialogs show them as
// the office reads them, "1,5 MB" and "15/12/2026 04:54", in columns as wide as their text.

class QFileDialog;

// For a dialog that is not the desktop's own (DontUseNativeDialog); call before it is shown.
void UsarFormatosBrasileiros(QFileDialog &Dialogo);
