// Reader and writer of .cbk files: text items each ended by the byte 0x02, a header with
// the signature, category names, twenty-item asset records, and an end marker.
#include "document/cbk_format.h"

#include <algorithm>
#include <istream>
#include <ostream>
#include <string>

#include "document/text_encoding.h"
#include "model/mymodels.h"

namespace {

// Ends every item in the file, header items included; ReadItem splits the stream on this byte, so
// no item's content may hold it.
constexpr char kItemEnd = '\x02';
// Written as the first item; the reader reads it but compares only the item after it with
// kSignature.
const char kWarningText[] =
    "WARNING - EDITING THIS FILE MANUALLY MAY CORRUPT THE FILE AND MAY MAKE IT UNREADABLE";
const std::string kSignature(
    "\x04\x05\x06\x07"
    "cbk\x05\x06\x07");
const std::string kEndMarker(
    "\x04\x05\x06\x07"
    "eof\x05\x06\x07");
const char kAssetsKeyword[] = "Assets";
const char kCategoryCountKeyword[] = "Cat count";
const char kNewAssetKeyword[] = "new_asset";
// Written instead of the stored insurance expiry whenever the asset's insured field is not kYes;
// the reader takes it back as ordinary field text.
const char kFileNotInsured[] = "Asset not insured";
// Likewise written instead of the warranty expiry when the has-warranty field is not kYes.
const char kFileNoWarranty[] = "Asset has no warranty";
// Longest number text the reader accepts; far more than any count in a real file.
constexpr size_t kMaxNumberDigits = 9;

// Record items 3 to 20 in the order the file holds them.
constexpr AssetField kRecordFieldOrder[kAssetFieldCount] = {
    kFieldAssetName,       kFieldDescription,  kFieldLocation,       kFieldInsured,
    kFieldInsuranceExpiry, kFieldPurchaseDate, kFieldPurchasedAt,    kFieldManufacturer,
    kFieldModel,           kFieldHasWarranty,  kFieldWarrantyExpiry, kFieldSerialNumber,
    kFieldWebsite,         kFieldQuantity,     kFieldCostPerItem,    kFieldImageFile1,
    kFieldImageFile2,      kFieldImageFile3};

// ---- writing

void WriteRaw(std::ostream& out, const std::string& bytes) {
    // Item content, then its terminator; used for keywords, digits and the writer's fixed texts.
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.put(kItemEnd);
}

// A value of the user's: the terminator byte is left out so that no value can end an
// item early.
void WriteText(std::ostream& out, const wxString& text) {
    std::string bytes = ToUtf8(text);
    bytes.erase(std::remove(bytes.begin(), bytes.end(), kItemEnd), bytes.end());
    WriteRaw(out, bytes);
}

// Decimal digits of the number, e.g. 15 becomes the item "15", which ParseNumber reads back.
void WriteNumber(std::ostream& out, size_t number) {
    WriteRaw(out, std::to_string(number));
}

// One record: the keyword, the category's index, then the values of kRecordFieldOrder in that
// order.
void WriteRecord(std::ostream& out, size_t category, const MyAssetTreeModelNode& asset) {
    WriteRaw(out, kNewAssetKeyword);
    WriteNumber(out, category);
    // Only the exact text kYes counts as yes; any other stored value is written as kNo, so the
    // file holds one of the two.
    const bool insured = asset.m_insured == kYes;
    const bool has_warranty = asset.m_has_warranty == kYes;
    for (AssetField field : kRecordFieldOrder) {
        switch (field) {
            case kFieldInsured:
                WriteText(out, insured ? kYes : kNo);
                break;
            case kFieldInsuranceExpiry:
                WriteText(out, insured ? asset.m_insurance_expiry : wxString(kFileNotInsured));
                break;
            case kFieldWarrantyExpiry:
                WriteText(out, has_warranty ? asset.m_warranty_expiry : wxString(kFileNoWarranty));
                break;
            default:
                WriteText(out, asset.Field(field));
                break;
        }
    }
}

// ---- reading

enum class Item { kRead, kNone, kUnterminated, kFailed };

// One item without its terminator. kNone: the input ended before the item began;
// kUnterminated: it ended inside the item.
Item ReadItem(std::istream& in, std::string& item) {
    // Cleared first so that a caller never sees the previous item after kNone or kFailed.
    item.clear();
    if (in.bad()) {
        return Item::kFailed;
    }
    // peek tells a clean end between items (kNone) from an end inside an item; at the end it sets
    // eofbit, and badbit only on a stream error.
    if (in.peek() == std::char_traits<char>::eof()) {
        return in.bad() ? Item::kFailed : Item::kNone;
    }
    std::getline(in, item, kItemEnd);
    if (in.bad()) {
        return Item::kFailed;
    }
    // getline sets eofbit only when it ran out before finding the terminator; a terminator as the
    // last byte leaves eof clear and the item counts as read.
    return in.eof() ? Item::kUnterminated : Item::kRead;
}

// A decimal number with an optional minus sign; false for anything else.
bool ParseNumber(const std::string& text, long& value) {
    // An empty text or "-" alone leaves no digits and is refused below.
    size_t start = text.size() > 0 && text[0] == '-' ? 1 : 0;
    // Nine digits at most give 999999999, within a 32-bit long, so the loop cannot overflow.
    // Example: "-12" has start 1 and two digits, value 12 negated to -12.
    if (text.size() == start || text.size() - start > kMaxNumberDigits) {
        return false;
    }
    value = 0;
    for (size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
        value = value * 10 + (text[i] - '0');
    }
    if (start == 1) {
        value = -value;
    }
    return true;
}

// A short, printable rendering of an item for a message.
wxString Quote(const std::string& item) {
    constexpr size_t kShownLength = 40;
    // Only the first 40 bytes are decoded; the trailing ellipsis marks that more followed.
    wxString text = DecodeFileText(item.substr(0, kShownLength));
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        // Control characters, line breaks among them, become '?' so the message stays on one line.
        if (*it < ' ') {
            *it = '?';
        }
    }
    return "\"" + text + (item.size() > kShownLength ? "...\"" : "\"");
}

