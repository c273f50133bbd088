// The HTML report page, line by line, from the asset tree; writing the page to a file so
// that a failed write never passes for a report.
#include "core/report/html_report.h"

#include "core/document/regular_file.h"
#include "core/document/safe_save.h"
#include "core/document/text_encoding.h"
#include "core/model/asset_tree.h"
#include "core/model/cover_rules.h"
#include "core/model/field_texts.h"
#include "core/model/field_titles.h"
#include "core/picture/picture_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <wx/datetime.h>
#include <wx/filefn.h>

const char kReportOpenError[] =
    "Cannot open report file Report html file, hence unable to create a new report. "
    "Choose a different file name and try report creation again";
const char kReportWriteError[] =
    "Writing report file %s failed, hence the report was not created. "
    "Choose a different file name and try report creation again";

namespace {

// The page's fixed texts are wide literals: appended to a line they are copied as they
// are, where a narrow text would go through the locale's conversion each time.
const wchar_t* const kHeadLines[] = {
    L"<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    L"<HTML>",
    L"<HEAD>",
    // The file is written as UTF-8, so the page says so.
    L"<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
    L"<META NAME=\"Chattelbook\" CONTENT=\"Mozilla/4.06 [en] (X11; I; Linux 2.0.35 i686) "
    L"[Netscape]\">",
    L"<style type=\"text/css\">",
    L"REDTEXT {color:red;}",
    L"BLUETEXT {color:blue;}",
    // The picture cells keep their fixed 300 by 300 box; a browser fits the picture into it
    // with its proportions rather than stretching it.
    L"IMG {object-fit:contain;}",
    L"</style>",
    L"</HEAD>",
    L"<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0h000EF\" VLINK=\"#51188E\" "
    L"ALINK=\"#FF0000\">",
    L"<h2><BLUETEXT><CENTER>ASSET REPORT</CENTER></BLUETEXT></h2>",
};

const wchar_t kCategoryStart[] = L"<CENTER><H3><B>Category: ";
const wchar_t kCategoryEnd[] = L"</B></H3></CENTER>";
const wchar_t kNoAssetsLine[] =
    L"<h2><REDTEXT><CENTER>There are no asset items to show on the report!</CENTER></REDTEXT>"
    L"</h2>";

const wchar_t kTableOpen[] = L"<CENTER><TABLE CELLSPACING=1 BORDER COLS=1 WIDTH=\"90%\">";
const wchar_t kTableClose[] = L"</TABLE></CENTER><BR>";
const wchar_t kRowOpenSpaced[] = L"<TR ALIGN=LEFT >";
const wchar_t kRowOpen[] = L"<TR ALIGN=LEFT>";
const wchar_t kRowClose[] = L"</TR>";
const wchar_t kLabelEnd[] = L"</B></TD>";
const wchar_t kCellEnd[] = L"</TD>";

// Table A.
const wchar_t kNameLabel[] = L"<TD WIDTH=\"20%\" ><B>";
const wchar_t kNameValue[] = L"<TD > ";
const wchar_t kNameValueEnd[] = L" </TD>";

// Table B: the first pair of a row and the two pairs after it have their own prefixes.
const wchar_t kFirstLabel[] = L"<TD WIDTH=\"13%\" > <B>";
const wchar_t kFirstValue[] = L"<TD WIDTH=\"20%\">";
const wchar_t kOtherLabel[] = L"<TD WIDTH=\"13%\" ><B>";
const wchar_t kOtherValue[] = L"<TD WIDTH=\"20%\" >";
const wchar_t kExpiryRed[] = L"<TD WIDTH=\"20%\"><REDTEXT>";
const wchar_t kExpiryRedEnd[] = L"</REDTEXT></TD>";
const wchar_t kNoInsurance[] = L"<td>Asset has no insurance</td>";
const wchar_t kNoWarrantyCell[] = L"<td>Asset has no warranty</td>";
const wchar_t kEmptyWebCell[] = L"<td> </td>";
const wchar_t kPlainWebStart[] = L"<td>";
const wchar_t kPlainWebEnd[] = L"</td>";
const wchar_t kLinkStart[] = L"<td><a href=\"";
const wchar_t kLinkMiddle[] = L"\">";
const wchar_t kLinkEnd[] = L"</a></td>";

// Table W.
const wchar_t kWarningCell[] = L"<TD WIDTH=\"100%\" ><REDTEXT><B><I>";
const wchar_t kWarningCellEnd[] = L"</I></B></REDTEXT></TD>";
const wchar_t kWarrantyWarning[] = L"Warning: Warranty has expired for this asset item";
const wchar_t kInsuranceWarning[] = L"Warning: Insurance has expired for this asset item";
const wchar_t kBothWarning[] = L"Warning: Insurance and Warranty have expired for this asset item";

// Table I: an image, or the placeholder for slot n, in a cell.
const wchar_t kImageCell[] = L"<TD WIDTH=\"33%\">";
const wchar_t kImageTagStart[] = L"<IMG SRC=\"";
const wchar_t kImageTagAlt[] = L"\" ALT=\"image";
const wchar_t kImageTagEnd[] = L"\" WIDTH=300 HEIGHT=300>";
const wchar_t kImagePlaceholder[] = L"Space for image ";
constexpr wchar_t kPathSeparator = L'/';
constexpr int kImagesPerAsset = 3;

// An embedded picture's source: "data:", its type, ";base64," and the bytes in base64.
const char kDataUriStart[] = "data:";
const char kDataUriBase64[] = ";base64,";

const char kBase64Alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kBase64Pad = '=';

// The most lines one asset adds: name table 10, detail table 34, warning table 5, images 5.
constexpr size_t kMaxLinesPerAsset = 54;

constexpr char kLineEnd = '\n';
constexpr wchar_t kFirstNonAscii = 0x80;

// The character reference standing for c in HTML, or null when c stands for itself.
const wchar_t* CharacterReference(wchar_t c) {
    switch (c) {
        case L'&':
            return L"&amp;";
        case L'<':
            return L"&lt;";
        case L'>':
            return L"&gt;";
        case L'"':
            return L"&quot;";
        case L'\'':
            return L"&#39;";
        default:
            return nullptr;
    }
}

// Appends the text escaped, copying the runs between special characters whole.
void AppendEscaped(wxString& line, const wxString& text) {
    constexpr wchar_t kLastSpecial = L'>';  // every escaped character lies at or below it
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    size_t run_start = 0;
    for (size_t i = 0; i < length; ++i) {
        if (chars[i] > kLastSpecial) {
            continue;
        }
        if (const wchar_t* reference = CharacterReference(chars[i])) {
            line.append(chars + run_start, i - run_start);
            line += reference;
            run_start = i + 1;
        }
    }
    line.append(chars + run_start, length - run_start);
}

constexpr size_t kBase64GroupBytes = 3;
constexpr size_t kBase64GroupChars = 4;

size_t Base64Length(size_t bytes) {
    return (bytes + kBase64GroupBytes - 1) / kBase64GroupBytes * kBase64GroupChars;
}

// Appends the bytes in base64 with padding, as a data: URI takes them.
void AppendBase64(std::string& out, const std::string& bytes) {
    const auto* const data = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t size = bytes.size();
    size_t i = 0;
    for (; i + kBase64GroupBytes <= size; i += kBase64GroupBytes) {
        const uint32_t group = (data[i] << 16) | (data[i + 1] << 8) | data[i + 2];
        out += kBase64Alphabet[(group >> 18) & 0x3F];
        out += kBase64Alphabet[(group >> 12) & 0x3F];
        out += kBase64Alphabet[(group >> 6) & 0x3F];
        out += kBase64Alphabet[group & 0x3F];
    }
    const size_t rest = size - i;
    if (rest == 0) {
        return;
    }
    const uint32_t group = (data[i] << 16) | (rest > 1 ? data[i + 1] << 8 : 0);
    out += kBase64Alphabet[(group >> 18) & 0x3F];
    out += kBase64Alphabet[(group >> 12) & 0x3F];
    out += rest > 1 ? kBase64Alphabet[(group >> 6) & 0x3F] : kBase64Pad;
    out += kBase64Pad;
}

// Encodes a line as UTF-8 ended by "\n" into at most kMaxUtf8Bytes * length + 1 bytes at
// out and returns how many it wrote, or kUtf8Stopped when the line holds a character that has
// no UTF-8 form (a lone surrogate, a value past U+10FFFF), which is left to the toolkit's
// conversion so that the report's bytes stay the toolkit's.
size_t EncodeLine(const wxString& line, char* const out) {
    const size_t written = EncodeUtf8(line, out, Unencodable::kStop);
    if (written == kUtf8Stopped) {
        return kUtf8Stopped;
    }
    out[written] = kLineEnd;
    return written + 1;
}

// Collects encoded lines and hands them to the stream in large pieces. Each line is
// encoded straight into the buffer, which always has room for the longest encoding.
class ChunkedWriter {
public:
    explicit ChunkedWriter(std::ostream& out) : m_out(out), m_buffer(kChunkBytes) {}
    ~ChunkedWriter() { Flush(); }
    ChunkedWriter(const ChunkedWriter&) = delete;
    ChunkedWriter& operator=(const ChunkedWriter&) = delete;

