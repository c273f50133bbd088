// The frame's utility commands through its event table: colours of the shown page's
// control, the log, the about box, help, and leaving with Exit or the close control.
#include "report_support.h"

#include "gui/app/resources.h"
#include "gui/app/utility_commands.h"
#include "real_dialogs.h"

#include <functional>

#include <wx/aboutdlg.h>
#include <wx/filename.h>
#include <wx/notebook.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

const char kExitQuestion[] =
    "Current asset document (%s) is modified. \n Do you want to save it before exiting?";
const char kSavePrompt[] = "Current asset document (%s) is modified - do you want to save it now?";

// Runs the toolkit until the condition holds (at most ten seconds); whether it did.
bool RunUntil(const std::function<bool()>& done) {
    const wxLongLong give_up = wxGetLocalTimeMillis() + 10000;
    while (!done() && wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    return done();
}

// Makes the frame the active window, as it is when the user types into it.
bool Activate(wxFrame* frame) {
    frame->Raise();
    return RunUntil([frame] { return frame->IsActive(); });
}

using UtilityCommands = FrameTest;

// Answers colour choices with one colour (invalid: cancelled) and records the initial one.
class ColourScript {
public:
    explicit ColourScript(const wxColour& answer)
        : m_redirect(ColourChooserSlot(),
                     [this, answer](wxWindow* parent, const wxColour& initial) {
                         parents.push_back(parent);
                         initials.push_back(initial);
                         return answer;
                     }) {}

    std::vector<wxWindow*> parents;
    std::vector<wxColour> initials;

private:
    ScopedRedirect<ColourChooser> m_redirect;
};

TEST_F(UtilityCommands, ColoursGoToTheControlOfThePageShown) {
    wxDataViewCtrl* tree = frame->TreeView();
    wxDataViewCtrl* list = frame->ReportList();
    const wxColour tree_background = tree->GetBackgroundColour();
    const wxColour list_foreground = list->GetForegroundColour();

    frame->Pages()->SetSelection(1);
    {
        ColourScript colours(*wxRED);
        const wxColour initial = list->GetBackgroundColour();
        SendMenu(ID_BACKGROUND_COLOUR);
        EXPECT_EQ(*wxRED, list->GetBackgroundColour());
        EXPECT_EQ(tree_background, tree->GetBackgroundColour());
        ASSERT_EQ(1u, colours.initials.size());
        EXPECT_EQ(initial, colours.initials[0]);
        EXPECT_EQ(frame, colours.parents[0]);
    }

    frame->Pages()->SetSelection(0);
    {
        ColourScript colours(*wxBLUE);
        const wxColour initial = tree->GetForegroundColour();
        SendMenu(ID_FOREGROUND_COLOUR);
        EXPECT_EQ(*wxBLUE, tree->GetForegroundColour());
        EXPECT_EQ(list_foreground, list->GetForegroundColour());
        EXPECT_EQ(initial, colours.initials.at(0));
    }

    // Cancelled: nothing changes.
    ColourScript cancelled{wxColour()};
    SendMenu(ID_FOREGROUND_COLOUR);
    SendMenu(ID_BACKGROUND_COLOUR);
    EXPECT_EQ(2u, cancelled.initials.size());
    EXPECT_EQ(*wxBLUE, tree->GetForegroundColour());
    EXPECT_EQ(tree_background, tree->GetBackgroundColour());
}

TEST_F(UtilityCommands, ClearLogEmptiesTheHiddenLogWindow) {
    frame->LogWindow()->AppendText("an old toolkit message\n");
    SendMenu(ID_CLEAR_LOG);
    EXPECT_EQ("", frame->LogWindow()->GetValue());
    EXPECT_FALSE(frame->LogWindow()->IsShown());
}

TEST_F(UtilityCommands, AboutShowsNameVersionIconCopyrightAndContact) {
    std::vector<wxAboutDialogInfo> shown;
    ScopedRedirect<AboutBoxShower> about(
        AboutBoxSlot(), [&shown](const wxAboutDialogInfo& info) { shown.push_back(info); });
    SendMenu(wxID_ABOUT);
    ASSERT_EQ(1u, shown.size());
    const wxAboutDialogInfo& info = shown[0];
    EXPECT_EQ("Chattelbook", info.GetName());
    EXPECT_EQ("2.1", info.GetVersion());
    EXPECT_EQ("2.1", info.GetLongVersion().AfterLast(' '));  // no long version of its own
    EXPECT_EQ(kAboutCopyright, info.GetCopyright());
    EXPECT_EQ(kAboutContact, info.GetDescription());
    EXPECT_TRUE(info.HasIcon());
    EXPECT_TRUE(info.GetIcon().IsOk());
}

TEST_F(UtilityCommands, HelpOpensTheHelpPageInTheBrowser) {
    const wxString page = FindResource("cbkHelp.htm");
    ASSERT_TRUE(wxFileExists(page));
    {
        BrowserScript browser;
        SendMenu(wxID_HELP);  // no message box may appear
        EXPECT_EQ((std::vector<std::pair<wxString, int>>{{page, 0}}), browser.launches);
    }
    // Without a browser nothing is shown either: the toolkit's error goes to the log.
    BrowserScript no_browser(false);
    SendMenu(wxID_HELP);
    EXPECT_EQ((std::vector<std::pair<wxString, int>>{{page, 0}}), no_browser.launches);
}

TEST_F(UtilityCommands, F1OpensHelpAndWithoutThePageNothingIsOpened) {
    const wxString page = FindResource("cbkHelp.htm");
    ASSERT_TRUE(Activate(frame));
    {
        BrowserScript browser;
        wxUIActionSimulator().Char(WXK_F1);
        EXPECT_TRUE(RunUntil([&browser] { return !browser.launches.empty(); }));
        EXPECT_EQ((std::vector<std::pair<wxString, int>>{{page, 0}}), browser.launches);
    }
    // The page is hidden from every folder it is looked for in; the bare name must not reach
    // the browser, which would take it for a web address.
    if (FindResource("cbkHelp.htm") != page || wxFileName(page).GetPath() != wxGetCwd()) {
        GTEST_SKIP() << "the help page is installed elsewhere too";
    }
    const wxString hidden = page + ".hidden";
    ASSERT_TRUE(wxRenameFile(page, hidden));
    const bool found = !FindResource("cbkHelp.htm").empty();
    BrowserScript browser;
    SendMenu(wxID_HELP);  // no message box may appear either
    wxRenameFile(hidden, page);
    ASSERT_FALSE(found) << "the help page is installed elsewhere too";
    EXPECT_TRUE(browser.launches.empty());
}

// Exit and the close control: whether the frame went, and the question it asked.
class LeavingTheProgram : public FrameTest {
protected:
    // Whether the frame is on its way out; if so it is taken back from the toolkit's
    // deferred deletion, so that TearDown deletes it as usual.
    bool Closed() {
        if (!wxTheApp->IsScheduledForDestruction(frame)) {
            return false;
        }
        wxPendingDelete.DeleteObject(frame);
        return true;
    }
    ExpectMessage Question(int answer) {
        return ExpectMessage(wxString::Format(kExitQuestion, frame->Document()->m_file_name),
                             "Save current document", wxYES_NO | wxCANCEL | wxCENTRE, answer);
    }
    void SendClose(bool can_veto) {
        wxCloseEvent event(wxEVT_CLOSE_WINDOW, frame->GetId());
        event.SetEventObject(frame);
        event.SetCanVeto(can_veto);
        frame->ProcessWindowEvent(event);
        vetoed = event.GetVeto();
    }
    // Answers a Save-as dialog, should the save ask for a file, with Cancel.
    ScopedRedirect<FileChooser> cancel_files{
        FileChooserSlot(), [](const FileChoiceRequest&) { return std::optional<wxString>(); }};
    bool vetoed = false;
};

// The four commands that ask whether to save a modified document, each answered with a real
// Escape key into the real message box and with its Cancel button.
TEST_F(LeavingTheProgram, EscapeOrCancelAtTheSaveQuestionKeepsTheProgramAndTheDocument) {
    if (!HasWindowManager()) {
        GTEST_SKIP() << "key presses need a window manager (tests/with_window_manager.sh)";
    }
    AppendAssetTo(Model(), 3, AssetValues("Radio"));
    frame->MarkModified();
    const wxString title = frame->GetTitle();

    struct WayIn {
        const char* name;
        std::function<void()> send;
        const char* question;
    };
    const WayIn ways[] = {
        {"Exit", [this] { SendMenu(wxID_EXIT); }, kExitQuestion},
        {"close control", [this] { SendClose(true); }, kExitQuestion},
        {"New", [this] { SendMenu(ID_FILE_NEW); }, kSavePrompt},
        {"Open", [this] { SendMenu(ID_FILE_OPEN); }, kSavePrompt},
    };
    for (const WayIn& way : ways) {
        const wxString question = wxString::Format(way.question, "untitled");
        for (bool by_key : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (by_key ? ", Escape" : ", Cancel"));
            if (by_key) {
                ScopedRealDialogs real;
                KeyIntoMessageBox escape(WXK_ESCAPE);
                way.send();
                EXPECT_EQ(question.ToStdString(), escape.text);
                EXPECT_EQ("Yes No Cancel", escape.buttons);
            } else {
                wxTEST_DIALOG(way.send(),
                              ExpectMessage(question, "Save current document",
                                            wxYES_NO | wxCANCEL | wxCENTRE, wxID_CANCEL));
            }
            EXPECT_FALSE(Closed());
            EXPECT_TRUE(frame->IsShown());
            EXPECT_TRUE(frame->Document()->IsModified());
            EXPECT_EQ(kUntitled, frame->Document()->m_file_name);
            EXPECT_EQ(title, frame->GetTitle());
            ASSERT_EQ(15u, Model().GetRootNode()->GetChildren().size());
            EXPECT_EQ(1u, Category(3)->GetChildren().size());
        }
    }
}

