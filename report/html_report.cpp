// The HTML report page, line by line, from the asset tree; the expiry test; writing the
// page to a file so that a failed write never passes for a report.
#include "report/html_report.h"

#include "document/safe_save.h"
#include "model/field_texts.h"
#include "model/mymodels.h"

#include <ostream>
#include <utility>

#include <wx/datetime.h>

// Given when the file could not be opened at all; it names no path.
const char kReportOpenError[] =
    "Cannot open report file Report html file, hence unable to create a new report. "
    "Choose a different file name and try report creation again";
// Given when the file opened but writing failed; %s takes the path.
const char kReportWriteError[] =
    "Writing report file %s failed, hence the report was not created. "
    "Choose a different file name and try report creation again";

namespace {

const char* const kHeadLines[] = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    "<HTML>",
    "<HEAD>",
    // The file is written as UTF-8, so the page says so.
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
    "<META NAME=\"Chattelbook\" CONTENT=\"Mozilla/4.06 [en] (X11; I; Linux 2.0.35 i686) "
    "[Netscape]\">",
    "<style type=\"text/css\">",
    "REDTEXT {color:red;}",
    "BLUETEXT {color:blue;}",
    "</style>",
    "</HEAD>",
    "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0h000EF\" VLINK=\"#51188E\" "
    "ALINK=\"#FF0000\">",
    "<h2><BLUETEXT><CENTER>ASSET REPORT</CENTER></BLUETEXT></h2>",
};

// %s takes the category name, already escaped by AddCategory.
const char kCategoryLine[] = "<CENTER><H3><B>Category: %s</B></H3></CENTER>";
const char kNoAssetsLine[] =
    "<h2><REDTEXT><CENTER>There are no asset items to show on the report!</CENTER></REDTEXT></h2>";

const char kTableOpen[] = "<CENTER><TABLE CELLSPACING=1 BORDER COLS=1 WIDTH=\"90%\">";
const char kTableClose[] = "</TABLE></CENTER><BR>";
// Opens the first row of the name table and the row of the warning table; the other rows use
// kRowOpen.
const char kRowOpenSpaced[] = "<TR ALIGN=LEFT >";
const char kRowOpen[] = "<TR ALIGN=LEFT>";
const char kRowClose[] = "</TR>";
const char kLabelEnd[] = "</B></TD>";
const char kCellEnd[] = "</TD>";

// Table A.
const char kNameLabel[] = "<TD WIDTH=\"20%\" ><B>";
const char kNameValue[] = "<TD > ";
const char kNameValueEnd[] = " </TD>";

// Table B: the first pair of a row and the two pairs after it have their own prefixes.
const char kFirstLabel[] = "<TD WIDTH=\"13%\" > <B>";
const char kFirstValue[] = "<TD WIDTH=\"20%\">";
const char kOtherLabel[] = "<TD WIDTH=\"13%\" ><B>";
const char kOtherValue[] = "<TD WIDTH=\"20%\" >";
// An expired date's cell, coloured by the REDTEXT rule in the head's style.
const char kExpiryRed[] = "<TD WIDTH=\"20%\"><REDTEXT>";
const char kExpiryRedEnd[] = "</REDTEXT></TD>";
// Cells put in place of a date when the asset is not insured or has no warranty, and in place of
// an empty web site.
const char kNoInsurance[] = "<td>Asset has no insurance</td>";
const char kNoWarrantyCell[] = "<td>Asset has no warranty</td>";
const char kEmptyWebCell[] = "<td> </td>";

// Table W.
const char kWarningCell[] = "<TD WIDTH=\"100%\" ><REDTEXT><B><I>";
const char kWarningCellEnd[] = "</I></B></REDTEXT></TD>";
const char kWarrantyWarning[] = "Warning: Warranty has expired for this asset item";
const char kInsuranceWarning[] = "Warning: Insurance has expired for this asset item";
const char kBothWarning[] = "Warning: Insurance and Warranty have expired for this asset item";

