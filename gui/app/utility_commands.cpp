// The frame's commands that leave the inventory alone: colours, log, about, help, and
// leaving the program with its save question.
#include "gui/app/utility_commands.h"

#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/app/resources.h"
#include "gui/app/user_choices.h"
#include "gui/document/my_document.h"

#include <iterator>

#include <wx/aboutdlg.h>
#include <wx/icon.h>
#include <wx/msgdlg.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>

const char kAboutCopyright[] = "(C) 2026 Bramblewick";
const char kAboutContact[] =
    wxTRANSLATE("For queries and help, please contact Bramblewick at support@bramblewick.example");

namespace {

const char kExitQuestion[] = wxTRANSLATE(
    "Current asset document (%s) is modified. \n Do you want to save it before exiting?");

}  // namespace

AboutBoxShower& AboutBoxSlot() {
    static AboutBoxShower slot;
    return slot;
}

namespace {

// Asks for a new colour of the shown page's view control, starting from its current one,
// and applies it unless the user cancelled.
void ChooseShownControlColour(FrameContext& context, wxColour (wxWindow::*get)() const,
                              bool (wxWindow::*set)(const wxColour&)) {
    const int page = context.Pages().GetSelection();
    wxDataViewCtrl* const views[] = {&context.TreeView(), &context.ReportList()};
    if (page < 0 || page >= static_cast<int>(std::size(views))) {
        return;
    }
    wxDataViewCtrl* control = views[page];
    const wxColour colour = ChooseColour(&context.Window(), (control->*get)());
    if (colour.IsOk()) {
        (control->*set)(colour);
        context.Window().Refresh(true);
    }
}

}  // namespace

void ChooseForegroundColour(FrameContext& context) {
    ChooseShownControlColour(context, &wxWindow::GetForegroundColour,
                             &wxWindow::SetForegroundColour);
}

void ChooseBackgroundColour(FrameContext& context) {
    ChooseShownControlColour(context, &wxWindow::GetBackgroundColour,
                             &wxWindow::SetBackgroundColour);
}

void ClearLogWindow(FrameContext& context) {
    context.LogWindow()->Clear();
}

void ShowAbout() {
    wxAboutDialogInfo info;
    info.SetName(wxString::Format("%s", kProductName));
    info.SetVersion(kProductVersion);
    info.SetCopyright(kAboutCopyright);
    info.SetDescription(wxGetTranslation(kAboutContact));
    const wxIcon icon = LoadProgramIcon();
    if (icon.IsOk()) {  // without a readable icon the box shows none
        info.SetIcon(icon);
    }
    if (AboutBoxSlot()) {
        AboutBoxSlot()(info);
        return;
    }
    wxAboutBox(info, nullptr);
}

void ShowHelp() {
    // Without the page there is nothing to open: its bare name would reach the browser as
    // a web address. What the toolkit reports about a failed launch lands in the hidden log.
    const wxString found = FindResource(kHelpFile);
    if (!found.empty()) {
        LaunchBrowser(found, 0);
    }
}

void CloseFrame(FrameContext& context, wxCloseEvent& event) {
    const MyDocument& document = context.Document();
    if (document.IsModified()) {
        const int answer =
            wxMessageBox(wxString::Format(wxGetTranslation(kExitQuestion),
                                          ShownDocumentName(document.m_file_name)),
                         wxGetTranslation(kSaveQuestionCaption), wxYES_NO | wxCANCEL | wxCENTRE);
        // Cancel, Escape or closing the question, and a save that was cancelled or failed,
        // keep the program open with the changes.
        const bool stay = answer == wxYES ? !context.SaveDocument() : answer != wxNO;
        if (stay && event.CanVeto()) {
            event.Veto();
            return;
        }
    }
    event.Skip();
}
