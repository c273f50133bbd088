// The real file and colour dialogs and browser launch, unless a test redirected them.
#include "app/user_choices.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

// Each slot is a function-local static, made on first use and empty until a test stores a
// replacement; the functions below check it on every call.
FileChooser& FileChooserSlot() {
    static FileChooser slot;
    return slot;
}

ColourChooser& ColourChooserSlot() {
    static ColourChooser slot;
    return slot;
}

BrowserLauncher& BrowserLauncherSlot() {
    static BrowserLauncher slot;
    return slot;
}

namespace {

// A redirected chooser gets the whole request and its answer is returned as it is; otherwise a
// cancelled dialog gives no path.
std::optional<wxString> ShowFileDialog(const FileChoiceRequest& request) {
    if (FileChooserSlot()) {
        return FileChooserSlot()(request);
    }
    wxFileDialog dialog(request.parent, request.message, request.default_dir, request.default_file,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        request.name);
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    return dialog.GetPath();
}

}  // namespace

// Example: "inventory" with "cbk" gives "inventory.cbk", while "inventory.txt", or any path with
// an empty extension, comes back unchanged.
wxString WithDefaultExtension(const wxString& path, const wxString& extension) {
    if (extension.empty() || wxFileName(path).HasExt()) {
        return path;
    }
    return path + "." + extension;
}

std::optional<wxString> ChooseFile(const FileChoiceRequest& request) {
    // The default extension is added to a redirected chooser's path too, so both ways give the
    // same names.
    std::optional<wxString> path = ShowFileDialog(request);
    if (path) {
        path = WithDefaultExtension(*path, request.default_extension);
    }
    return path;
}

wxColour ChooseColour(wxWindow* parent, const wxColour& initial) {
    if (ColourChooserSlot()) {
        return ColourChooserSlot()(parent, initial);
    }
    // wxGetColourFromUser returns an invalid colour when the user cancels.
    return wxGetColourFromUser(parent, initial, wxString(), nullptr);
}

bool LaunchBrowser(const wxString& url, int flags) {
    if (BrowserLauncherSlot()) {
        return BrowserLauncherSlot()(url, flags);
    }
    return wxLaunchDefaultBrowser(url, flags);
}