// Table I.
const char kImageCell[] = "<TD WIDTH=\"33%\">";
// %s is the escaped file name and %d the slot, 1 to 3; every picture is drawn 300 by 300.
const char kImageTag[] = "<IMG SRC=\"%s\" ALT=\"image%d\" WIDTH=300 HEIGHT=300>";
// Fills a slot that has no file, numbered like the picture it stands for.
const char kImagePlaceholder[] = "Space for image %d";

const char* const kWebLinkSchemes[] = {"http://", "https://"};
constexpr char kLineEnd = '\n';

constexpr long kFirstMonth = 1;
constexpr long kLastMonth = 12;
constexpr long kFirstDay = 1;
constexpr long kFirstYear = 1;

bool IsLeapYear(long year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// month must be in 1..12. IsCalendarDate tests that before calling, thanks to the order of its &&
// terms.
long DaysInMonth(long month, long year) {
    static const long kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsCalendarDate(long day, long month, long year) {
    return year >= kFirstYear && month >= kFirstMonth && month <= kLastMonth && day >= kFirstDay &&
           day <= DaysInMonth(month, year);
}

// The comparison ignores case, so kYes in any letter case counts as set.
bool IsYes(const wxString& flag) {
    return flag.IsSameAs(kYes, false);
}

// Collects the page's lines.
class ReportPage {
public:
    explicit ReportPage(const wxDateTime& today) : m_today(today) {}

    void AddHead() {
        for (const char* line : kHeadLines) {
            Add(line);
        }
    }
    void AddCategory(const MyAssetTreeModelNode& category) {
        Add(wxString::Format(kCategoryLine, EscapeHtml(category.m_asset_name)));
    }
    void AddAsset(const MyAssetTreeModelNode& asset);
    void AddNoAssets() { Add(kNoAssetsLine); }

    std::vector<wxString> TakeLines() { return std::move(m_lines); }

private:
    void Add(const wxString& line) { m_lines.push_back(line); }
    void AddNameTable(const MyAssetTreeModelNode& asset);
    void AddDetailTable(const MyAssetTreeModelNode& asset);
    void AddDetailRow(const char* const labels[3], const wxString cells[3]);
    void AddWarningTable(const wxString& warning);
    void AddImageTable(const MyAssetTreeModelNode& asset);
    wxString ExpiryCell(const wxString& flag, const wxString& expiry, const char* absent) const;
    static wxString WebCell(const wxString& site);
    wxString WarningFor(const MyAssetTreeModelNode& asset) const;

    // A reference: the date passed in must outlive the page, which BuildReportLines keeps within
    // one call.
    const wxDateTime& m_today;
    std::vector<wxString> m_lines;
};

// Each asset gives a name table, a detail table, a warning table only when something has expired,
// and a table of three picture cells.
void ReportPage::AddAsset(const MyAssetTreeModelNode& asset) {
    const wxString warning = WarningFor(asset);
    AddNameTable(asset);
    AddDetailTable(asset);
    if (!warning.empty()) {
        AddWarningTable(warning);
    }
    AddImageTable(asset);
}

// Warranty alone, insurance alone or both expired each give their own line. An expiry counts only
// when its flag is yes; with none, the result is "".
wxString ReportPage::WarningFor(const MyAssetTreeModelNode& asset) const {
    const bool warranty_expired =
        IsYes(asset.m_has_warranty) && IsExpired(asset.m_warranty_expiry, m_today);
    const bool insurance_expired =
        IsYes(asset.m_insured) && IsExpired(asset.m_insurance_expiry, m_today);
    if (insurance_expired) {
        return warranty_expired ? kBothWarning : kInsuranceWarning;
    }
    return warranty_expired ? kWarrantyWarning : "";
}

void ReportPage::AddNameTable(const MyAssetTreeModelNode& asset) {
    Add(kTableOpen);
    Add(kRowOpenSpaced);
    Add(wxString(kNameLabel) + "Asset Name" + kLabelEnd);
    Add(kNameValue + EscapeHtml(asset.m_asset_name) + kNameValueEnd);
    Add(kRowClose);
    Add(kRowOpen);
    Add(wxString(kNameLabel) + "Description" + kLabelEnd);
    Add(kNameValue + EscapeHtml(asset.m_description) + kNameValueEnd);
    Add(kRowClose);
    Add(kTableClose);
}

// labels and cells hold three entries each. The cells come ready-made and escaped; only the labels
// get their prefixes here.
void ReportPage::AddDetailRow(const char* const labels[3], const wxString cells[3]) {
    Add(kRowOpen);
    for (int k = 0; k < 3; ++k) {
        Add(wxString(k == 0 ? kFirstLabel : kOtherLabel) + labels[k] + kLabelEnd);
        Add(cells[k]);
    }
    Add(kRowClose);
}

void ReportPage::AddDetailTable(const MyAssetTreeModelNode& asset) {
    struct PlainRow {
        const char* labels[3];
        wxString values[3];
    };
    // Total Cost is computed from the two texts beside it, not read from the asset.
    const PlainRow plain_rows[] = {
        {{"Asset location", "Purchase date", "Item Purchased at"},
         {asset.m_location, asset.m_purchase_date, asset.m_purchased_at}},
        {{"Quantity", "Cost/item", "Total Cost"},
         {asset.m_quantity, asset.m_cost_per_item,
          FormatTotalCost(asset.m_quantity, asset.m_cost_per_item)}},
        {{"Manufacturer", "Model or make", "Serial Number"},
         {asset.m_manufacturer, asset.m_model, asset.m_serial_number}},
    };

    Add(kTableOpen);
    for (const PlainRow& row : plain_rows) {
        wxString cells[3];
        for (int k = 0; k < 3; ++k) {
            // Every value is escaped, and the first cell of a row has its own prefix.
            cells[k] = (k == 0 ? kFirstValue : kOtherValue) + EscapeHtml(row.values[k]) + kCellEnd;
        }
        AddDetailRow(row.labels, cells);
    }
    // The last row's cells depend on the flags and the site.
    const char* const expiry_labels[3] = {"Insurance expiry date", "Warranty expiry date",
                                          "Store / Manufacturer Website"};
    const wxString expiry_cells[3] = {
        ExpiryCell(asset.m_insured, asset.m_insurance_expiry, kNoInsurance),
        ExpiryCell(asset.m_has_warranty, asset.m_warranty_expiry, kNoWarrantyCell),
        WebCell(asset.m_website)};
    AddDetailRow(expiry_labels, expiry_cells);
    Add(kTableClose);
}

// A flag that is not yes gives the absent cell, an expired date a red cell and any other date a
// plain one. A bad date with the flag set counts as expired and shows red.
wxString ReportPage::ExpiryCell(const wxString& flag, const wxString& expiry,
                                const char* absent) const {
    if (!IsYes(flag)) {
        return absent;
    }
    if (IsExpired(expiry, m_today)) {
        return kExpiryRed + EscapeHtml(expiry) + kExpiryRedEnd;
    }
    return kFirstValue + EscapeHtml(expiry) + kCellEnd;
}

// The escaped site fills both the href and the visible text, while the link test looks at the raw
// site.
wxString ReportPage::WebCell(const wxString& site) {
    if (site.empty()) {
        return kEmptyWebCell;
    }
    const wxString text = EscapeHtml(site);
    if (!IsWebLink(site)) {
        // Anything else (a javascript: address from a file made elsewhere) stays text.
        return "<td>" + text + "</td>";
    }
    return "<td><a href=\"" + text + "\">" + text + "</a></td>";
}

void ReportPage::AddWarningTable(const wxString& warning) {
    Add(kTableOpen);
    Add(kRowOpenSpaced);
    Add(kWarningCell + warning + kWarningCellEnd);
    Add(kRowClose);
    Add(kTableClose);
}

// The slots keep their places: an empty second file still gives a placeholder in the middle cell.
void ReportPage::AddImageTable(const MyAssetTreeModelNode& asset) {
    const wxString* images[] = {&asset.m_image_file1, &asset.m_image_file2, &asset.m_image_file3};
    Add(kTableOpen);
    int number = 1;
    for (const wxString* image : images) {
        const wxString content = image->empty()
                                     ? wxString::Format(kImagePlaceholder, number)
                                     : wxString::Format(kImageTag, EscapeHtml(*image), number);
        Add(kImageCell + content + kCellEnd);
        ++number;
    }
    Add(kTableClose);
}

}  // namespace

// A category without assets gives no heading at all. With no root, or no assets anywhere, the page
// ends with the no-assets line after the head.
std::vector<wxString> BuildReportLines(const MyAssetTreeModel& model, const wxDateTime& today) {
    ReportPage page(today);
    page.AddHead();
    bool any_asset = false;
    if (const MyAssetTreeModelNode* root = model.GetRootNode()) {
        for (const MyAssetTreeModelNode* category : root->GetChildren()) {
            if (category->GetChildren().empty()) {
                continue;
            }
            any_asset = true;
            page.AddCategory(*category);
            for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
                page.AddAsset(*asset);
            }
        }
    }
    if (!any_asset) {
        page.AddNoAssets();
    }
    return page.TakeLines();
}