    void Write(const wxString& line) {
        const size_t room = line.length() * kMaxUtf8Bytes + 1;
        if (m_used + room > m_buffer.size()) {
            Flush();
            if (room > m_buffer.size()) {
                m_buffer.resize(room);
            }
        }
        const size_t written = EncodeLine(line, m_buffer.data() + m_used);
        if (written != kUtf8Stopped) {
            m_used += written;
            return;
        }
        Flush();
        const wxScopedCharBuffer bytes = line.utf8_str();
        m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.length()));
        m_out.put(kLineEnd);
    }
    // A line already encoded: written at once, as it may be far larger than a chunk.
    void WriteUtf8Line(const std::string& bytes) {
        Flush();
        m_out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        m_out.put(kLineEnd);
    }
    void Flush() {
        m_out.write(m_buffer.data(), static_cast<std::streamsize>(m_used));
        m_used = 0;
    }

private:
    static constexpr size_t kChunkBytes = 64 * 1024;
    std::ostream& m_out;
    std::vector<char> m_buffer;
    size_t m_used = 0;
};

// Where the page's lines go, one finished line at a time.
class LineSink {
public:
    virtual ~LineSink() = default;
    virtual void Take(const wxString& line) = 0;
    // A line given as UTF-8 bytes, for the long lines of embedded pictures.
    virtual void TakeUtf8(const std::string& line) = 0;
};