TEST_F(LeavingTheProgram, CtrlQAsksTheExitQuestion) {
    if (!HasWindowManager()) {
        GTEST_SKIP() << "key presses need a window manager (tests/with_window_manager.sh)";
    }
    frame->Document()->Modify(true);
    ASSERT_TRUE(Activate(frame));
    ScopedRealDialogs real;
    KeyIntoMessageBox escape(WXK_ESCAPE);
    wxUIActionSimulator().Char('q', wxMOD_CONTROL);
    EXPECT_TRUE(RunUntil([&escape] { return escape.pressed; }));
    wxTheApp->Yield(true);
    EXPECT_EQ(wxString::Format(kExitQuestion, "untitled").ToStdString(), escape.text);
    EXPECT_FALSE(Closed());
}

TEST_F(LeavingTheProgram, AnUnmodifiedDocumentClosesAtOnce) {
    SendMenu(wxID_EXIT);  // no question may appear
    EXPECT_TRUE(Closed());
}

TEST_F(LeavingTheProgram, TheCloseControlClosesAnUnmodifiedDocumentAtOnce) {
    SendClose(true);
    EXPECT_FALSE(vetoed);
    EXPECT_TRUE(Closed());
}

TEST_F(LeavingTheProgram, ExitAndTheCloseControlAskOnceAndNoClosesWithoutSaving) {
    for (bool by_exit : {true, false}) {
        SCOPED_TRACE(by_exit ? "Exit" : "close control");
        frame->Document()->Modify(true);
        if (by_exit) {
            wxTEST_DIALOG(SendMenu(wxID_EXIT), Question(wxNO));
        } else {
            wxTEST_DIALOG(SendClose(true), Question(wxNO));
            EXPECT_FALSE(vetoed);
        }
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(frame->Document()->IsModified());  // nothing was saved
        EXPECT_EQ(kUntitled, frame->Document()->m_file_name);
    }
}

