// The frame's commands that leave the inventory alone: colours, log, about, help, exit.
#include "app/dataview.h"

// The utility commands land with the reports.
void MyFrame::OnChooseForegroundColour(wxCommandEvent&) {}
void MyFrame::OnChooseBackgroundColour(wxCommandEvent&) {}
void MyFrame::OnClearLogWindow(wxCommandEvent&) {}
void MyFrame::OnShowAbout(wxCommandEvent&) {}
void MyFrame::OnShowHelp(wxCommandEvent&) {}
void MyFrame::OnFileExit(wxCommandEvent&) {}
void MyFrame::OnClose(wxCloseEvent& event) {
    event.Skip();
}