// Keeps the lines, each copied once at its exact length.
class LineList : public LineSink {
public:
    explicit LineList(size_t expected_assets) {
        m_lines.reserve(std::size(kHeadLines) + kDefaultCategoryCount +
                        expected_assets * kMaxLinesPerAsset + 1);
    }
    void Take(const wxString& line) override { m_lines.push_back(line); }
    void TakeUtf8(const std::string& line) override { m_lines.push_back(wxString::FromUTF8(line)); }
    std::vector<wxString> TakeLines() { return std::move(m_lines); }

private:
    std::vector<wxString> m_lines;
};

// Writes each line as UTF-8 ended by "\n", as soon as it is made.
class LineWriter : public LineSink {
public:
    explicit LineWriter(ChunkedWriter& out) : m_out(out) {}
    void Take(const wxString& line) override { m_out.Write(line); }
    void TakeUtf8(const std::string& line) override { m_out.WriteUtf8Line(line); }

private:
    ChunkedWriter& m_out;
};

// The flags and expiries of an asset, each tested once.
struct Expiries {
    bool insured;
    bool insurance_expired;
    bool has_warranty;
    bool warranty_expired;
};

// Makes the page's lines for the sink. A line is put together in one scratch string that
// keeps its room: growing each line piece by piece would allocate several times a line.
class ReportPage {
public:
    // Relative picture paths are taken in the current folder, as the image area loads them.
    ReportPage(const wxDateTime& today, LineSink& sink, ReportPictures pictures,
               std::vector<wxString>* unreadable)
        : m_today(CoverDayOf(today)),
          m_sink(sink),
          m_folder(wxGetCwd()),
          m_pictures(pictures),
          m_unreadable(unreadable) {}

