// The summary page's HTML: a title with the day and the document, a table of the fifteen
// categories with the grand total, and the lists of expired and soon-expiring covers.
#include "core/report/summary_page.h"

#include "core/model/field_texts.h"
#include "core/report/html_report.h"
#include "core/report/inventory_summary.h"

#include <wx/datetime.h>

const char kSummaryTitle[] = "Inventory Summary";
const char kSummaryNoExpired[] = "No insurance or warranty has expired.";
const char kSummaryNoExpiring[] = "No insurance or warranty expires within %ld days.";

namespace {

// The same frame and width as the report's own tables, so that the pages look alike; a size
// smaller and closer, so that the fifteen categories and a few covers fit on the first page.
const char kTableStart[] =
    "<FONT SIZE=-1><CENTER><TABLE CELLSPACING=1 CELLPADDING=1 BORDER COLS=1 WIDTH=\"90%\">";
const char kTableEnd[] = "</TABLE></CENTER></FONT><BR>";
const char kTitleLine[] = "<h2><BLUETEXT><CENTER>%s</CENTER></BLUETEXT></h2>";
const char kMadeOn[] = "Made on";
const char kDocument[] = "Document";
const char kCategory[] = "Category";
const char kAssets[] = "Assets";
const char kTotal[] = "Total";
const char kGrandTotal[] = "Grand total";
const char kAsset[] = "Asset";
const char kCover[] = "Cover";
const char kDate[] = "Expiry date";
const char kInsurance[] = "Insurance";
const char kWarranty[] = "Warranty";
const char kExpiredHeading[] = "Expired covers (%zu)";
const char kExpiringHeading[] = "Covers expiring within %ld days (%zu)";

wxString HeadingCell(const wxString& text) {
    return "<TD><B>" + text + "</B></TD>";
}

wxString Cell(const wxString& text) {
    return "<TD>" + EscapeHtml(text) + "</TD>";
}

// Numbers line up on the right, as in the tree's total column.
wxString NumberCell(const wxString& text) {
    return "<TD ALIGN=RIGHT>" + EscapeHtml(text) + "</TD>";
}

wxString CoverList(const wxString& heading, const std::vector<ExpiryEntry>& entries,
                   const wxString& none) {
    // A bold line rather than a heading tag, whose room above and below would push the
    // second list off the first page.
    wxString html = "<CENTER><FONT SIZE=+1><B>" + heading + "</B></FONT></CENTER>\n";
    if (entries.empty()) {
        return html + "<CENTER>" + none + "</CENTER><BR>\n";
    }
    html += wxString(kTableStart) + "\n<TR ALIGN=LEFT>" + HeadingCell(kCategory) +
            HeadingCell(kAsset) + HeadingCell(kCover) + HeadingCell(kDate) + "</TR>\n";
    for (const ExpiryEntry& entry : entries) {
        html += "<TR ALIGN=LEFT>" + Cell(entry.category) + Cell(entry.asset) +
                Cell(entry.cover == ExpiryEntry::Cover::kInsurance ? kInsurance : kWarranty) +
                Cell(entry.date) + "</TR>\n";
    }
    return html + kTableEnd;
}

}  // namespace

std::vector<wxString> BuildSummaryBlocks(const InventorySummary& summary, const wxDateTime& made,
                                         const wxString& document_name) {
    std::vector<wxString> blocks;
    blocks.push_back(wxString::Format(kTitleLine, kSummaryTitle) + "\n<CENTER><B>" + kMadeOn +
                     "</B> " + EscapeHtml(FormatDateText(made)) + " &nbsp; <B>" + kDocument +
                     "</B> " + EscapeHtml(document_name) + "</CENTER><BR>\n");

    wxString categories = wxString(kTableStart) + "\n<TR ALIGN=LEFT>" + HeadingCell(kCategory) +
                          HeadingCell(kAssets) + HeadingCell(kTotal) + "</TR>\n";
    for (const CategorySummary& category : summary.categories) {
        categories += "<TR ALIGN=LEFT>" + Cell(category.name) +
                      NumberCell(wxString::Format("%zu", category.assets)) +
                      NumberCell(category.total) + "</TR>\n";
    }
    categories += "<TR ALIGN=LEFT>" + HeadingCell(kGrandTotal) + "<TD ALIGN=RIGHT><B>" +
                  wxString::Format("%zu", summary.assets) + "</B></TD><TD ALIGN=RIGHT><B>" +
                  EscapeHtml(summary.total) + "</B></TD></TR>\n" + kTableEnd;
    blocks.push_back(categories);

    blocks.push_back(CoverList(wxString::Format(kExpiredHeading, summary.expired.size()),
                               summary.expired, kSummaryNoExpired));
    blocks.push_back(
        CoverList(wxString::Format(kExpiringHeading, summary.within_days, summary.expiring.size()),
                  summary.expiring, wxString::Format(kSummaryNoExpiring, summary.within_days)));
    return blocks;
}
