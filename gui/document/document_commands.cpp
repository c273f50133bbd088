// File menu commands on the frame's one document (New, Open, Save, Save as), the save
// prompt, and the window title.
#include "gui/document/document_commands.h"

#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"
#include "gui/document/my_document.h"

#include <gtk/gtk.h>

#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>

namespace {

const char kFileWildcard[] = "*.cbk";
const char kFileExtension[] = "cbk";
const char kOpenErrorCaption[] = wxTRANSLATE("File Open Error");
const char kSaveErrorCaption[] = wxTRANSLATE("File Save Error");
const char kSavePromptText[] =
    wxTRANSLATE("Current asset document (%s) is modified - do you want to save it now?");
const char kOpenMessage[] = wxTRANSLATE("Choose an asset document to open");
const char kOpenDialogName[] = "Open an asset file";
const char kSaveMessage[] = wxTRANSLATE("Choose an asset file to save");
const char kSaveDialogName[] = "Save the asset file";
const char kEmptyOpenPath[] = wxTRANSLATE("File name cannot be empty, not able to open the file");
const char kEmptySavePath[] = wxTRANSLATE("File name cannot be empty, not saving the file");
const char kNotDocumentText[] =
    wxTRANSLATE(" file not in correct format or has been edited manually - open failed");
const char kUnreadableText[] = wxTRANSLATE("%s could not be read (%s) - open failed");
const char kDamagedText[] = wxTRANSLATE(
    "%s is damaged (%s) and %s.\n\nWhat was read is shown as an untitled document, so "
    "that saving it cannot overwrite the damaged file.");
const char kSavedWithNoteText[] = wxTRANSLATE("%s was saved, but %s.");
const char kSaveFailedText[] = wxTRANSLATE(
    "The asset document could not be saved to %s: %s.\n\nNo file was changed; the "
    "document still holds your unsaved changes.");

const char kChangedOnDiskCaption[] = wxTRANSLATE("File changed on disk");
const char kChangedOnDiskText[] = wxTRANSLATE(
    "%s was changed on disk since it was opened or saved here (by another program or another "
    "copy of this one) - do you want to overwrite it with this document?");

bool HasFileName(const wxString& name) {
    return !name.empty() && name != kUntitled;
}

wxString AssetsReadText(size_t count) {
    if (count == 0) {
        return _("no asset could be read");
    }
    return wxString::Format(wxPLURAL("only the first asset could be read",
                                     "only the first %zu assets could be read", count),
                            count);
}

// Why a file could not be opened at all: no document, or not readable.
wxString OpenFailure(const wxString& path, const ReadResult& read) {
    return read.status == ReadStatus::kNotDocument
               ? path + wxGetTranslation(kNotDocumentText)
               : wxString::Format(wxGetTranslation(kUnreadableText), path, read.message);
}

}  // namespace

bool OfferToSave(FrameContext& context) {
    const MyDocument& document = context.Document();
    if (!document.IsModified()) {
        return true;
    }
    const int answer =
        wxMessageBox(wxString::Format(wxGetTranslation(kSavePromptText),
                                      ShownDocumentName(document.m_file_name)),
                     wxGetTranslation(kSaveQuestionCaption), wxYES_NO | wxCANCEL | wxCENTRE);
    if (answer == wxYES) {
        return SaveDocument(context);
    }
    return answer == wxNO;
}

void RefreshTree(FrameContext& context, bool expand_categories) {
    wxDataViewCtrl* tree = &context.TreeView();
    MyAssetTreeModel& model = context.TreeModel();
    // The categories were made anew without telling the control, which still holds what it
    // learnt of the old tree (the addresses of deleted nodes among it): it forgets all that
    // and reads the tree again, rather than rely on collapsing and expanding the root.
    model.TreeReplaced();
    const wxDataViewItem root = model.GetRootItem();
    if (root.IsOk()) {
        tree->Select(root);
        if (tree->IsExpanded(root)) {
            tree->Collapse(root);
        }
        tree->Expand(root);
        if (expand_categories) {
            wxDataViewItemArray categories;
            model.GetChildren(root, categories);
            for (const wxDataViewItem& category : categories) {
                tree->Select(category);
                tree->Expand(category);
            }
        }
    }
    // The rows were made anew: the view starts again at the top, or it kept the old offset
    // and showed the root row cut in half.
    gtk_tree_view_scroll_to_point(GTK_TREE_VIEW(tree->GtkGetTreeView()), 0, 0);
    context.Window().Refresh();
}