// Reads the next item where the file must go on; sets the damaged result otherwise.
bool ReadRequired(std::istream& in, std::string& item, ReadResult& result, const wxString& what) {
    // A read error makes the file unreadable; running out of input, before or inside an item,
    // makes it damaged, and the message names what was expected.
    switch (ReadItem(in, item)) {
        case Item::kRead:
            return true;
        case Item::kFailed:
            result.status = ReadStatus::kUnreadable;
            result.message = "the file could not be read past " + what;
            return false;
        case Item::kNone:
        case Item::kUnterminated:
            break;
    }
    result.status = ReadStatus::kDamaged;
    result.message = "the file ends early, at " + what;
    return false;
}

// Returns false so callers can fail with a single return Damaged(...).
bool Damaged(ReadResult& result, const wxString& message) {
    result.status = ReadStatus::kDamaged;
    result.message = message;
    return false;
}

// Reads one item and requires it to equal the keyword exactly; otherwise the message quotes what
// was found.
bool ReadKeyword(std::istream& in, const char* keyword, ReadResult& result) {
    std::string item;
    if (!ReadRequired(in, item, result, wxString::Format("the keyword \"%s\"", keyword))) {
        return false;
    }
    if (item != keyword) {
        return Damaged(result, wxString::Format("the keyword \"%s\" is missing (found %s)", keyword,
                                                Quote(item)));
    }
    return true;
}

}  // namespace

void ResetToDefaultCategories(MyAssetTreeModel& model) {
    MyAssetTreeModelNode* root = model.GetRootNode();
    // Each child is removed through the model's Delete, so views hear of every removal, until the
    // root has none; CreateDefaultCategories then rebuilds the defaults.
    while (!root->GetChildren().empty()) {
        model.Delete(wxDataViewItem(root->GetChildren().back()));
    }
    model.CreateDefaultCategories();
}

bool WriteAssetSection(std::ostream& out, const MyAssetTreeModel& model) {
    // Categories are the root's children; each asset record stores its category as the position c
    // in this array.
    const MyAssetTreeModelNodePtrArray& categories = model.GetRootNode()->GetChildren();
    WriteRaw(out, kAssetsKeyword);
    WriteRaw(out, kCategoryCountKeyword);
    // The count, then that many names in the same order, so ReadAssetSection can rename the
    // defaults by position.
    WriteNumber(out, categories.size());
    for (const MyAssetTreeModelNode* category : categories) {
        WriteText(out, category->m_asset_name);
    }
    for (size_t c = 0; c < categories.size(); ++c) {
        for (const MyAssetTreeModelNode* asset : categories[c]->GetChildren()) {
            WriteRecord(out, c, *asset);
        }
    }
    // The marker is one more terminated item; the reader ends its record loop when an item equals
    // kEndMarker.
    out.write(kEndMarker.data(), static_cast<std::streamsize>(kEndMarker.size()));
    out.put(kItemEnd);
    // True only when no write so far failed; the stream is flushed by WriteAssetDocument, not
    // here.
    return out.good();
}

bool WriteAssetDocument(std::ostream& out, const MyAssetTreeModel& model, const wxString& product,
                        const wxString& version) {
    // Header order: warning, signature, product, version; ReadAssetDocument expects exactly this.
    WriteRaw(out, kWarningText);
    WriteRaw(out, kSignature);
    WriteText(out, product);
    WriteText(out, version);
    // Short-circuits: a failed section is not flushed.
    return WriteAssetSection(out, model) && out.flush().good();
}

