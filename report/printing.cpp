// Page setup, print and preview of the report, and the file they are given.
#include "report/printing.h"

#include "app/dataview.h"
#include "report/html_report.h"

#include <wx/filefn.h>
#include <wx/html/htmprint.h>

namespace {

// Set as the header of every printed page before each print; preview does not set it.
const char kReportHeader[] = "Asset Report";
// wxHtmlEasyPrinting replaces @PAGENUM@ and @PAGESCNT@ on each page with that page's number and
// the page count, so page 2 of 5 shows "(2/5)", followed by a horizontal rule.
const char kFooterPageNumbers[] = "(@PAGENUM@/@PAGESCNT@)<hr>";
// GetReportFile passes this when it has to write a fresh report behind a print or preview command.
constexpr int kSilentReport = 1;  // WriteHtmlReport's mode without dialogs

}  // namespace

// A function-local static, so it is built on first use and every caller shares the one slot.
// Assigning a function to it redirects every later CallReportPrinter call; assigning an empty one
// restores the real printing object.
ReportPrinter& ReportPrinterSlot() {
    static ReportPrinter slot;
    return slot;
}

// Setting the header or footer and page setup give no result, so they return true. Print and
// preview return what the toolkit returns. The header and footer apply to all pages.
bool PerformReportPrintCall(wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
    switch (call.kind) {
        case ReportPrintCall::kSetHeader:
            printer.SetHeader(call.text, wxPAGE_ALL);
            return true;
        case ReportPrintCall::kSetFooter:
            printer.SetFooter(call.text, wxPAGE_ALL);
            return true;
        case ReportPrintCall::kPrintFile:
            return printer.PrintFile(call.text);
        case ReportPrintCall::kPreviewFile:
            return printer.PreviewFile(call.text);
        case ReportPrintCall::kPageSetup:
            printer.PageSetup();
            return true;
    }
    // Reached only for a kind value outside the enum.
    return false;
}

// An empty std::function tests false, so with no redirect installed the call goes to
// PerformReportPrintCall.
bool CallReportPrinter(wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
    if (ReportPrinterSlot()) {
        return ReportPrinterSlot()(printer, call);
    }
    return PerformReportPrintCall(printer, call);
}

// The report is written again when none was written, when the one written is marked stale, or when
// its file has gone. Otherwise the same path is handed back. An empty result means the writer
// failed.
wxString MyFrame::GetReportFile() {
    // A report the user deleted since cannot be reused: write a fresh one.
    if (m_report_file.empty() || m_report_stale || !wxFileExists(m_report_file)) {
        return WriteHtmlReport(kSilentReport);
    }
    return m_report_file;
}

// Header and footer are set before the print call, because printing lays out the pages with them.
void MyFrame::OnPrintReport(wxCommandEvent&) {
    const wxString file = GetReportFile();
    if (file.empty()) {
        return;  // the writer has told the user already
    }
    CallReportPrinter(*m_printer, {ReportPrintCall::kSetHeader, kReportHeader});
    CallReportPrinter(
        *m_printer, {ReportPrintCall::kSetFooter, EscapeHtml(m_report_file) + kFooterPageNumbers});
    CallReportPrinter(*m_printer, {ReportPrintCall::kPrintFile, file});
}

// Unlike printing, this sets no header or footer itself; it only hands the file to the preview.
void MyFrame::OnPreviewReport(wxCommandEvent&) {
    const wxString file = GetReportFile();
    if (file.empty()) {
        return;
    }
    CallReportPrinter(*m_printer, {ReportPrintCall::kPreviewFile, file});
}

void MyFrame::OnPageSetup(wxCommandEvent&) {
    // Page setup takes no text, so the call carries an empty string.
    CallReportPrinter(*m_printer, {ReportPrintCall::kPageSetup, wxString()});
}
