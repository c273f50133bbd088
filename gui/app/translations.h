// The window's texts in the user's language: the program's catalogue and the toolkit's,
// chosen from the locale the desktop gives the program.
#pragma once

#include <wx/string.h>

// The program's catalogue: po/<language>.po, installed as <prefix>/share/locale/<language>/
// LC_MESSAGES/chattelbook.mo.
extern const char kCatalogName[];

// Looks up the language from the environment (LANGUAGE, LC_ALL, LC_MESSAGES, LANG) and loads
// the catalogues for it; with no catalogue for it, the texts stay in English. The locale's
// messages (for GTK's own dialogs) and paper (for the PDF report) are taken up as well;
// numbers and dates are not. Called at start-up, before any window is made; a second call
// chooses again from the environment.
void UseUserLanguage();

// The language whose catalogue the window's texts come from ("de", "fr", "es"), or empty
// while they are in English.
wxString LanguageInUse();
