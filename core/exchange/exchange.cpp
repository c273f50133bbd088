// What the JSON and the CSV exchange share: the field keys, the flag texts, and the
// defaults and checks of an imported asset.
#include "core/exchange/exchange.h"

#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"
#include "core/model/field_texts.h"

#include <cstdint>

const char* const kFieldKeys[kAssetFieldCount] = {
    "asset_name",       "description",   "purchase_date", "location", "insured",
    "insurance_expiry", "purchased_at",  "manufacturer",  "model",    "has_warranty",
    "warranty_expiry",  "serial_number", "website",       "quantity", "cost_per_item",
    "image_file1",      "image_file2",   "image_file3"};
const char kProductKey[] = "product";
const char kVersionKey[] = "version";
const char kCategoryKey[] = "category";
const char kTotalCostKey[] = "total_cost";

namespace {

// The add form's quantity and cost, which an imported asset without them gets.
const char kNewQuantity[] = "1";
const char kNewCost[] = "0";
// What the totals count an empty quantity or cost as.
const char kZeroAmount[] = "0";
// Where a quoted value is cut, and what stands in for a character a message cannot show.
const wchar_t kCutMark[] = L"\u2026";
constexpr wchar_t kUnshown = L'\uFFFD';
const char kMoreProblems[] = "and %zu more";
const char kDateExample[] = "15/06/2031";

// Tab and line breaks are text a field may hold; other control characters are not: a NUL
// would cut the value where the window shows it, and the next save would keep it cut.
bool IsRefusedControl(uint32_t c) {
    constexpr uint32_t kFirstPrintable = 0x20;
    constexpr uint32_t kDelete = 0x7F;
    return (c < kFirstPrintable && c != '\t' && c != '\n' && c != '\r') || c == kDelete;
}

// Bytes of the value in UTF-8, as the document writer counts them.
size_t Utf8Length(const wxString& text) {
    // By the wide characters themselves: a value may be megabytes long.
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    size_t bytes = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto code = static_cast<uint32_t>(chars[i]);
        bytes += code < 0x80 ? 1 : code < 0x800 ? 2 : (code < 0x10000 || code > 0x10FFFF) ? 3 : 4;
    }
    return bytes;
}

wxString Trimmed(const wxString& text) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

}  // namespace

bool NormaliseFlag(const wxString& text, wxString& flag) {
    if (text.IsSameAs(kYes, false)) {
        flag = kYes;
        return true;
    }
    if (text.IsSameAs(kNo, false)) {
        flag = kNo;
        return true;
    }
    return false;
}

wxString ExportedFlag(const wxString& flag) {
    // Anything but exactly "Yes" means no to the program and to the file writer, so it is
    // written the way the document would read back.
    return flag == kYes ? kYes : kNo;
}

wxString ExportedField(const MyAssetTreeModelNode& asset, int field) {
    const wxString& value = asset.Field(field);
    switch (field) {
        case kFieldInsured:
        case kFieldHasWarranty:
            return ExportedFlag(value);
        case kFieldQuantity:
        case kFieldCostPerItem:
            return value.empty() ? wxString(kZeroAmount) : value;
        default:
            return value;
    }
}

wxString QuotedValue(const wxString& value, wxUniChar quote) {
    wxString shown;
    size_t count = 0;
    for (auto c = value.begin(); c != value.end() && count < kMaxQuotedChars; ++c, ++count) {
        const uint32_t code = (*c).GetValue();
        if (code == '\t' || code == '\n' || code == '\r') {
            shown += ' ';
        } else if (IsRefusedControl(code)) {
            shown += kUnshown;
        } else {
            shown += *c;
        }
    }
    if (count < value.length()) {
        shown += kCutMark;
    }
    return wxString(quote) + shown + quote;
}

void ImportProblems::Add(const wxString& line) {
    if (m_listed.size() < kMaxListedProblems) {
        m_listed.push_back(line);
    }
    ++m_count;
}

wxString ImportProblems::Text() const {
    wxString text;
    for (const wxString& line : m_listed) {
        text += (text.empty() ? "" : "\n") + line;
    }
    if (m_count > m_listed.size()) {
        text += "\n" + wxString::Format(kMoreProblems, m_count - m_listed.size());
    }
    return text;
}

wxString ImportedTextProblem(const char* column, const wxString& value) {
    const wchar_t* const chars = value.wc_str();
    const size_t length = value.length();
    for (size_t i = 0; i < length; ++i) {
        const auto code = static_cast<uint32_t>(chars[i]);
        if (IsRefusedControl(code)) {
            return wxString::Format("\"%s\" holds a control character (U+%04X)", column, code);
        }
    }
    if (value.length() > kMaxItemBytes / kMaxUtf8Bytes && Utf8Length(value) > kMaxItemBytes) {
        return wxString::Format("\"%s\" is %s, longer than the %zu bytes a value may take", column,
                                QuotedValue(value), kMaxItemBytes);
    }
    return wxString();
}

