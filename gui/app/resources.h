// Finding the program's own files (icon, splash picture, help page) by name.
#pragma once

#include <wx/icon.h>
#include <wx/string.h>

// The path of a resource: the current directory first, then beside the executable, then
// the installed data folder. Empty when none of them has it.
wxString FindResource(const wxString& name);

extern const char kIconFile[];    // "cbk.ico"
extern const char kSplashFile[];  // "splash_CB2_1.png"
extern const char kHelpFile[];    // "cbkHelp.htm"

// The program's icon at its default size, as the window and the about box show it; an
// invalid icon when the file is missing or unreadable (nothing is reported).
wxIcon LoadProgramIcon();