    void AddHead() {
        for (const wchar_t* line : kHeadLines) {
            Add(line);
        }
    }
    void AddCategory(const MyAssetTreeModelNode& category) {
        AddValue(kCategoryStart, category.m_asset_name, kCategoryEnd);
    }
    void AddAsset(const MyAssetTreeModelNode& asset);
    void AddNoAssets() { Add(kNoAssetsLine); }

private:
    // The scratch line, emptied, to be ended with PushLine().
    wxString& NewLine() {
        m_line.clear();
        return m_line;
    }
    void PushLine() { m_sink.Take(m_line); }
    void Add(const wchar_t* text) {
        m_line = text;
        PushLine();
    }
    // prefix, the value escaped, suffix.
    void AddValue(const wchar_t* prefix, const wxString& value, const wchar_t* suffix) {
        wxString& line = NewLine();
        line += prefix;
        AppendEscaped(line, value);
        line += suffix;
        PushLine();
    }
    void AddLabel(int k, const wchar_t* label) {
        wxString& line = NewLine();
        line += k == 0 ? kFirstLabel : kOtherLabel;
        line += label;
        line += kLabelEnd;
        PushLine();
    }
    void AddNameTable(const MyAssetTreeModelNode& asset);
    void AddDetailTable(const MyAssetTreeModelNode& asset, const Expiries& expiries);
    void AddWarningTable(const wchar_t* warning);
    void AddImageTable(const MyAssetTreeModelNode& asset);
    bool AddEmbeddedPicture(const wxString& path, wchar_t number);
    bool AddEmbeddedImage(const wxString& path, wchar_t number);
    Expiries ExpiriesOf(const MyAssetTreeModelNode& asset) const;
    void AddExpiryCell(bool flag, bool expired, const wxString& expiry, const wchar_t* absent);
    void AddWebCell(const wxString& site);
    static const wchar_t* WarningFor(const Expiries& expiries);

    const CoverDay m_today;
    LineSink& m_sink;
    const wxString m_folder;
    const ReportPictures m_pictures;
    std::vector<wxString>* const m_unreadable;
    std::set<wxString> m_failed_pictures;
    wxString m_line;
};

void ReportPage::AddAsset(const MyAssetTreeModelNode& asset) {
    const Expiries expiries = ExpiriesOf(asset);
    AddNameTable(asset);
    AddDetailTable(asset, expiries);
    if (const wchar_t* const warning = WarningFor(expiries)) {
        AddWarningTable(warning);
    }
    AddImageTable(asset);
}

Expiries ReportPage::ExpiriesOf(const MyAssetTreeModelNode& asset) const {
    Expiries expiries{};
    expiries.insured = IsFlagSet(asset.m_insured);
    expiries.insurance_expired = expiries.insured && IsExpiredOn(asset.m_insurance_expiry, m_today);
    expiries.has_warranty = IsFlagSet(asset.m_has_warranty);
    expiries.warranty_expired =
        expiries.has_warranty && IsExpiredOn(asset.m_warranty_expiry, m_today);
    return expiries;
}

const wchar_t* ReportPage::WarningFor(const Expiries& expiries) {
    if (expiries.insurance_expired) {
        return expiries.warranty_expired ? kBothWarning : kInsuranceWarning;
    }
    return expiries.warranty_expired ? kWarrantyWarning : nullptr;
}

void ReportPage::AddNameTable(const MyAssetTreeModelNode& asset) {
    Add(kTableOpen);
    Add(kRowOpenSpaced);
    AddValue(kNameLabel, kTitleAssetName, kLabelEnd);
    AddValue(kNameValue, asset.m_asset_name, kNameValueEnd);
    Add(kRowClose);
    Add(kRowOpen);
    AddValue(kNameLabel, kTitleDescription, kLabelEnd);
    AddValue(kNameValue, asset.m_description, kNameValueEnd);
    Add(kRowClose);
    Add(kTableClose);
}

