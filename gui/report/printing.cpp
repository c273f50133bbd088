// The report's printing object: the printouts the toolkit lays the report out with, the
// preview, the report's colour tags for its renderer, and the slot tests redirect.
#include "gui/report/printing.h"

#include "gui/report/report_printout.h"

#include <memory>

#include <malloc.h>

#include <wx/app.h>
#include <wx/html/m_templ.h>
#include <wx/print.h>
#include <wx/statusbr.h>

namespace {

// The toolkit's own default size for printed text, as its easy printing sets it.
constexpr int kPrintFontSize = 12;

// The colours a browser gives the report's own tags through its style block, which the
// toolkit's renderer does not read.
const wxColour kRedText(255, 0, 0);
const wxColour kBlueText(0, 0, 255);

// The preview window's title after the printer's name, as the toolkit's own preview has it.
const char kPreviewTitleSuffix[] = wxTRANSLATE(" Preview");
const wxPoint kPreviewPosition(100, 100);
const wxSize kPreviewSize(650, 500);
// The preview's status line, in the toolkit's own words.
const char kPageOfPages[] = wxTRANSLATE("Page %d of %d");
const char kPageAlone[] = wxTRANSLATE("Page %d");

// A preview whose last page is the report's last once the printout has counted its pages:
// the toolkit's preview asks the printout for the count only before the first page.
class ReportPrintPreview : public wxPrintPreview {
public:
    ReportPrintPreview(ReportPrintout* preview, wxPrintout* print, wxPrintDialogData* data)
        : wxPrintPreview(preview, print, data), m_printout(preview) {}

    int GetMaxPage() const override {
        const int counted = m_printout->CountedPages();
        return counted > 0 ? counted : wxPrintPreview::GetMaxPage();
    }

    // What the status line should say of the page on show. The toolkit's own text names the
    // page bound the preview was opened with, which is no page count at all.
    wxString PageStatus() const {
        const int counted = m_printout->CountedPages();
        return counted > 0
                   ? wxString::Format(wxGetTranslation(kPageOfPages), GetCurrentPage(), counted)
                   : wxString::Format(wxGetTranslation(kPageAlone), GetCurrentPage());
    }

private:
    ReportPrintout* m_printout;
};

// The allocator keeps the pages' freed memory for itself; hand it back to the system so that
// the program is as small after a preview or a print as before it.
void ReleaseFreedMemory() {
    malloc_trim(0);
}

}  // namespace

// <REDTEXT> and <BLUETEXT> colour what they enclose, as the page's style block asks.
TAG_HANDLER_BEGIN(REPORT_COLOURS, "REDTEXT,BLUETEXT")
    TAG_HANDLER_CONSTR(REPORT_COLOURS) {}
    TAG_HANDLER_PROC(tag) {
        const wxColour previous = m_WParser->GetActualColor();
        const wxColour colour = tag.GetName() == "REDTEXT" ? kRedText : kBlueText;
        m_WParser->SetActualColor(colour);
        m_WParser->GetContainer()->InsertCell(new wxHtmlColourCell(colour));
        ParseInner(tag);
        m_WParser->SetActualColor(previous);
        m_WParser->GetContainer()->InsertCell(new wxHtmlColourCell(previous));
        return true;
    }
TAG_HANDLER_END(REPORT_COLOURS)

TAGS_MODULE_BEGIN(ReportColours)
    TAGS_MODULE_ADD(REPORT_COLOURS)
TAGS_MODULE_END(ReportColours)

ReportEasyPrinting::ReportEasyPrinting(const wxString& name, wxWindow* parent)
    : wxHtmlEasyPrinting(name, parent) {}

void ReportEasyPrinting::SetPageHeader(const wxString& header) {
    m_header = header;
    SetHeader(header, wxPAGE_ALL);
}

void ReportEasyPrinting::SetPageFooter(const wxString& footer) {
    m_footer = footer;
    SetFooter(footer, wxPAGE_ALL);
}