// With today as 15/06/2024: "15/06/2024" and "01/07/2023" are expired, "16/06/2024" is not,
// "15/06" is no date and gives false, and "31/02/2024" is expired.
bool IsExpired(const wxString& date_text, const wxDateTime& today) {
    const DateTextPieces date = SplitDateText(date_text);
    if (date.count != 3) {
        return false;
    }
    if (!date.numeric || !IsCalendarDate(date.day, date.month, date.year)) {
        return true;
    }
    const long today_year = today.GetYear();
    const long today_month = static_cast<long>(today.GetMonth()) + 1;  // wxDateTime counts from 0
    const long today_day = today.GetDay();
    // Year, then month, then day decide, and the same day counts as expired.
    if (date.year != today_year) {
        return date.year < today_year;
    }
    if (date.month != today_month) {
        return date.month < today_month;
    }
    return date.day <= today_day;
}

wxString EscapeHtml(const wxString& text) {
    wxString escaped;
    // The length is a lower bound, since escaping only lengthens the text.
    escaped.reserve(text.length());
    for (wxUniChar c : text) {
        switch (c.GetValue()) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

bool IsWebLink(const wxString& site) {
    for (const char* scheme : kWebLinkSchemes) {
        const wxString prefix(scheme);
        // Left on a shorter text returns it whole, so "http:" alone does not match.
        if (site.Left(prefix.length()).IsSameAs(prefix, false)) {
            return true;
        }
    }
    return false;
}

// The writer lambda reports success through out.good(). SaveFileSafely's result says whether the
// file opened, and that picks the message.
bool WriteReportFile(const wxString& path, const std::vector<wxString>& lines, wxString* error) {
    const SaveResult result = SaveFileSafely(path, [&lines](std::ostream& out) {
        for (const wxString& line : lines) {
            const wxScopedCharBuffer bytes = line.utf8_str();
            // Each line goes out as UTF-8 bytes, matching the charset the head declares, followed
            // by "\n".
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.length())) << kLineEnd;
        }
        return out.good();
    });
    // error may be null; then only the return value tells of the failure.
    if (!result.ok && error) {
        *error =
            result.opened ? wxString::Format(kReportWriteError, path) : wxString(kReportOpenError);
    }
    return result.ok;
}
