// Runs the GUI tests from the first idle moment of a real wxApp event loop, with toolkit
// assertions (an unexpected modal dialog among them) turned into test failures.
#include "real_dialogs.h"

#include <gtest/gtest.h>

#include <wx/app.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

namespace {

int g_test_result = 1;
int g_real_dialog_depth = 0;

void FailOnToolkitAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                         const wxString& msg) {
    ADD_FAILURE_AT(file.utf8_str().data(), line)
        << "toolkit assertion \"" << cond << "\" in " << func << ": " << msg;
}

// Answers, as a test failure, any modal dialog that no expectation took, so that nothing
// waits for a person: the toolkit's test hook reports such a dialog but then lets it show.
class RefuseUnexpectedDialogs : public wxModalDialogHook {
protected:
    int Enter(wxDialog* dialog) override {
        if (RealDialogDepth() > 0) {
            return wxID_NONE;
        }
        auto* message = dynamic_cast<wxMessageDialog*>(dialog);
        ADD_FAILURE() << "unexpected dialog \"" << dialog->GetTitle() << "\" "
                      << (message ? message->GetMessage() : wxString());
        return wxID_CANCEL;
    }
    void Exit(wxDialog*) override {}
};

class GuiTestApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        SetExitOnFrameDelete(false);
        m_refuse_unexpected.Register();
        CallAfter([this] {
            g_test_result = RUN_ALL_TESTS();
            ExitMainLoop();
        });
        return true;
    }

private:
    RefuseUnexpectedDialogs m_refuse_unexpected;
};

}  // namespace

int& RealDialogDepth() {
    return g_real_dialog_depth;
}

wxIMPLEMENT_APP_NO_MAIN(GuiTestApp);

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxSetAssertHandler(FailOnToolkitAssert);
    wxApp::SetInstance(new GuiTestApp);
    const int loop_result = wxEntry(argc, argv);
    return loop_result == 0 ? g_test_result : loop_result;
}