wxHtmlPrintout* ReportEasyPrinting::CreatePrintout() {
    ReportPrintout::Texts texts;
    texts.header = m_header;
    texts.footer = m_footer;
    texts.font_size = kPrintFontSize;
    return new ReportPrintout(GetName(), texts, *GetPageSetupData());
}

wxHtmlPrintout* ReportEasyPrinting::NewPrintout(const wxString& file) {
    auto* printout = static_cast<ReportPrintout*>(CreatePrintout());
    printout->LoadReport(file);
    return printout;
}

bool ReportEasyPrinting::PrintReport(const wxString& file) {
    const std::unique_ptr<wxHtmlPrintout> printout(NewPrintout(file));
    const bool printed = DoPrint(printout.get());
    ReleaseFreedMemory();
    return printed;
}

bool ReportEasyPrinting::PreviewReport(const wxString& file) {
    // The preview owns both printouts; the second prints from the preview's own button.
    return DoPreview(NewPrintout(file), NewPrintout(file));
}

bool ReportEasyPrinting::DoPreview(wxHtmlPrintout* preview, wxHtmlPrintout* print) {
    wxPrintDialogData data(*GetPrintData());
    wxPrintPreview* print_preview = nullptr;
    if (auto* report_preview = dynamic_cast<ReportPrintout*>(preview)) {
        print_preview = new ReportPrintPreview(report_preview, print, &data);
        report_preview->AttachPreview(print_preview);
    } else {
        print_preview = new wxPrintPreview(preview, print, &data);
    }
    if (!print_preview->IsOk()) {
        delete print_preview;
        return false;
    }
    // The frame owns the preview, and the preview the printouts, from here on.
    auto* frame = new wxPreviewFrame(print_preview, GetParentWindow(),
                                     GetName() + wxGetTranslation(kPreviewTitleSuffix),
                                     kPreviewPosition, kPreviewSize);
    frame->Bind(wxEVT_DESTROY, [frame](wxWindowDestroyEvent& event) {
        event.Skip();
        if (event.GetEventObject() == frame) {
            // Once the laid-out pages are freed, give the memory back to the system.
            wxTheApp->CallAfter([] { ReleaseFreedMemory(); });
        }
    });
    if (auto* report_print_preview = dynamic_cast<ReportPrintPreview*>(print_preview)) {
        // The toolkit writes its own text each time it draws a page; put it right after.
        frame->Bind(wxEVT_IDLE, [frame, report_print_preview](wxIdleEvent& event) {
            event.Skip();
            const wxString status = report_print_preview->PageStatus();
            if (frame->GetStatusBar() && frame->GetStatusBar()->GetStatusText() != status) {
                frame->SetStatusText(status);
            }
        });
    }
    frame->Centre(wxBOTH);
    frame->Initialize();
    frame->Show(true);
    return true;
}

ReportPrinter& ReportPrinterSlot() {
    static ReportPrinter slot;
    return slot;
}

bool PerformReportPrintCall(wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
    auto* report_printer = dynamic_cast<ReportEasyPrinting*>(&printer);
    switch (call.kind) {
        case ReportPrintCall::kSetHeader:
            if (report_printer) {
                report_printer->SetPageHeader(call.text);
            } else {
                printer.SetHeader(call.text, wxPAGE_ALL);
            }
            return true;
        case ReportPrintCall::kSetFooter:
            if (report_printer) {
                report_printer->SetPageFooter(call.text);
            } else {
                printer.SetFooter(call.text, wxPAGE_ALL);
            }
            return true;
        case ReportPrintCall::kPrintFile:
            return report_printer ? report_printer->PrintReport(call.text)
                                  : printer.PrintFile(call.text);
        case ReportPrintCall::kPreviewFile:
            return report_printer ? report_printer->PreviewReport(call.text)
                                  : printer.PreviewFile(call.text);
        case ReportPrintCall::kPageSetup:
            printer.PageSetup();
            return true;
    }
    return false;
}

bool CallReportPrinter(wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
    if (ReportPrinterSlot()) {
        return ReportPrinterSlot()(printer, call);
    }
    return PerformReportPrintCall(printer, call);
}
