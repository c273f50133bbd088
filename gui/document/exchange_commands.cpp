// File > Import... and Export...: a CSV or JSON export read into a new document, and the
// document written out as CSV, JSON or a spreadsheet workbook, with the same code and
// messages as chattelbook-cli, or as the report with its pictures inside, to be mailed or
// archived as one file.
#include "gui/document/exchange_commands.h"

#include "core/document/safe_save.h"
#include "core/exchange/exchange.h"
#include "core/report/html_report.h"
#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"
#include "gui/document/document_commands.h"
#include "gui/document/my_document.h"
#include "gui/report/pdf_report.h"

#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include <wx/datetime.h>
#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

namespace {

const char kImportErrorCaption[] = wxTRANSLATE("File Import Error");
const char kExportErrorCaption[] = wxTRANSLATE("File Export Error");

const char kImportMessage[] = wxTRANSLATE("Choose a CSV or JSON file to import");
const char kImportDialogName[] = "Import a file";
const FileFilter kImportFilters[] = {
    {wxTRANSLATE("CSV and JSON files (*.csv;*.json)"), "*.[cC][sS][vV];*.[jJ][sS][oO][nN]"}};
const char kEmptyImportPath[] =
    wxTRANSLATE("File name cannot be empty, not able to import the file");

const char kExportMessage[] = wxTRANSLATE("Choose a file to export the asset document to");
const char kExportDialogName[] = "Export the asset document";
// In the order of ExportFilter below.
const FileFilter kExportFilters[] = {
    {wxTRANSLATE("CSV file (*.csv)"), "*.[cC][sS][vV]"},
    {wxTRANSLATE("JSON file (*.json)"), "*.[jJ][sS][oO][nN]"},
    {wxTRANSLATE("Spreadsheet (*.xlsx)"), "*.[xX][lL][sS][xX]"},
    {wxTRANSLATE("Report with pictures (single file) (*.htm;*.html)"),
     "*.[hH][tT][mM];*.[hH][tT][mM][lL]"},
    {wxTRANSLATE("Report as PDF (*.pdf)"), "*.[pP][dD][fF]"},
};
const char kEmptyExportPath[] = wxTRANSLATE("File name cannot be empty, not exporting the file");
const char kExportFailed[] = wxTRANSLATE("%s: could not be written: %s");

// The export filters in the order of kExportFilters, and the extension each adds.
enum ExportFilter { kCsvFilter, kJsonFilter, kXlsxFilter, kEmbeddedReportFilter, kPdfReportFilter };
const char* const kExportExtensions[] = {"csv", "json", "xlsx", "htm", "pdf"};

const char kReportCaption[] = wxTRANSLATE("Report with pictures");
const char kUnreadablePictures[] = wxTRANSLATE(
    "The report was written to %s, but these pictures could not be read; their cells link to "
    "the file instead of holding the picture:\n\n%s");
// A file with several refused values: its first line over the others, which scroll in a
// box of their own (one a line), so that twenty of them still leave the OK button on a
// small screen and can be copied into a note.
constexpr int kProblemsWidth = 720;
constexpr int kProblemsHeight = 260;
constexpr int kProblemsBorder = 10;

// A box taller than the screen helps no one: the rest is counted, not listed.
constexpr size_t kMaxListedPictures = 20;
const char kMorePictures[] = wxTRANSLATE("\n... and %zu more");

// A name typed with one of the export extensions says which format the person wants,
// whichever filter the dialog was left at: "inventory.pdf" under "CSV file" is a PDF, not a
// table in a file named .pdf. Other extensions leave the choice to the filter.
int FilterOfTypedName(const wxString& path, int chosen) {
    const wxString extension = wxFileName(path).GetExt().Lower();
    if (extension == "html") {
        return kEmbeddedReportFilter;
    }
    for (size_t k = 0; k < std::size(kExportExtensions); ++k) {
        if (extension == kExportExtensions[k]) {
            return static_cast<int>(k);
        }
    }
    return chosen;
}

wxString UnreadablePicturesText(const wxString& report, const std::vector<wxString>& paths) {
    wxString list;
    for (size_t i = 0; i < paths.size() && i < kMaxListedPictures; ++i) {
        list += (i == 0 ? "" : "\n") + paths[i];
    }
    if (paths.size() > kMaxListedPictures) {
        list +=
            wxString::Format(wxGetTranslation(kMorePictures), paths.size() - kMaxListedPictures);
    }
    return wxString::Format(wxGetTranslation(kUnreadablePictures), report, list);
}

// Why a file was not imported: one line in a message box; the lines of several refused
// values as the companion prints them, the first above and the others in a list.
void ShowImportRefusal(wxWindow* parent, const wxString& problem) {
    const size_t first_end = problem.find('\n');
    if (first_end == wxString::npos) {
        wxMessageBox(problem, wxGetTranslation(kImportErrorCaption), wxOK | wxCENTRE);
        return;
    }
    wxDialog dialog(parent, wxID_ANY, wxGetTranslation(kImportErrorCaption), wxDefaultPosition,
                    wxDefaultSize, wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER);
    auto* first = new wxStaticText(&dialog, wxID_ANY, problem.substr(0, first_end));
    first->Wrap(dialog.FromDIP(kProblemsWidth));
    auto* others =
        new wxTextCtrl(&dialog, wxID_ANY, problem.substr(first_end + 1), wxDefaultPosition,
                       dialog.FromDIP(wxSize(kProblemsWidth, kProblemsHeight)),
                       wxTE_MULTILINE | wxTE_READONLY | wxTE_DONTWRAP);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(first, 0, wxALL, kProblemsBorder);
    sizer->Add(others, 1, wxLEFT | wxRIGHT | wxEXPAND, kProblemsBorder);
    if (wxSizer* buttons = dialog.CreateSeparatedButtonSizer(wxOK)) {
        sizer->Add(buttons, 0, wxALL | wxEXPAND, kProblemsBorder);
    }
    dialog.SetSizerAndFit(sizer);
    dialog.SetEscapeId(wxID_OK);
    dialog.CentreOnParent();
    if (wxWindow* ok = dialog.FindWindow(wxID_OK)) {
        ok->SetFocus();
    }
    dialog.ShowModal();
}

}  // namespace

