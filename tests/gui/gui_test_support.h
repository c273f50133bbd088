// Shared pieces of the GUI tests: a real main frame per test, events sent through its
// event table, and recorded answers to file and colour choices.
#pragma once

#include "dialog_expectations.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"
#include "gui/document/my_document.h"

#include <deque>
#include <optional>
#include <vector>

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/testing.h>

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

    // Runs the toolkit until the window has painted a whole frame (at most two seconds).
    void WaitForPaint() {
        GdkFrameClock* const clock =
            gtk_widget_get_frame_clock(static_cast<GtkWidget*>(frame->GetHandle()));
        bool painted = false;
        const gulong handler = g_signal_connect(
            clock, "after-paint",
            G_CALLBACK(+[](GdkFrameClock*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
            &painted);
        gdk_frame_clock_request_phase(clock, GDK_FRAME_CLOCK_PHASE_PAINT);
        const wxLongLong give_up = wxGetLocalTimeMillis() + 2000;
        while (!painted && wxGetLocalTimeMillis() < give_up) {
            gtk_main_iteration_do(FALSE);
        }
        g_signal_handler_disconnect(clock, handler);
        EXPECT_TRUE(painted) << "the window did not paint";
    }
    // A data view cell as the display shows it, read back as RGB rows; the row is given by
    // its indices from the top level down.
    std::vector<guchar> CellOnScreen(wxDataViewCtrl* control, std::vector<int> indices,
                                     unsigned column) {
        GtkTreeView* const view = GTK_TREE_VIEW(control->GtkGetTreeView());
        GtkTreePath* const path = gtk_tree_path_new_from_indicesv(indices.data(), indices.size());
        GdkRectangle cell;
        gtk_tree_view_get_background_area(view, path, gtk_tree_view_get_column(view, column),
                                          &cell);
        gtk_tree_path_free(path);
        GdkPixbuf* const shot = gdk_pixbuf_get_from_window(gtk_tree_view_get_bin_window(view),
                                                           cell.x, cell.y, cell.width, cell.height);
        std::vector<guchar> pixels;
        if (!shot) {
            ADD_FAILURE() << "the cell could not be read back from the display";
            return pixels;
        }
        const guchar* const data = gdk_pixbuf_get_pixels(shot);
        const int stride = gdk_pixbuf_get_rowstride(shot);
        const int channels = gdk_pixbuf_get_n_channels(shot);
        for (int y = 0; y < cell.height; ++y) {
            for (int x = 0; x < cell.width; ++x) {
                const guchar* const pixel = data + y * stride + x * channels;
                pixels.insert(pixels.end(), pixel, pixel + 3);
            }
        }
        g_object_unref(shot);
        return pixels;
    }

    MyAssetTreeModel& Model() { return *frame->TreeModel(); }
    MyAssetTreeModelNode* Category(int k) { return Model().GetRootNode()->m_children[k]; }
    // Names category k as a file read would, and lets the tree show the name.
    void NameCategory(int k, const wxString& name) {
        Category(k)->m_asset_name = name;
        Model().ItemChanged(wxDataViewItem(Category(k)));
    }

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
    EXPECT_EQ(expected.default_extension, actual.default_extension) << expected.message;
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
              const std::optional<int> filter = filters.front();
              filters.pop_front();
              if (filter) {
                  EXPECT_NE(nullptr, request.chosen_filter) << "the dialog offers no filter choice";
                  if (request.chosen_filter) {
                      *request.chosen_filter = *filter;
                  }
              }
              return answer;
          }) {}
    ~FileChoiceScript() { EXPECT_TRUE(answers.empty()) << "a file dialog did not appear"; }
    // The next dialog returns this path; std::nullopt means the user cancelled.
    void Answer(std::optional<wxString> path) {
        answers.push_back(std::move(path));
        filters.push_back(std::nullopt);
    }
    // The same, with the filter (by its index in the wildcard) the user picked.
    void Answer(std::optional<wxString> path, int filter) {
        answers.push_back(std::move(path));
        filters.push_back(filter);
    }

    std::vector<FileChoiceRequest> requests;
    std::deque<std::optional<wxString>> answers;
    std::deque<std::optional<int>> filters;

private:
    ScopedRedirect<FileChooser> m_redirect;
};
