// "Create HTML report": the report file is chosen, written from the tree and offered to
// the browser; print and preview write it silently and hand it to the printing object.
#include "gui/report/report_commands.h"

#include "core/document/private_folder.h"
#include "core/document/safe_save.h"
#include "core/report/html_report.h"
#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"
#include "gui/document/my_document.h"
#include "gui/report/printing.h"

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

const char kTempReportFile[] = "tempReport.htm";
const char kNoTempFolder[] = wxTRANSLATE("The report for printing could not be written: %s");
const char kChooseReportMessage[] = wxTRANSLATE("Choose a file to write HTML report");
// REPORT.HTM shows as well as report.htm.
const FileFilter kReportFilters[] = {
    {wxTRANSLATE("HTML files (*.htm;*.html)"), "*.[hH][tT][mM];*.[hH][tT][mM][lL]"}};
const char kReportExtension[] = "htm";
const char kChooseReportName[] = "Choose a report file name";
const char kReviewQuestion[] =
    wxTRANSLATE("HTML Report is created in file %s - do you wish to review it on the browser?");
const char kReviewCaption[] = wxTRANSLATE("HTML Report");
const char kBrowserFailed[] =
    wxTRANSLATE("The web browser could not be started. The report is in file %s");
const char kReportHeader[] = "Asset Report";
// After a space, so that the page numbers go to a line of their own rather than off the
// page when a long path fills the line.
const char kFooterPageNumbers[] = " (@PAGENUM@/@PAGESCNT@)<hr>";

// The folder of the document's file; empty (the dialog's own choice) while it has none.
wxString DocumentFolder(const MyDocument& document) {
    if (document.m_file_name.empty() || document.m_file_name == kUntitled) {
        return wxString();
    }
    wxFileName file(document.m_file_name);
    file.MakeAbsolute();
    return file.GetPath();
}

// The header and the footer naming the report file, for print and preview alike, so that
// both show the same pages.
void SetPageTexts(wxHtmlEasyPrinting& printer, const wxString& report_file) {
    CallReportPrinter(printer, {ReportPrintCall::kSetHeader, kReportHeader});
    CallReportPrinter(printer,
                      {ReportPrintCall::kSetFooter, EscapeHtml(report_file) + kFooterPageNumbers});
}

}  // namespace

wxString WriteHtmlReport(FrameContext& context, int mode) {
    wxString path;
    if (mode == kSilentReport) {
        // Not the working folder: from a desktop launcher that is the home folder.
        wxString error;
        const wxString folder = context.Report().folder.Path(&error);
        if (folder.empty()) {
            wxMessageBox(wxString::Format(wxGetTranslation(kNoTempFolder), error),
                         wxGetTranslation(kMessageCaption), wxOK | wxCENTRE);
            return wxString();
        }
        path = wxFileName(folder, kTempReportFile).GetFullPath();
    } else {
        FileChoiceRequest request;
        request.parent = &context.Window();
        request.message = wxGetTranslation(kChooseReportMessage);
        request.wildcard = FileWildcard(kReportFilters);
        // A save dialog: it can name a file that does not exist yet, and asks before
        // replacing one that does.
        request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
        request.name = kChooseReportName;
        request.default_extension = kReportExtension;
        request.default_dir = DocumentFolder(context.Document());
        const std::optional<wxString> chosen = ChooseFile(request);
        if (!chosen) {
            return wxString();
        }
        path = *chosen;
    }

    wxString error;
    const wxDateTime today = wxDateTime::Today();
    if (!WriteReport(path, context.TreeModel().Tree(), today, &error)) {
        wxMessageBox(error, wxGetTranslation(kMessageCaption), wxOK | wxCENTRE);
        return wxString();
    }
    const ReportState report = context.Report();
    report.stale = false;
    report.file = path;
    report.day = today;
    report.written = StampOfFile(path);

    if (mode == kInteractiveReport &&
        wxMessageBox(wxString::Format(wxGetTranslation(kReviewQuestion), path),
                     wxGetTranslation(kReviewCaption), wxYES_NO | wxCENTRE) == wxYES &&
        !LaunchBrowser(path, wxBROWSER_NEW_WINDOW)) {
        wxMessageBox(wxString::Format(wxGetTranslation(kBrowserFailed), path),
                     wxGetTranslation(kMessageCaption), wxOK | wxCENTRE);
    }
    return path;
}

wxString GetReportFile(FrameContext& context) {
    const ReportState report = context.Report();
    // A report the user deleted since cannot be reused, one written on an earlier day may
    // miss what has expired since, and one changed since it was written may hold another
    // window's inventory: write a fresh one.
    if (report.file.empty() || report.stale || !report.day.IsValid() ||
        report.day != wxDateTime::Today() || !report.written.exists ||
        StampOfFile(report.file) != report.written) {
        return WriteHtmlReport(context, kSilentReport);
    }
    return report.file;
}

wxString PrepareReportPages(FrameContext& context) {
    const wxString file = GetReportFile(context);
    if (!file.empty()) {
        SetPageTexts(context.Printer(), file);
    }
    return file;
}

void PrintReport(FrameContext& context) {
    const wxString file = GetReportFile(context);
    if (file.empty()) {
        return;  // the writer has told the user already
    }
    SetPageTexts(context.Printer(), file);
    CallReportPrinter(context.Printer(), {ReportPrintCall::kPrintFile, file});
}

void PreviewReport(FrameContext& context) {
    const wxString file = GetReportFile(context);
    if (file.empty()) {
        return;
    }
    SetPageTexts(context.Printer(), file);
    CallReportPrinter(context.Printer(), {ReportPrintCall::kPreviewFile, file});
}

void SetUpReportPages(FrameContext& context) {
    CallReportPrinter(context.Printer(), {ReportPrintCall::kPageSetup, wxString()});
}
