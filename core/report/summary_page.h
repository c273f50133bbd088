// The summary page that heads the report as PDF: where the inventory stands on a day, per
// category and in all, and which covers have run out or are about to, as HTML blocks.
#pragma once

#include <vector>

#include <wx/string.h>

class wxDateTime;
struct InventorySummary;

// The page's blocks in order (title, categories, expired covers, covers expiring soon), each
// a piece of HTML that the printout lays out whole where it fits and cuts between table rows
// where it does not. Every text from the document is escaped. `made` is the day the summary
// was taken, `document_name` the document's file name as the user knows it.
std::vector<wxString> BuildSummaryBlocks(const InventorySummary& summary, const wxDateTime& made,
                                         const wxString& document_name);

// The fixed texts of the page, in English as the report it heads.
extern const char kSummaryTitle[];       // "Inventory Summary"
extern const char kSummaryNoExpired[];   // said where the expired list would be
extern const char kSummaryNoExpiring[];  // "%ld": the days looked ahead
