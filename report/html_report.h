// The HTML report as lines, built from the asset tree for a given day, and the writing
// of those lines to a file. No dialogs here: callers decide what the user sees.
#pragma once

#include <vector>

#include <wx/string.h>

class MyAssetTreeModel;
class wxDateTime;

// The page's lines in order, without line endings. `today` must be a valid date.
std::vector<wxString> BuildReportLines(const MyAssetTreeModel& model, const wxDateTime& today);

// Writes the lines as UTF-8, each ended by "\n", replacing the file only once everything
// was written (as documents are saved): a failure leaves an existing file as it was. On failure
// returns false and puts the message for the user into *error (when error is not null).
bool WriteReportFile(const wxString& path, const std::vector<wxString>& lines, wxString* error);

// Builds the page and writes it as WriteReportFile does, each line as soon as it is made:
// the same bytes, without holding the whole page in memory first.
bool WriteReport(const wxString& path, const MyAssetTreeModel& model, const wxDateTime& today,
                 wxString* error);

// Whether an expiry date text ("dd/mm/yyyy") is today or earlier. A text that does not
// split into three pieces at "/" is no date and never expired; three pieces that do not
// make a calendar date (31/02/2020, 00/05/2020, aa/bb/cccc) count as expired, so the
// report flags them for the user to check.
bool IsExpired(const wxString& date_text, const wxDateTime& today);

// The text with &, <, >, " and ' written as character references, for HTML text and
// attribute values alike.
wxString EscapeHtml(const wxString& text);

// Whether a web site may become a link: it begins with "http://" or "https://", in any
// letter case.
bool IsWebLink(const wxString& site);

// The messages WriteReportFile gives.
extern const char kReportOpenError[];
extern const char kReportWriteError[];  // "%s": the path