bool ReadAssetSection(std::istream& in, MyAssetTreeModel& model, ReadResult& result) {
    result.assets_read = 0;
    // Reset before anything is read, so a fault in even the first item leaves the defaults, not
    // the previous document.
    ResetToDefaultCategories(model);
    if (!ReadKeyword(in, kAssetsKeyword, result) ||
        !ReadKeyword(in, kCategoryCountKeyword, result)) {
        return false;
    }
    std::string item;
    if (!ReadRequired(in, item, result, "the category count")) {
        return false;
    }
    MyAssetTreeModelNode* root = model.GetRootNode();
    // held is the number of categories now in the tree after the reset; the file may rename at
    // most that many. Example: with fifteen held, a count of 16 or -1 is damaged and 0 keeps every
    // default name.
    const long held = static_cast<long>(root->GetChildren().size());
    long count = 0;
    if (!ParseNumber(item, count)) {
        return Damaged(result, "the category count " + Quote(item) + " is not a number");
    }
    if (count < 0 || count > held) {
        return Damaged(result,
                       wxString::Format("the category count %ld is outside 0 to %ld", count, held));
    }
    for (long i = 0; i < count; ++i) {
        if (!ReadRequired(in, item, result, wxString::Format("category name %ld", i + 1))) {
            return false;
        }
        // Names go by position to the first count categories; the rest keep their default names.
        root->GetChildren()[i]->m_asset_name = DecodeFileText(item);
    }
    // Runs until the end marker or the first fault; assets read before a fault stay in the tree
    // and are counted in assets_read.
    for (;;) {
        const wxString where = wxString::Format("asset %zu", result.assets_read + 1);
        if (!ReadRequired(in, item, result, where)) {
            return false;
        }
        // Checked before the new_asset keyword, so a file with no assets has the marker right
        // after the names.
        if (item == kEndMarker) {
            result.status = ReadStatus::kOk;
            result.message.clear();
            return true;
        }
        if (item != kNewAssetKeyword) {
            return Damaged(
                result, where + " does not start with \"new_asset\" (found " + Quote(item) + ")");
        }
        if (!ReadRequired(in, item, result, where)) {
            return false;
        }
        long category = 0;
        constexpr long kLastCategory = kDefaultCategoryCount - 1;
        // The index must lie in 0 to kDefaultCategoryCount - 1 and name a category that
        // m_categories holds; otherwise the lookup below would leave the array or reach a null
        // pointer.
        if (!ParseNumber(item, category) || category < 0 || category > kLastCategory ||
            model.m_categories[category] == nullptr) {
            return Damaged(result,
                           wxString::Format("%s has the category index %s, outside 0 to %ld", where,
                                            Quote(item), kLastCategory));
        }
        AssetFieldValues values;
        // Values are stored by field, so the file's order maps onto AssetFieldValues through
        // kRecordFieldOrder; a truncated record adds nothing to the tree.
        for (AssetField field : kRecordFieldOrder) {
            if (!ReadRequired(in, item, result, where)) {
                return false;
            }
            values[field] = DecodeFileText(item);
        }
        MyAssetTreeModelNode* parent = model.m_categories[category];
        // The node is built only after all its items were read; the parent takes it through
        // Append.
        parent->Append(new MyAssetTreeModelNode(parent, values));
        ++result.assets_read;
    }
}

ReadResult ReadAssetDocument(std::istream& in, MyAssetTreeModel& model) {
    ReadResult result;
    std::string item;
    // The warning's content is not checked; an empty or failed first read is carried over as the
    // signature's result.
    const Item warning = ReadItem(in, item);
    const Item signature = warning == Item::kRead ? ReadItem(in, item) : warning;
    if (warning == Item::kFailed || signature == Item::kFailed) {
        result.status = ReadStatus::kUnreadable;
        result.message = "the file could not be read";
        return result;
    }
    // Any mismatch here returns before the tree is touched, as kNotDocument promises.
    if (signature != Item::kRead || item != kSignature) {
        result.status = ReadStatus::kNotDocument;
        result.message = "the file is not an asset document";
        return result;
    }
    // From here on the file is ours: whatever follows, the tree holds what could be read.
    if (!ReadRequired(in, item, result, "the product name")) {
        // After a matching signature, a failure still resets the tree, so it never keeps the
        // previous document's content.
        ResetToDefaultCategories(model);
        return result;
    }
    result.product = DecodeFileText(item);
    if (!ReadRequired(in, item, result, "the version")) {
        ResetToDefaultCategories(model);
        return result;
    }
    result.version = DecodeFileText(item);
    // Set before the section is read, so even a damaged section leaves product and version usable;
    // the section's return value is not needed since result carries the status.
    result.header_read = true;
    ReadAssetSection(in, model, result);
    return result;
}