namespace {

// A date column: blank, or a day of the calendar that is stored as dd/mm/yyyy.
bool CompleteDate(AssetField field, wxString& value, std::vector<wxString>& problems) {
    const wxString trimmed = Trimmed(value);
    if (trimmed.empty()) {
        value.clear();
        return true;
    }
    const wxString stored = StoredDateText(trimmed);
    if (stored.empty()) {
        problems.push_back(wxString::Format(
            "\"%s\" is %s, not a date written as dd/mm/yyyy or yyyy-mm-dd, such as %s",
            kFieldKeys[field], QuotedValue(value), kDateExample));
        return false;
    }
    value = stored;
    return true;
}

// An expiry date after its flag: needed when the cover is on, and no date when it is off,
// where it would otherwise be dropped without a word. The texts export writes for a cover
// that is off come back as they went.
bool CompleteExpiry(AssetField field, const wxString& flag_text, const wxString& flag,
                    wxString& value, std::vector<wxString>& problems) {
    struct Cover {
        AssetField flag;
        AssetField expiry;
        std::vector<const char*> off_texts;
    };
    static const Cover kCovers[] = {
        {kFieldInsured, kFieldInsuranceExpiry, {kNotInsured}},
        {kFieldHasWarranty, kFieldWarrantyExpiry, {kHasNoWarranty, kNoWarranty}},
    };
    const Cover& cover = field == kFieldInsuranceExpiry ? kCovers[0] : kCovers[1];
    const char* const flag_key = kFieldKeys[cover.flag];
    if (flag == kYes) {
        if (Trimmed(value).empty()) {
            // Such an asset would never show its cover as expired.
            problems.push_back(wxString::Format("\"%s\" is blank, but \"%s\" is yes",
                                                kFieldKeys[field], flag_key));
            return false;
        }
        return CompleteDate(field, value, problems);
    }
    const wxString trimmed = Trimmed(value);
    if (trimmed.empty()) {
        return true;
    }
    for (const char* off : cover.off_texts) {
        if (trimmed.IsSameAs(off, false)) {
            return true;
        }
    }
    problems.push_back(
        wxString::Format("\"%s\" is %s, but \"%s\" is %s: make \"%s\" yes or leave the date blank",
                         kFieldKeys[field], QuotedValue(value), flag_key,
                         flag_text.empty() ? "blank" : "no", flag_key));
    return false;
}

bool CompleteAmount(AssetField field, BlankAmounts blank_amounts, wxString& value,
                    std::vector<wxString>& problems) {
    struct Amount {
        const char* blank;
        bool (*plain)(const wxString&);
        const char* wanted;
    };
    static const Amount kQuantity = {kNewQuantity, IsPlainWholeNumber,
                                     "a whole number of 0 or more, such as 2"};
    static const Amount kCost = {
        kNewCost, IsPlainDecimalNumber,
        "a number of 0 or more with at most one decimal point, such as 1250.50"};
    const Amount& amount = field == kFieldQuantity ? kQuantity : kCost;
    const wxString trimmed = Trimmed(value);
    if (trimmed.empty()) {
        value = blank_amounts == BlankAmounts::kAddFormValues ? wxString(amount.blank) : wxString();
        return true;
    }
    if (!amount.plain(trimmed)) {
        problems.push_back(wxString::Format("\"%s\" is %s, not %s", kFieldKeys[field],
                                            QuotedValue(value), amount.wanted));
        return false;
    }
    value = trimmed;
    return true;
}

}  // namespace

bool CompleteImportedAsset(AssetFieldValues& values, BlankAmounts blank_amounts,
                           std::vector<wxString>& problems) {
    const size_t problems_before = problems.size();
    // The flags as given, for the message about a date given with its flag off.
    const wxString flag_texts[] = {values[kFieldInsured], values[kFieldHasWarranty]};
    bool flag_read[] = {true, true};
    for (int field = 0; field < kAssetFieldCount; ++field) {
        wxString& value = values[field];
        const wxString text_problem = ImportedTextProblem(kFieldKeys[field], value);
        if (!text_problem.empty()) {
            problems.push_back(text_problem);
            if (field == kFieldInsured || field == kFieldHasWarranty) {
                flag_read[field == kFieldInsured ? 0 : 1] = false;
            }
            continue;
        }
        switch (field) {
            case kFieldAssetName:
                if (Trimmed(value).empty()) {
                    problems.push_back(wxString::Format(
                        "\"%s\" is blank, but an asset needs a name", kFieldKeys[field]));
                }
                break;
            case kFieldPurchaseDate:
                CompleteDate(kFieldPurchaseDate, value, problems);
                break;
            case kFieldInsured:
            case kFieldHasWarranty: {
                // An uninsured asset gets "Not insured" and one without a warranty "Has no
                // warranty" from the asset node, as the add form's values do.
                bool& read = flag_read[field == kFieldInsured ? 0 : 1];
                if (value.empty()) {
                    value = kNo;
                } else if (!NormaliseFlag(value, value)) {
                    problems.push_back(wxString::Format("\"%s\" is %s, not yes or no",
                                                        kFieldKeys[field], QuotedValue(value)));
                    read = false;
                }
                break;
            }
            case kFieldInsuranceExpiry:
            case kFieldWarrantyExpiry: {
                const int cover = field == kFieldInsuranceExpiry ? 0 : 1;
                // Whether a date belongs here depends on a flag that could not be read.
                if (flag_read[cover]) {
                    const AssetField flag = cover == 0 ? kFieldInsured : kFieldHasWarranty;
                    CompleteExpiry(static_cast<AssetField>(field), flag_texts[cover], values[flag],
                                   value, problems);
                }
                break;
            }
            case kFieldQuantity:
            case kFieldCostPerItem:
                CompleteAmount(static_cast<AssetField>(field), blank_amounts, value, problems);
                break;
            default:
                break;
        }
    }
    return problems.size() == problems_before;
}

void GiveBlankAmountsAddFormValues(AssetTree& tree) {
    for (MyAssetTreeModelNode* category : tree.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            if (asset->m_quantity.empty()) {
                asset->m_quantity = kNewQuantity;
            }
            if (asset->m_cost_per_item.empty()) {
                asset->m_cost_per_item = kNewCost;
            }
        }
    }
}
