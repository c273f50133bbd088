// The report commands: "Create HTML report", "Display Report", and page setup, print and
// preview of the report.
#pragma once

class FrameContext;
class wxString;

// How WriteHtmlReport runs: the user chooses the file and is offered the browser, or (print
// and preview) the temporary report is written without a dialog.
constexpr int kInteractiveReport = 0;
constexpr int kSilentReport = 1;

// Writes the report of the tree and returns its path; empty when the user cancelled the file
// choice or the file could not be written (the user has been told).
wxString WriteHtmlReport(FrameContext& context, int mode);
// The report file print and preview use: the last one, or a fresh one where it may be out of
// date.
wxString GetReportFile(FrameContext& context);
// The report file with the printing object's header and footer set for it, as Print sets
// them; empty when it could not be written (the user has been told).
wxString PrepareReportPages(FrameContext& context);
void PrintReport(FrameContext& context);
void PreviewReport(FrameContext& context);
void SetUpReportPages(FrameContext& context);

// "Display Report" (report_table.cpp): the whole tree copied into the report list.
void DisplayReport(FrameContext& context);