namespace {

// Writes the document to the path; on failure tells the user and keeps it modified.
bool WriteDocument(FrameContext& context, const wxString& path) {
    MyDocument* document = &context.Document();
    if (path == document->m_file_name && ChangedOnDisk(path, document->DiskStamp()) &&
        wxMessageBox(wxString::Format(wxGetTranslation(kChangedOnDiskText), path),
                     wxGetTranslation(kChangedOnDiskCaption), wxYES_NO | wxCENTRE) != wxYES) {
        document->Modify(true);  // the file on disk stays; the document is still unsaved
        UpdateTitle(context);
        return false;
    }
    if (document->OnSaveDocument(path)) {
        document->m_file_name = path;
        document->Modify(false);
        UpdateTitle(context);
        if (!document->LastSaveNote().empty()) {
            wxMessageBox(wxString::Format(wxGetTranslation(kSavedWithNoteText), path,
                                          document->LastSaveNote()),
                         wxGetTranslation(kMessageCaption), wxOK | wxCENTRE);
        }
        return true;
    }
    document->Modify(true);
    UpdateTitle(context);
    wxMessageBox(
        wxString::Format(wxGetTranslation(kSaveFailedText), path, document->LastSaveError()),
        wxGetTranslation(kSaveErrorCaption), wxOK | wxCENTRE);
    return false;
}

}  // namespace

void UpdateTitle(FrameContext& context) {
    const MyDocument& document = context.Document();
    context.Window().SetTitle(FormatFrameTitle(document.m_file_name, document.IsModified()));
}

void MarkModified(FrameContext& context) {
    context.Document().Modify(true);
    context.Report().stale = true;
    UpdateTitle(context);
}

void NewDocument(FrameContext& context) {
    if (!OfferToSave(context)) {
        return;
    }
    MyDocument& document = context.Document();
    document.m_file_name = kUntitled;
    context.ClearAssetTree();
    context.TreeModel().CreateDefaultCategories();
    document.Modify(false);
    UpdateTitle(context);
    context.Report().stale = true;
    RefreshTree(context, false);
}

void OpenDocument(FrameContext& context) {
    if (!OfferToSave(context)) {
        return;
    }
    const std::optional<wxString> chosen =
        ChooseFile({&context.Window(), wxGetTranslation(kOpenMessage), wxString(), wxString(),
                    kFileWildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST, kOpenDialogName, wxString()});
    if (!chosen) {
        return;
    }
    const wxString path = *chosen;
    if (path.empty()) {
        wxMessageBox(wxGetTranslation(kEmptyOpenPath), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return;
    }
    // A file that is no document at all is refused before anything of the current one goes:
    // the person said No to saving it only because they meant to open something else.
    const ReadResult probe = MyDocument::ProbeFile(path);
    if (probe.status != ReadStatus::kOk) {
        wxMessageBox(OpenFailure(path, probe), wxGetTranslation(kOpenErrorCaption),
                     wxOK | wxCENTRE);
        return;
    }
    MyDocument& document = context.Document();
    context.ClearAssetTree();
    document.OnOpenDocument(path);
    context.Report().stale = true;

    const ReadResult& read = document.LastRead();
    wxString problem;
    switch (read.status) {
        case ReadStatus::kOk:
            document.m_file_name = path;
            document.Modify(false);
            UpdateTitle(context);
            break;
        case ReadStatus::kDamaged:
            // What was read stays, but the document must not be bound to the damaged file.
            document.m_file_name = kUntitled;
            document.Modify(true);
            UpdateTitle(context);
            problem = wxString::Format(wxGetTranslation(kDamagedText), path, read.message,
                                       AssetsReadText(read.assets_read));
            break;
        case ReadStatus::kNotDocument:
        case ReadStatus::kUnreadable:
            context.ClearAssetTree();
            context.TreeModel().CreateDefaultCategories();
            document.m_file_name = kUntitled;
            document.Modify(false);
            UpdateTitle(context);
            // Only when the file changed between the look at its start and the reading.
            problem = OpenFailure(path, read);
            break;
    }
    // The tree is shown as it now is before the message runs its own event loop, so the
    // control never draws or is used from what it knew of the tree that was emptied.
    RefreshTree(context, true);
    if (!problem.empty()) {
        wxMessageBox(problem, wxGetTranslation(kOpenErrorCaption), wxOK | wxCENTRE);
    }
}

bool SaveDocument(FrameContext& context) {
    const wxString file_name = context.Document().m_file_name;
    if (!HasFileName(file_name)) {
        return SaveDocumentAs(context);
    }
    return WriteDocument(context, file_name);
}

bool SaveDocumentAs(FrameContext& context) {
    MyDocument& document = context.Document();
    document.Modify(true);
    // A named document is offered under its own name in its own folder.
    wxString folder;
    wxString name;
    if (HasFileName(document.m_file_name)) {
        const wxFileName current(document.m_file_name);
        folder = current.GetPath();
        name = current.GetFullName();
    }
    const std::optional<wxString> chosen =
        ChooseFile({&context.Window(), wxGetTranslation(kSaveMessage), folder, name, kFileWildcard,
                    wxFD_SAVE | wxFD_OVERWRITE_PROMPT, kSaveDialogName, kFileExtension});
    if (!chosen) {
        return false;
    }
    if (chosen->empty()) {
        wxMessageBox(wxGetTranslation(kEmptySavePath), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return false;
    }
    return WriteDocument(context, *chosen);
}
