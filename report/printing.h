// The calls the report commands make on the printing object, through one function that
// tests can redirect, so that no printer, print dialog or preview window is needed.
#pragma once

#include <functional>

#include <wx/string.h>

class wxHtmlEasyPrinting;

struct ReportPrintCall {
    enum Kind { kSetHeader, kSetFooter, kPrintFile, kPreviewFile, kPageSetup };
    Kind kind = kPageSetup;
    wxString text;  // the header, the footer or the file; empty for page setup
};

// Makes the call on the printing object; the toolkit's result for print and preview.
bool CallReportPrinter(wxHtmlEasyPrinting& printer, const ReportPrintCall& call);
// The same without a redirect: what tests forward to when they let a call through.
bool PerformReportPrintCall(wxHtmlEasyPrinting& printer, const ReportPrintCall& call);

using ReportPrinter = std::function<bool(wxHtmlEasyPrinting&, const ReportPrintCall&)>;
// Empty means the real printing object.
ReportPrinter& ReportPrinterSlot();