void ReportPage::AddDetailTable(const MyAssetTreeModelNode& asset, const Expiries& expiries) {
    struct PlainRow {
        const wchar_t* labels[3];
        const wxString* values[3];
    };
    const wxString total_cost = FormatTotalCost(asset.m_quantity, asset.m_cost_per_item);
    const PlainRow plain_rows[] = {
        {{kTitleLocation, kTitlePurchaseDate, kTitlePurchasedAt},
         {&asset.m_location, &asset.m_purchase_date, &asset.m_purchased_at}},
        {{kTitleQuantity, kTitleCostPerItem, kTitleTotalCost},
         {&asset.m_quantity, &asset.m_cost_per_item, &total_cost}},
        {{kTitleManufacturer, kTitleModel, kTitleSerialNumber},
         {&asset.m_manufacturer, &asset.m_model, &asset.m_serial_number}},
    };

    Add(kTableOpen);
    for (const PlainRow& row : plain_rows) {
        Add(kRowOpen);
        for (int k = 0; k < 3; ++k) {
            AddLabel(k, row.labels[k]);
            AddValue(k == 0 ? kFirstValue : kOtherValue, *row.values[k], kCellEnd);
        }
        Add(kRowClose);
    }
    // The last row's cells depend on the flags and the site.
    Add(kRowOpen);
    AddLabel(0, kTitleInsuranceExpiry);
    AddExpiryCell(expiries.insured, expiries.insurance_expired, asset.m_insurance_expiry,
                  kNoInsurance);
    AddLabel(1, kTitleWarrantyExpiry);
    AddExpiryCell(expiries.has_warranty, expiries.warranty_expired, asset.m_warranty_expiry,
                  kNoWarrantyCell);
    AddLabel(2, kTitleWebsite);
    AddWebCell(asset.m_website);
    Add(kRowClose);
    Add(kTableClose);
}

void ReportPage::AddExpiryCell(bool flag, bool expired, const wxString& expiry,
                               const wchar_t* absent) {
    if (!flag) {
        Add(absent);
    } else if (expired) {
        AddValue(kExpiryRed, expiry, kExpiryRedEnd);
    } else {
        AddValue(kFirstValue, expiry, kCellEnd);
    }
}

void ReportPage::AddWebCell(const wxString& site) {
    if (site.empty()) {
        Add(kEmptyWebCell);
        return;
    }
    if (!IsWebLink(site)) {
        // Anything else (a javascript: address from a file made elsewhere) stays text.
        AddValue(kPlainWebStart, site, kPlainWebEnd);
        return;
    }
    wxString& line = NewLine();
    line += kLinkStart;
    AppendEscaped(line, site);
    line += kLinkMiddle;
    AppendEscaped(line, site);
    line += kLinkEnd;
    PushLine();
}

void ReportPage::AddWarningTable(const wchar_t* warning) {
    Add(kTableOpen);
    Add(kRowOpenSpaced);
    wxString& line = NewLine();
    line += kWarningCell;
    line += warning;
    line += kWarningCellEnd;
    PushLine();
    Add(kRowClose);
    Add(kTableClose);
}

void ReportPage::AddImageTable(const MyAssetTreeModelNode& asset) {
    const wxString* images[kImagesPerAsset] = {&asset.m_image_file1, &asset.m_image_file2,
                                               &asset.m_image_file3};
    Add(kTableOpen);
    for (int k = 0; k < kImagesPerAsset; ++k) {
        const wchar_t number = static_cast<wchar_t>(L'1' + k);
        wxString& line = NewLine();
        line += kImageCell;
        if (images[k]->empty()) {
            line += kImagePlaceholder;
            line += number;
        } else if (const PictureSource picture = ResolvePictureSource(*images[k], m_folder);
                   picture.is_file) {
            if (m_pictures == ReportPictures::kEmbedded) {
                if (AddEmbeddedPicture(*images[k], number)) {
                    continue;
                }
            }
            line += kImageTagStart;
            AppendEscaped(line, picture.source);
            line += kImageTagAlt;
            line += number;
            line += kImageTagEnd;
        } else {
            AppendEscaped(line, *images[k]);
        }
        line += kCellEnd;
        PushLine();
    }
    Add(kTableClose);
}