void ImportDocument(FrameContext& context) {
    if (!OfferToSave(context)) {
        return;
    }
    const std::optional<wxString> chosen =
        ChooseFile({&context.Window(), wxGetTranslation(kImportMessage), wxString(), wxString(),
                    FileWildcard(kImportFilters), wxFD_OPEN | wxFD_FILE_MUST_EXIST,
                    kImportDialogName, wxString()});
    if (!chosen) {
        return;
    }
    if (chosen->empty()) {
        wxMessageBox(wxGetTranslation(kEmptyImportPath), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return;
    }
    // Read into a model of its own first: a refused file leaves the document as it was.
    AssetTree imported;
    DocumentHeader header;
    wxString problem;
    if (!ImportDocumentFile(*chosen, imported, header, problem)) {
        ShowImportRefusal(&context.Window(), problem);
        return;
    }
    // Into the frame's own tree, so that the view, the document and the frame keep the one
    // model they share.
    context.ClearAssetTree();
    context.TreeModel().Tree().TakeCategoriesOf(imported);
    context.Document().SetHeader(header);
    // A new document: nothing is saved yet, and Save must ask for a name rather than
    // write over the file it came from.
    context.Document().m_file_name = kUntitled;
    MarkModified(context);
    RefreshTree(context, true);
}

void ExportDocument(FrameContext& context) {
    int filter = kCsvFilter;
    FileChoiceRequest request;
    request.parent = &context.Window();
    request.message = wxGetTranslation(kExportMessage);
    request.wildcard = FileWildcard(kExportFilters);
    request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
    request.name = kExportDialogName;
    request.chosen_filter = &filter;
    request.filter_extensions.assign(std::begin(kExportExtensions), std::end(kExportExtensions));
    const std::optional<wxString> chosen = ChooseFile(request);
    if (!chosen) {
        return;
    }
    const wxString path = *chosen;
    if (path.empty()) {
        wxMessageBox(wxGetTranslation(kEmptyExportPath), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return;
    }
    filter = FilterOfTypedName(path, filter);
    if (filter == kEmbeddedReportFilter) {
        std::vector<wxString> unreadable;
        wxString error;
        if (!WriteReport(path, context.TreeModel().Tree(), wxDateTime::Today(), &error,
                         ReportPictures::kEmbedded, &unreadable)) {
            wxMessageBox(error, wxGetTranslation(kExportErrorCaption), wxOK | wxCENTRE);
        } else if (!unreadable.empty()) {
            wxMessageBox(UnreadablePicturesText(path, unreadable), wxGetTranslation(kReportCaption),
                         wxOK | wxCENTRE);
        }
        return;
    }
    if (filter == kPdfReportFilter) {
        const PdfExportResult pdf = ExportReportPdf(context, path);
        if (!pdf.ok && !pdf.quiet) {
            wxMessageBox(wxString::Format(wxGetTranslation(kExportFailed), path, pdf.error),
                         wxGetTranslation(kExportErrorCaption), wxOK | wxCENTRE);
        }
        return;
    }
    const AssetTree& tree = context.TreeModel().Tree();
    const DocumentHeader header = context.Document().Header();
    std::string text;
    if (filter == kXlsxFilter) {
        wxString error;
        if (!ExportXlsx(tree, header, text, error)) {
            wxMessageBox(wxString::Format(wxGetTranslation(kExportFailed), path, error),
                         wxGetTranslation(kExportErrorCaption), wxOK | wxCENTRE);
            return;
        }
    } else {
        text = filter == kJsonFilter ? ExportJson(tree, header) : ExportCsv(tree, header);
    }
    const SaveResult saved = SaveFileSafely(path, [&text](std::ostream& out) {
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
        return out.good();
    });
    if (!saved.ok) {
        wxMessageBox(wxString::Format(wxGetTranslation(kExportFailed), path, saved.error),
                     wxGetTranslation(kExportErrorCaption), wxOK | wxCENTRE);
    }
}
