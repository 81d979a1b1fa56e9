#pragma once
// The toolkit's own windows (file and print dialogs, standard buttons, context menus) speak
// the office's language: the toolkit's Brazilian Portuguese translations, as the system
// ships them, are loaded once at start.

// Installs the translations on the application object; false when the system has none
// (the toolkit's texts then stay in English, and the log says so).
bool TraduzirJanelasToolkit();
