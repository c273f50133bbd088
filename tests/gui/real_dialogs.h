// Modal dialogs shown for real and answered the user's way: a key pressed into the message
// box once it has the keyboard focus (needs the window manager the test command starts).
#pragma once

#include <string>
#include <utility>

// Before the X headers: their None macro breaks it.
#include <gtest/gtest.h>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/timer.h>
#include <wx/uiaction.h>

// Whether a window manager runs, which gives new windows the keyboard focus (the test
// command starts one; without it key presses cannot reach a message box).
inline bool HasWindowManager() {
    GdkScreen* screen = gdk_screen_get_default();
    return GDK_IS_X11_SCREEN(screen) &&
           std::string(gdk_x11_screen_get_window_manager_name(screen)) != "unknown";
}

// While one lives, modal dialogs show instead of failing the test as unexpected.
int& RealDialogDepth();  // defined by the test main
class ScopedRealDialogs {
public:
    ScopedRealDialogs() { ++RealDialogDepth(); }
    ~ScopedRealDialogs() { --RealDialogDepth(); }
    ScopedRealDialogs(const ScopedRealDialogs&) = delete;
    ScopedRealDialogs& operator=(const ScopedRealDialogs&) = delete;
};

// Presses a key (with modifiers) into the next message box that shows and takes the focus,
// and remembers its text and buttons. A box that never takes the focus, or stays open after
// the key, is closed with a test failure, so that nothing waits for a person.
class KeyIntoMessageBox {
public:
    explicit KeyIntoMessageBox(int key, int modifiers = wxMOD_NONE)
        : m_key(key), m_modifiers(modifiers) {
        m_timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Poll(); });
        m_timer.Start(kPollMs);
    }
    ~KeyIntoMessageBox() {
        m_timer.Stop();
        EXPECT_TRUE(pressed) << "no message box took the keyboard focus";
    }
    KeyIntoMessageBox(const KeyIntoMessageBox&) = delete;
    KeyIntoMessageBox& operator=(const KeyIntoMessageBox&) = delete;

    bool pressed = false;
    std::string text;     // the box's text as shown
    std::string buttons;  // the answers it offered, e.g. "Yes No Cancel"

private:
    static constexpr int kPollMs = 50;
    static constexpr int kGiveUpPolls = 200;  // ten seconds

    static GtkWidget* ShownMessageBox(bool focused) {
        GtkWidget* found = nullptr;
        GList* windows = gtk_window_list_toplevels();
        for (GList* item = windows; item; item = item->next) {
            GtkWidget* window = GTK_WIDGET(item->data);
            if (GTK_IS_MESSAGE_DIALOG(window) && gtk_widget_get_visible(window) &&
                (!focused || gtk_window_is_active(GTK_WINDOW(window)))) {
                found = window;
            }
        }
        g_list_free(windows);
        return found;
    }
    static std::string Answers(GtkWidget* box) {
        const std::pair<GtkResponseType, const char*> answers[] = {{GTK_RESPONSE_YES, "Yes"},
                                                                   {GTK_RESPONSE_NO, "No"},
                                                                   {GTK_RESPONSE_OK, "OK"},
                                                                   {GTK_RESPONSE_CANCEL, "Cancel"}};
        std::string offered;
        for (const auto& [response, name] : answers) {
            if (gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response)) {
                offered += offered.empty() ? name : std::string(" ") + name;
            }
        }
        return offered;
    }

    void Poll() {
        ++m_polls;
        if (!pressed) {
            if (GtkWidget* box = ShownMessageBox(true)) {
                gchar* shown = nullptr;
                g_object_get(box, "text", &shown, nullptr);
                text = shown ? shown : "";
                g_free(shown);
                buttons = Answers(box);
                pressed = true;
                m_polls = 0;
                wxUIActionSimulator().Char(m_key, m_modifiers);
                return;
            }
        }
        if (m_polls >= kGiveUpPolls) {
            m_timer.Stop();
            if (GtkWidget* box = ShownMessageBox(false)) {
                ADD_FAILURE() << (pressed ? "the message box stayed open after the key"
                                          : "the message box never took the keyboard focus");
                gtk_dialog_response(GTK_DIALOG(box), GTK_RESPONSE_DELETE_EVENT);
            }
        }
    }

    int m_key;
    int m_modifiers;
    int m_polls = 0;
    wxTimer m_timer;
};