TEST_F(LeavingTheProgram, YesWithoutASavedDocumentStaysOpen) {
    frame->Document()->Modify(true);
    wxTEST_DIALOG(SendMenu(wxID_EXIT), Question(wxYES));
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame->Document()->IsModified());

    wxTEST_DIALOG(SendClose(true), Question(wxYES));
    EXPECT_TRUE(vetoed);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame->IsShown());
}

TEST_F(LeavingTheProgram, AClosingThatCannotBeRefusedStillOffersTheSave) {
    frame->Document()->Modify(true);
    wxTEST_DIALOG(SendClose(false), Question(wxYES));
    EXPECT_TRUE(Closed());
}

TEST_F(LeavingTheProgram, YesClosesOnceTheDocumentIsSavedAndStaysWhenTheSaveFails) {
    const wxString folder = wxFileName::CreateTempFileName("chattelbook-exit");
    wxRemoveFile(folder);
    ASSERT_TRUE(wxMkdir(folder));
    for (bool by_exit : {true, false}) {
        SCOPED_TRACE(by_exit ? "Exit" : "close control");
        const wxString path = folder + (by_exit ? "/by-exit.cbk" : "/by-close.cbk");
        frame->Document()->m_file_name = kUntitled;
        frame->Document()->Modify(true);
        FileChoiceScript files;
        files.Answer(path);
        if (by_exit) {
            wxTEST_DIALOG(SendMenu(wxID_EXIT), Question(wxYES));
        } else {
            wxTEST_DIALOG(SendClose(true), Question(wxYES));
            EXPECT_FALSE(vetoed);
        }
        EXPECT_TRUE(Closed());
        EXPECT_TRUE(wxFileExists(path));
        EXPECT_FALSE(frame->Document()->IsModified());
    }

    // A save that fails is told, and the program stays open with the changes.
    const wxString nowhere = folder + "/missing/inventory.cbk";
    frame->Document()->m_file_name = nowhere;
    frame->Document()->Modify(true);
    const ExpectMessage failed(
        wxString::Format("The asset document could not be saved to %s: No such file or "
                         "directory.\n\nNo file was changed; the document still holds your "
                         "unsaved changes.",
                         nowhere),
        "File Save Error", wxOK | wxCENTRE);
    wxTEST_DIALOG(SendMenu(wxID_EXIT), Question(wxYES), failed);
    EXPECT_FALSE(Closed());
    wxTEST_DIALOG(SendClose(true), Question(wxYES), failed);
    EXPECT_TRUE(vetoed);
    EXPECT_FALSE(Closed());
    EXPECT_TRUE(frame->Document()->IsModified());
    wxFileName::Rmdir(folder, wxPATH_RMDIR_RECURSIVE);
}

}  // namespace
