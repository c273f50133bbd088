// Shared pieces of the GUI tests: a real main frame per test, events sent through its
// event table, and recorded answers to file and colour choices.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/testing.h>

#include "app/dataview.h"
#include "app/user_choices.h"
#include "document/mydocument.h"
#include "dialog_expectations.h"

// The main frame as start-up builds it, shown, and destroyed after the test.
class FrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = CreateMainFrame();
        frame->Show();
        Pump();
    }
    void TearDown() override {
        delete frame;
        frame = nullptr;
    }

    // Lets the toolkit handle what is pending (layout, redraws, posted events).
    static void Pump() {
        for (int i = 0; i < 3; ++i) {
            wxTheApp->Yield(true);
        }
    }
    // A menu command or a button click, routed through the frame's event table.
    void SendCommand(wxEventType type, int id) {
        wxCommandEvent event(type, id);
        event.SetEventObject(frame->FindWindow(id) ? frame->FindWindow(id) : frame);
        frame->ProcessWindowEvent(event);
    }
    void SendMenu(int id) { SendCommand(wxEVT_MENU, id); }
    void SendButton(int id) { SendCommand(wxEVT_BUTTON, id); }

    MyAssetTreeModel& Model() { return *frame->m_asset_model; }
    MyAssetTreeModelNode* Category(int k) { return Model().m_root->m_children[k]; }

    MyFrame* frame = nullptr;
};

// Checks every parameter of a file dialog the program asked for.
inline void ExpectFileChoice(const FileChoiceRequest& expected, const FileChoiceRequest& actual) {
    EXPECT_EQ(expected.parent, actual.parent) << expected.message;
    EXPECT_EQ(expected.message, actual.message);
    EXPECT_EQ(expected.default_dir, actual.default_dir) << expected.message;
    EXPECT_EQ(expected.default_file, actual.default_file) << expected.message;
    EXPECT_EQ(expected.wildcard, actual.wildcard) << expected.message;
    EXPECT_EQ(expected.style, actual.style) << expected.message;
    EXPECT_EQ(expected.name, actual.name) << expected.message;
}

// Answers file choices from a queue and records each dialog's parameters.
class FileChoiceScript {
public:
    FileChoiceScript()
        : m_redirect(FileChooserSlot(), [this](const FileChoiceRequest& request) {
              requests.push_back(request);
              EXPECT_FALSE(answers.empty()) << "unexpected file dialog: " << request.message;
              if (answers.empty()) {
                  return std::optional<wxString>();
              }
              std::optional<wxString> answer = answers.front();
              answers.pop_front();
              return answer;
          }) {}
    ~FileChoiceScript() { EXPECT_TRUE(answers.empty()) << "a file dialog did not appear"; }
    // The next dialog returns this path; std::nullopt means the user cancelled.
    void Answer(std::optional<wxString> path) { answers.push_back(std::move(path)); }

    std::vector<FileChoiceRequest> requests;
    std::deque<std::optional<wxString>> answers;

private:
    ScopedRedirect<FileChooser> m_redirect;
};
