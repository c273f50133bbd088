// Keys and clicks into the real, shown windows as a person makes them (needs the window
// manager the test command starts, which gives a shown window the keyboard).
#pragma once

#include "gui/editing/asset_dialog.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

// Lets the toolkit deliver what the simulated keys and clicks queued.
inline void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

// Waits, for a bounded number of rounds, until a control inside `window` has the keyboard.
inline bool WaitForFocusIn(wxWindow& window) {
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        wxTheApp->Yield(true);
        wxWindow* focus = wxWindow::FindFocus();
        if (focus && wxGetTopLevelParent(focus) == &window) {
            return true;
        }
        wxMilliSleep(10);
    }
    return false;
}

// Shows the dialog as ShowModal does (the test hook does not) and waits until one of its
// controls has the keyboard focus.
inline void ShowForTyping(wxDialog& dialog) {
    dialog.Show();
    dialog.Raise();
    if (!WaitForFocusIn(dialog)) {
        ADD_FAILURE() << "the dialog never took the keyboard focus";
    }
}

inline void Type(const char* text) {
    wxUIActionSimulator keys;
    keys.Text(text);
    Settle();
}

// One key, with modifiers (wxMOD_SHIFT, wxMOD_ALT, wxMOD_CONTROL).
inline void Press(int key, int modifiers = wxMOD_NONE) {
    wxUIActionSimulator keys;
    keys.Char(key, modifiers);
    Settle();
}

inline void PressTab() {
    Press(WXK_TAB);
}

// Clicks the middle of a control with the mouse.
inline void ClickOn(wxWindow* control) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
    Settle();
    mouse.MouseClick();
    Settle();
}

// Puts the keyboard into a date field with its text selected, as a triple click does.
inline void TypeIntoDate(DateField* field, const char* text) {
    field->SetFocus();
    field->SelectAll();
    Settle();
    Type(text);
}