// Embeds the picture, or lists it as unreadable: once each, also when a save starts the page
// over into the same list, and without reading a picture again that failed once.
bool ReportPage::AddEmbeddedPicture(const wxString& path, wchar_t number) {
    if (m_failed_pictures.count(path) == 0) {
        if (AddEmbeddedImage(path, number)) {
            return true;
        }
        m_failed_pictures.insert(path);
    }
    if (m_unreadable &&
        std::find(m_unreadable->begin(), m_unreadable->end(), path) == m_unreadable->end()) {
        m_unreadable->push_back(path);
    }
    return false;
}

// The cell of a picture whose bytes are in the page itself; false, with nothing added, when
// the file cannot be read or is no picture a browser shows.
bool ReportPage::AddEmbeddedImage(const wxString& path, wchar_t number) {
    std::string bytes;
    wxString ignored;  // the caller names the picture; why it failed is the same to the user
    if (!ReadRegularFile(path, kMaxEmbeddedPictureBytes, bytes, ignored)) {
        return false;
    }
    // Only a picture the program itself would read, of a type a browser shows: the page is
    // sent to others, and a picture refused here would take their browsers down as well.
    const PictureProbe probe = ProbePicture(bytes, path);
    const char* const type = probe.Ok() ? BrowserPictureType(probe.format) : nullptr;
    if (type == nullptr) {
        return false;
    }
    // The cell's fixed texts are ASCII: their UTF-8 is the same characters.
    std::string line = (wxString(kImageCell) + kImageTagStart).utf8_string();
    const std::string tail =
        (wxString(kImageTagAlt) + number + kImageTagEnd + kCellEnd).utf8_string();
    line.reserve(line.size() + std::strlen(kDataUriStart) + std::strlen(type) +
                 std::strlen(kDataUriBase64) + Base64Length(bytes.size()) + tail.size());
    line += kDataUriStart;
    line += type;
    line += kDataUriBase64;
    AppendBase64(line, bytes);
    line += tail;
    m_sink.TakeUtf8(line);
    return true;
}

// The whole page, in order, into the sink.
void MakePage(const AssetTree& tree, const wxDateTime& today, LineSink& sink,
              ReportPictures pictures, std::vector<wxString>* unreadable) {
    ReportPage page(today, sink, pictures, unreadable);
    page.AddHead();
    bool any_asset = false;
    if (const MyAssetTreeModelNode* root = tree.GetRootNode()) {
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
}

// Saves the file through the writer; on failure the message for the user goes to *error.
bool SaveReport(const wxString& path, const std::function<bool(std::ostream&)>& writer,
                wxString* error) {
    const SaveResult result = SaveFileSafely(path, writer);
    if (!result.ok && error) {
        *error =
            result.opened ? wxString::Format(kReportWriteError, path) : wxString(kReportOpenError);
    }
    return result.ok;
}

}  // namespace

std::vector<wxString> BuildReportLines(const AssetTree& tree, const wxDateTime& today) {
    return BuildReportLines(tree, today, ReportPictures::kLinked, nullptr);
}

std::vector<wxString> BuildReportLines(const AssetTree& tree, const wxDateTime& today,
                                       ReportPictures pictures, std::vector<wxString>* unreadable) {
    LineList lines(tree.GetRootNode() ? tree.CountAssets() : 0);
    MakePage(tree, today, lines, pictures, unreadable);
    return lines.TakeLines();
}

wxString EscapeHtml(const wxString& text) {
    wxString escaped;
    escaped.reserve(text.length());
    AppendEscaped(escaped, text);
    return escaped;
}

