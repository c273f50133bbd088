// The real file and colour dialogs and browser launch, unless a test redirected them.
#include "gui/app/user_choices.h"

#include <wx/colordlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/translation.h>
#include <wx/utils.h>

// The file dialog, the colour dialog and the browser launch each first ask their slot, a
// function-local static std::function, and fall back to the toolkit's own call only when that slot
// is empty. ChooseFile shows the dialog and adds an extension, picked by the chosen filter's index
// or else the default one. If that extended name already exists, it asks before replacing the
// file. A No brings the dialog back. ScopedRedirect swaps a slot's function for a test and puts
// the saved one back when it goes out of scope.
const char kReplaceCaption[] = wxTRANSLATE("Replace file");
const char kReplaceQuestion[] = wxTRANSLATE(
    "A file named \"%s\" already exists in %s.\nDo you want to replace it? Its contents will "
    "be overwritten.");

// The slot is built on its first call, so it is ready whenever a redirect or a caller first
// reaches it.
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

std::optional<wxString> ShowFileDialog(const FileChoiceRequest& request) {
    if (FileChooserSlot()) {
        return FileChooserSlot()(request);
    }
    wxFileDialog dialog(request.parent, request.message, request.default_dir, request.default_file,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        request.name);
    // The dialog opens on the caller's filter. The index is written back only after OK, so a
    // cancel leaves it unchanged.
    if (request.chosen_filter) {
        dialog.SetFilterIndex(*request.chosen_filter);
    }
    if (dialog.ShowModal() != wxID_OK) {
        return std::nullopt;
    }
    if (request.chosen_filter) {
        *request.chosen_filter = dialog.GetFilterIndex();
    }
    return dialog.GetPath();
}

}  // namespace

wxString WithDefaultExtension(const wxString& path, const wxString& extension) {
    // "report" with "pdf" gives "report.pdf", "report.csv" stays as it is, and an empty extension
    // leaves every path untouched.
    if (extension.empty() || wxFileName(path).HasExt()) {
        return path;
    }
    return path + "." + extension;
}

wxString FileWildcard(const FileFilter* filters, size_t count) {
    wxString wildcard;
    for (size_t k = 0; k < count; ++k) {
        if (k > 0) {
            wildcard += "|";
        }
        // Only the name goes through the catalogue. Two filters give
        // "name1|patterns1|name2|patterns2".
        wildcard += wxGetTranslation(filters[k].name) + "|" + filters[k].patterns;
    }
    return wildcard;
}

namespace {

wxString ExtensionToAdd(const FileChoiceRequest& request) {
    // A negative index, or one past the end of filter_extensions, falls back to default_extension.
    if (request.chosen_filter && *request.chosen_filter >= 0 &&
        static_cast<size_t>(*request.chosen_filter) < request.filter_extensions.size()) {
        return request.filter_extensions[*request.chosen_filter];
    }
    return request.default_extension;
}

// The dialog's own overwrite prompt saw only the typed name, not the one with the
// extension added: asks as it would have.
bool ConfirmReplace(wxWindow* parent, const wxString& path) {
    const wxFileName file(path);
    const wxString question =
        wxString::Format(wxGetTranslation(kReplaceQuestion), file.GetFullName(), file.GetPath());
    return wxMessageBox(question, wxGetTranslation(kReplaceCaption),
                        wxYES_NO | wxNO_DEFAULT | wxICON_WARNING | wxCENTRE, parent) == wxYES;
}

}  // namespace

std::optional<wxString> ChooseFile(const FileChoiceRequest& request) {
    for (;;) {
        const std::optional<wxString> chosen = ShowFileDialog(request);
        // A cancel or an empty path is returned as it is, with no extension added.
        if (!chosen || chosen->empty()) {
            return chosen;
        }
        const wxString path = WithDefaultExtension(*chosen, ExtensionToAdd(request));
        // Not to be replaced: the dialog comes back for another name, as after its own prompt.
        if (path == *chosen || !(request.style & wxFD_OVERWRITE_PROMPT) || !wxFileExists(path) ||
            ConfirmReplace(request.parent, path)) {
            // The path is returned in four cases: no extension was added (the dialog already
            // prompted for that name), the style asks nothing, no file exists there, or the user
            // answered Yes.
            return path;
        }
    }
}

wxColour ChooseColour(wxWindow* parent, const wxColour& initial) {
    if (ColourChooserSlot()) {
        return ColourChooserSlot()(parent, initial);
    }
    // A cancel gives an invalid colour.
    return wxGetColourFromUser(parent, initial, wxString(), nullptr);
}

bool LaunchBrowser(const wxString& url, int flags) {
    if (BrowserLauncherSlot()) {
        return BrowserLauncherSlot()(url, flags);
    }
    return wxLaunchDefaultBrowser(url, flags);
}
