// The report commands: HTML report, report table, preview and printing.
#include "app/dataview.h"

// The report commands land with the report writer.
void MyFrame::OnCreateReport(wxCommandEvent&) {}
void MyFrame::OnDisplayReport(wxCommandEvent&) {}
void MyFrame::OnPrintReport(wxCommandEvent&) {}
void MyFrame::OnPreviewReport(wxCommandEvent&) {}
void MyFrame::OnPageSetup(wxCommandEvent&) {}
wxString MyFrame::WriteHtmlReport(int) {
    return wxString();
}
wxString MyFrame::GetReportFile() {
    return wxString();
}
