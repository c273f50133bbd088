// The printing object of the report, and the calls the report commands make on it through
// one function that tests can redirect, so that no printer, print dialog or preview window
// is needed.
#pragma once

#include <functional>

#include <wx/html/htmprint.h>
#include <wx/string.h>

struct ReportPrintCall {
    enum Kind { kSetHeader, kSetFooter, kPrintFile, kPreviewFile, kPageSetup };
    Kind kind = kPageSetup;
    wxString text;  // the header, the footer or the file; empty for page setup
};

// The toolkit's easy printing, with printouts that lay the report out one block at a time,
// offer every page in the print dialog and show the report's colours (see printing.cpp and
// report_printout.cpp).
class ReportEasyPrinting : public wxHtmlEasyPrinting {
public:
    ReportEasyPrinting(const wxString& name, wxWindow* parent);

    // Also kept here: the toolkit keeps them out of reach of the printouts made below.
    void SetPageHeader(const wxString& header);
    void SetPageFooter(const wxString& footer);

    // A printout of the file as print and preview make it: header, footer, fonts and
    // margins set. The caller owns it.
    wxHtmlPrintout* NewPrintout(const wxString& file);

    // Print and preview of a report file through the program's own printouts.
    bool PrintReport(const wxString& file);
    bool PreviewReport(const wxString& file);

protected:
    wxHtmlPrintout* CreatePrintout() override;
    bool DoPreview(wxHtmlPrintout* preview, wxHtmlPrintout* print) override;

private:
    wxString m_header;
    wxString m_footer;
};

// Makes the call on the printing object; the toolkit's result for print and preview.
bool CallReportPrinter(wxHtmlEasyPrinting& printer, const ReportPrintCall& call);
// The same without a redirect: what tests forward to when they let a call through.
bool PerformReportPrintCall(wxHtmlEasyPrinting& printer, const ReportPrintCall& call);

using ReportPrinter = std::function<bool(wxHtmlEasyPrinting&, const ReportPrintCall&)>;
// Empty means the real printing object.
ReportPrinter& ReportPrinterSlot();
