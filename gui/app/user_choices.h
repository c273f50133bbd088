// The user's choices of files and colours, and the browser launch, each through one
// function that tests can redirect (the toolkit's test hooks cannot answer these on GTK).
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include <wx/colour.h>
#include <wx/string.h>

class wxWindow;

// The parameters of one file dialog.
struct FileChoiceRequest {
    wxWindow* parent = nullptr;
    wxString message;
    wxString default_dir;
    wxString default_file;
    wxString wildcard;
    long style = 0;
    wxString name;
    // Added to a chosen name that has no extension (GTK adds none itself); empty: none.
    wxString default_extension;
    // For a wildcard of several filters: where not null, the filter shown first on the way
    // in and the one the user chose on the way out (a redirect sets it as the user would).
    int* chosen_filter = nullptr;
    // The extension each filter adds in place of default_extension, by filter index.
    std::vector<wxString> filter_extensions{};
};

// Shows the file dialog; the chosen path, or nothing when the user cancelled. The default
// extension is added after the choice, also to a redirected one; when that names an existing
// file and the dialog prompts before overwriting, the user is asked before it is replaced
// (No shows the dialog again).
std::optional<wxString> ChooseFile(const FileChoiceRequest& request);
// The question asked before a file that only the added extension names is replaced.
extern const char kReplaceCaption[];   // "Replace file"
extern const char kReplaceQuestion[];  // file name and folder
// Shows the colour dialog; an invalid colour when the user cancelled.
wxColour ChooseColour(wxWindow* parent, const wxColour& initial);
// The path with ".extension" added when its file name has no extension.
wxString WithDefaultExtension(const wxString& path, const wxString& extension);

// One filter of a file dialog: the name the person reads, marked with wxTRANSLATE, and the
// patterns GTK matches. GTK matches case-sensitively and keeps a space after ";" as part of
// a pattern: one bracket per letter and no spaces ("*.[cC][sS][vV];*.[jJ][sS][oO][nN]").
struct FileFilter {
    const char* name;
    const char* patterns;
};
// "name|patterns|name|patterns...", the names in the user's language: the patterns stay
// out of the translators' hands.
wxString FileWildcard(const FileFilter* filters, size_t count);
template <size_t N>
wxString FileWildcard(const FileFilter (&filters)[N]) {
    return FileWildcard(filters, N);
}
// Opens a file or address in the default browser.
bool LaunchBrowser(const wxString& url, int flags);

using FileChooser = std::function<std::optional<wxString>(const FileChoiceRequest&)>;
using ColourChooser = std::function<wxColour(wxWindow*, const wxColour&)>;
using BrowserLauncher = std::function<bool(const wxString&, int)>;

// Replaces one of the functions above while it lives (tests).
template <typename Function>
class ScopedRedirect {
public:
    ScopedRedirect(Function& slot, Function replacement) : m_slot(slot), m_saved(slot) {
        m_slot = std::move(replacement);
    }
    ~ScopedRedirect() { m_slot = m_saved; }
    ScopedRedirect(const ScopedRedirect&) = delete;
    ScopedRedirect& operator=(const ScopedRedirect&) = delete;

private:
    Function& m_slot;
    Function m_saved;
};

// The redirectable slots; empty means the real dialog or browser.
FileChooser& FileChooserSlot();
ColourChooser& ColourChooserSlot();
BrowserLauncher& BrowserLauncherSlot();
