// The report as a PDF file: a summary page for an insurer, then the pages Print makes, drawn
// straight into the file on the paper of the user's locale, with a progress dialog that can
// cancel.
#pragma once

#include <functional>
#include <iosfwd>

#include <wx/string.h>

class FrameContext;
class wxPrintout;

// A sheet of paper, landscape: width is the long side.
struct PdfPaper {
    wxString name;  // GTK's name of the paper, e.g. "na_letter", "iso_a4"
    double width_mm = 0;
    double height_mm = 0;
};

// The paper of the user's locale (LC_PAPER), as GTK's print dialog proposes it: Letter in
// en_US and en_CA, A4 in de_DE, en_GB and most other places; Letter, the report's own paper,
// in the C locale, which names no country. Turned landscape as the report prints.
PdfPaper LocalePaper();

// Told before each page is drawn (page, count); false stops the writing.
using PdfPageProgress = std::function<bool(int page, int pages)>;

// Draws every page of the printout into `out` as a PDF at the printer resolution used for
// pictures. False when `progress` stopped it (*cancelled set) or the PDF could not be made
// (*error says why, when not null).
bool WritePdfPages(wxPrintout& printout, const PdfPaper& paper, std::ostream& out,
                   const PdfPageProgress& progress, bool* cancelled, wxString* error);

struct PdfExportResult {
    bool ok = false;
    // Nothing more to say: the user cancelled, or has been told already why no file came.
    bool quiet = false;
    wxString error;  // why the file could not be written, when neither
};

// File > Export... "Report as PDF": the summary page and the report as Print makes it (the
// same report file, header and footer), written to `path` only once complete. A cancelled
// or failed export leaves whatever was at `path` as it was.
PdfExportResult ExportReportPdf(FrameContext& context, const wxString& path);

// Tests only: called after each page is drawn, before the progress dialog is updated (and so
// before a press of its Cancel is seen). Empty in the program.
using PdfPageObserver = std::function<void(int page)>;
PdfPageObserver& PdfPageObserverSlot();
