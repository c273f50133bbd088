// The about box, shown through one function that tests can redirect: the toolkit's
// about box on GTK is not modal, so no test hook can answer it.
#pragma once

#include <functional>

class wxAboutDialogInfo;

using AboutBoxShower = std::function<void(const wxAboutDialogInfo&)>;
// Empty means the toolkit's about box.
AboutBoxShower& AboutBoxSlot();

// What the about box says besides the name and the version.
extern const char kAboutCopyright[];
extern const char kAboutContact[];
