// The frame's utility commands (colours, log, about, help, closing) and the about box,
// shown through one function that tests can redirect: the toolkit's about box on GTK is not
// modal, so no test hook can answer it.
#pragma once

#include <functional>

class wxAboutDialogInfo;

using AboutBoxShower = std::function<void(const wxAboutDialogInfo&)>;
// Empty means the toolkit's about box.
AboutBoxShower& AboutBoxSlot();

// What the about box says besides the name and the version.
extern const char kAboutCopyright[];
extern const char kAboutContact[];

class FrameContext;
class wxCloseEvent;

// The commands that leave the inventory alone. The colours are those of the view on the page
// shown, each asked for starting from its current one.
void ChooseForegroundColour(FrameContext& context);
void ChooseBackgroundColour(FrameContext& context);
void ClearLogWindow(FrameContext& context);
void ShowAbout();
void ShowHelp();
// Closing the window (Exit or the close control): the save question for a modified document,
// and the close vetoed where the user keeps the program open.
void CloseFrame(FrameContext& context, wxCloseEvent& event);