PictureSource ResolvePictureSource(const wxString& path, const wxString& folder) {
    PictureSource picture;
    // A scheme is a letter, then letters, digits, "+", "-" or ".", then ":".
    for (size_t i = 0; i < path.length(); ++i) {
        const wxUniChar c = path[i];
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (c == ':' && i > 0) {
            picture.source = path;
            return picture;
        }
        if (!letter && (i == 0 || !((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.'))) {
            break;
        }
    }
    wxString absolute = path;
    if (!path.StartsWith(wxString(kPathSeparator))) {
        absolute = folder;
        if (!absolute.EndsWith(wxString(kPathSeparator))) {
            absolute += kPathSeparator;
        }
        absolute += path;
    }
    // "//name" would be read as a server's name; the file system reads it as "/name".
    size_t slashes = 0;
    while (slashes + 1 < absolute.length() && absolute[slashes + 1] == kPathSeparator) {
        ++slashes;
    }
    absolute.erase(0, slashes);

    picture.is_file = true;
    picture.source.reserve(absolute.length());
    for (wxString::const_iterator it = absolute.begin(); it != absolute.end(); ++it) {
        const wxUint32 c = (*it).GetValue();
        constexpr wxUint32 kFirstPrintable = 0x20;
        constexpr wxUint32 kDelete = 0x7F;
        if (c == '%' || c == '#' || c == '?' || c == '\\' || c < kFirstPrintable || c == kDelete) {
            picture.source += wxString::Format("%%%02X", static_cast<unsigned>(c));
        } else {
            picture.source += *it;
        }
    }
    return picture;
}

bool WriteReportFile(const wxString& path, const std::vector<wxString>& lines, wxString* error) {
    return SaveReport(
        path,
        [&lines](std::ostream& out) {
            ChunkedWriter chunks(out);
            for (const wxString& line : lines) {
                chunks.Write(line);
            }
            chunks.Flush();
            return out.good();
        },
        error);
}

bool WriteReport(const wxString& path, const AssetTree& tree, const wxDateTime& today,
                 wxString* error) {
    return WriteReport(path, tree, today, error, ReportPictures::kLinked, nullptr);
}

bool WriteReport(const wxString& path, const AssetTree& tree, const wxDateTime& today,
                 wxString* error, ReportPictures pictures, std::vector<wxString>* unreadable) {
    return SaveReport(
        path,
        [&](std::ostream& out) { return WriteReportTo(out, tree, today, pictures, unreadable); },
        error);
}

bool WriteReportTo(std::ostream& out, const AssetTree& tree, const wxDateTime& today,
                   ReportPictures pictures, std::vector<wxString>* unreadable) {
    ChunkedWriter chunks(out);
    LineWriter writer(chunks);
    MakePage(tree, today, writer, pictures, unreadable);
    chunks.Flush();
    return out.good();
}

namespace {

const wchar_t kBodyStart[] = L"<BODY";
const wchar_t kTitleLine[] = L"<h2><BLUETEXT><CENTER>ASSET REPORT";
constexpr size_t kNameLineOffset = 2;  // the name label's line after the table's first line

bool StartsAssetBlock(const std::vector<wxString>& lines, size_t i) {
    return lines[i] == kTableOpen && i + kNameLineOffset < lines.size() &&
           lines[i + 1] == kRowOpenSpaced &&
           lines[i + kNameLineOffset].StartsWith(wxString(kNameLabel) + kTitleAssetName);
}

}  // namespace

ReportOutline OutlineReport(const std::vector<wxString>& lines) {
    ReportOutline outline;
    size_t i = 0;
    while (i < lines.size() && !lines[i].StartsWith(kBodyStart)) {
        ++i;
    }
    if (i + 1 >= lines.size() || !lines[i + 1].StartsWith(kTitleLine)) {
        return outline;
    }
    outline.body_line = i;
    outline.head_end = i + 2;
    for (i = outline.head_end; i < lines.size(); ++i) {
        if (lines[i].StartsWith(kCategoryStart)) {
            outline.pieces.push_back({ReportPiece::kHeading, i, i + 1});
        } else if (StartsAssetBlock(lines, i)) {
            outline.pieces.push_back({ReportPiece::kAsset, i, i + 1});
        } else if (lines[i] == kNoAssetsLine) {
            outline.pieces.push_back({ReportPiece::kOther, i, i + 1});
        } else if (!outline.pieces.empty() && outline.pieces.back().kind == ReportPiece::kAsset) {
            outline.pieces.back().end = i + 1;
        } else if (!lines[i].empty()) {
            return outline;  // text outside the pieces this program writes
        }
    }
    outline.ok = true;
    return outline;
}
