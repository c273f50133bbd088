// Reader and writer of .cbk files: text items each ended by the byte 0x02, a header with
// the signature, category names, twenty-item asset records, and an end marker.
#include "core/document/cbk_format.h"

#include "core/document/text_encoding.h"
#include "core/model/asset_tree.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <istream>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr char kItemEnd = '\x02';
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
const char kFileNotInsured[] = "Asset not insured";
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
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.put(kItemEnd);
}

// A value of the user's: the terminator byte is left out so that no value can end an
// item early.
void WriteText(std::ostream& out, const wxString& text) {
    std::string bytes = ToUtf8(text);
    if (bytes.find(kItemEnd) != std::string::npos) {
        bytes.erase(std::remove(bytes.begin(), bytes.end(), kItemEnd), bytes.end());
    }
    WriteRaw(out, bytes);
}

void WriteNumber(std::ostream& out, size_t number) {
    WriteRaw(out, std::to_string(number));
}

// The text a record item holds for the field: the flags and expiries as the file keeps them.
wxString RecordText(const MyAssetTreeModelNode& asset, AssetField field) {
    // The flags are compared only where they matter: comparing with a narrow literal
    // converts it, and this runs for every value of every asset.
    switch (field) {
        case kFieldInsured:
            return asset.m_insured == kYes ? kYes : kNo;
        case kFieldInsuranceExpiry:
            return asset.m_insured == kYes ? asset.m_insurance_expiry : wxString(kFileNotInsured);
        case kFieldWarrantyExpiry:
            return asset.m_has_warranty == kYes ? asset.m_warranty_expiry
                                                : wxString(kFileNoWarranty);
        default:
            return asset.Field(field);
    }
}

void WriteRecord(std::ostream& out, size_t category, const MyAssetTreeModelNode& asset) {
    WriteRaw(out, kNewAssetKeyword);
    WriteNumber(out, category);
    for (AssetField field : kRecordFieldOrder) {
        WriteText(out, RecordText(asset, field));
    }
}

// UTF-8 length of a value as WriteText writes it.
size_t WrittenLength(const wxString& text) {
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    size_t bytes = 0;
    for (size_t i = 0; i < length; ++i) {
        const auto c = static_cast<uint32_t>(chars[i]);
        if (c != static_cast<uint32_t>(kItemEnd)) {
            // Past U+10FFFF the writer puts U+FFFD, three bytes.
            bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : (c < 0x10000 || c > 0x10FFFF) ? 3 : 4;
        }
    }
    return bytes;
}

// Sums the bytes a document takes as the writer writes it, and notes the first value too
// long to be read back.
class SizeCheck {
public:
    void Fixed(size_t length) { m_bytes += length + 1; }
    // `describe` names the value; it is called only for a value that is too long, as
    // formatting a name for each of thousands of values would cost more than the check.
    template <typename Describe>
    void Value(const wxString& text, Describe describe) {
        const size_t length = WrittenLength(text);
        if (length > kMaxItemBytes && m_problem.empty()) {
            m_problem = wxString::Format("%s is longer than the %zu bytes a value may take",
                                         describe(), kMaxItemBytes);
        }
        Fixed(length);
    }
    size_t Bytes() const { return m_bytes; }
    wxString& Problem() { return m_problem; }

private:
    size_t m_bytes = 0;
    wxString m_problem;
};

// ---- reading

constexpr size_t kBytesPerMegabyte = 1024 * 1024;

enum class Item { kRead, kNone, kUnterminated, kFailed, kTooLong, kFileTooLarge };

// Takes items from the stream within the limits, counting every byte it takes, so that
// no input can make it hold more than one item of bounded size at a time.
class ItemReader {
public:
    explicit ItemReader(std::istream& in) : m_in(in) {}

    // One item without its terminator. kNone: the input ended before the item began;
    // kUnterminated: it ended inside the item; kTooLong: the item runs past `limit` bytes;
    // kFileTooLarge: the input runs past kMaxDocumentBytes.
    Item Read(std::string& item, size_t limit = kMaxItemBytes) {
        item.clear();
        for (;;) {
            if (m_in.bad()) {
                return Item::kFailed;
            }
            if (m_taken >= kMaxDocumentBytes) {
                return Item::kFileTooLarge;
            }
            // getline stores at most n - 1 bytes and takes a terminator that follows them;
            // one byte is kept back so that the terminator stays inside the file limit.
            const size_t budget = kMaxDocumentBytes - m_taken - 1;
            const size_t want = std::min({kChunkBytes, limit + 1 - item.size(), budget});
            m_chunk.resize(want + 1);
            m_in.getline(m_chunk.data(), static_cast<std::streamsize>(want + 1), kItemEnd);
            const auto taken = static_cast<size_t>(m_in.gcount());
            m_taken += taken;
            if (m_in.bad()) {
                return Item::kFailed;
            }
            if (m_in.eof()) {
                item.append(m_chunk.data(), taken);
                return taken == 0 && item.empty() ? Item::kNone : Item::kUnterminated;
            }
            if (!m_in.fail()) {  // ended by the terminator
                item.append(m_chunk.data(), taken - 1);
                return item.size() > limit ? Item::kTooLong : Item::kRead;
            }
            // The chunk filled up before a terminator came: go on reading the same item,
            // unless the file limit is what stopped it.
            m_in.clear();
            if (m_taken >= kMaxDocumentBytes - 1) {
                return Item::kFileTooLarge;
            }
            item.append(m_chunk.data(), taken);
            if (item.size() > limit) {
                return Item::kTooLong;
            }
        }
    }

private:
    static constexpr size_t kChunkBytes = 64 * 1024;

    std::istream& m_in;
    std::vector<char> m_chunk;
    size_t m_taken = 0;
};

// A decimal number with an optional minus sign; false for anything else.
bool ParseNumber(const std::string& text, long& value) {
    size_t start = text.size() > 0 && text[0] == '-' ? 1 : 0;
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
    wxString text = DecodeFileText(item.substr(0, kShownLength));
    for (wxString::iterator it = text.begin(); it != text.end(); ++it) {
        if (*it < ' ') {
            *it = '?';
        }
    }
    return "\"" + text + (item.size() > kShownLength ? "...\"" : "\"");
}

bool Damaged(ReadResult& result, const wxString& message) {
    result.status = ReadStatus::kDamaged;
    result.message = message;
    return false;
}

// Reads the next item where the file must go on; sets the damaged result otherwise.
bool ReadRequired(ItemReader& in, std::string& item, ReadResult& result, const wxString& what) {
    switch (in.Read(item)) {
        case Item::kRead:
            return true;
        case Item::kFailed:
            result.status = ReadStatus::kUnreadable;
            result.message = "the file could not be read past " + what;
            return false;
        case Item::kTooLong:
            return Damaged(
                result, wxString::Format("%s is longer than the %zu bytes a value may take", what,
                                         kMaxItemBytes));
        case Item::kFileTooLarge:
            return Damaged(result, wxString::Format("the file goes on past %zu MB, more than a "
                                                    "document may hold, at %s",
                                                    kMaxDocumentBytes / kBytesPerMegabyte, what));
        case Item::kNone:
        case Item::kUnterminated:
            break;
    }
    return Damaged(result, "the file ends early, at " + what);
}

bool ReadKeyword(ItemReader& in, const char* keyword, ReadResult& result) {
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

// Empties the tree and puts the fifteen default categories back. Views are not told:
// whoever shows the tree re-reads it after a read.
void ResetToDefaultCategories(AssetTree& tree) {
    tree.DeleteCategories();
    tree.CreateDefaultCategories();
}

bool ReadSection(ItemReader& in, AssetTree& tree, ReadResult& result) {
    result.assets_read = 0;
    ResetToDefaultCategories(tree);
    if (!ReadKeyword(in, kAssetsKeyword, result) ||
        !ReadKeyword(in, kCategoryCountKeyword, result)) {
        return false;
    }
    std::string item;
    if (!ReadRequired(in, item, result, "the category count")) {
        return false;
    }
    MyAssetTreeModelNode* root = tree.GetRootNode();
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
        root->GetChildren()[i]->m_asset_name = DecodeFileText(item);
    }
    for (;;) {
        const wxString where = wxString::Format("asset %zu", result.assets_read + 1);
        if (!ReadRequired(in, item, result, where)) {
            return false;
        }
        if (item == kEndMarker) {
            result.status = ReadStatus::kOk;
            result.message.clear();
            return true;
        }
        if (item != kNewAssetKeyword) {
            return Damaged(
                result, where + " does not start with \"new_asset\" (found " + Quote(item) + ")");
        }
        if (result.assets_read >= static_cast<size_t>(kMaxAssetsPerDocument)) {
            return Damaged(result, wxString::Format("the file holds more than %d assets, more "
                                                    "than a document may hold",
                                                    kMaxAssetsPerDocument));
        }
        if (!ReadRequired(in, item, result, where)) {
            return false;
        }
        long category = 0;
        constexpr long kLastCategory = kDefaultCategoryCount - 1;
        if (!ParseNumber(item, category) || category < 0 || category > kLastCategory ||
            tree.GetCategory(category) == nullptr) {
            return Damaged(result,
                           wxString::Format("%s has the category index %s, outside 0 to %ld", where,
                                            Quote(item), kLastCategory));
        }
        AssetFieldValues values;
        for (AssetField field : kRecordFieldOrder) {
            if (!ReadRequired(in, item, result, where)) {
                return false;
            }
            values[field] = DecodeFileText(item);
        }
        AppendAsset(tree.GetCategory(category), values);
        ++result.assets_read;
    }
}

}  // namespace

bool WriteAssetSection(std::ostream& out, const AssetTree& tree) {
    const MyAssetTreeModelNodePtrArray& categories = tree.GetRootNode()->GetChildren();
    WriteRaw(out, kAssetsKeyword);
    WriteRaw(out, kCategoryCountKeyword);
    WriteNumber(out, categories.size());
    for (const MyAssetTreeModelNode* category : categories) {
        WriteText(out, category->m_asset_name);
    }
    for (size_t c = 0; c < categories.size(); ++c) {
        for (const MyAssetTreeModelNode* asset : categories[c]->GetChildren()) {
            WriteRecord(out, c, *asset);
        }
    }
    out.write(kEndMarker.data(), static_cast<std::streamsize>(kEndMarker.size()));
    out.put(kItemEnd);
    return out.good();
}

wxString DocumentLimitProblem(const AssetTree& tree, const DocumentHeader& header) {
    const MyAssetTreeModelNodePtrArray& categories = tree.GetRootNode()->GetChildren();
    if (tree.CountAssets() > static_cast<size_t>(kMaxAssetsPerDocument)) {
        return wxString::Format("it holds more than %d assets", kMaxAssetsPerDocument);
    }
    SizeCheck size;
    size.Fixed(std::strlen(kWarningText));
    size.Fixed(kSignature.size());
    size.Value(header.product, [] { return wxString("the product name"); });
    size.Value(header.version, [] { return wxString("the version"); });
    size.Fixed(std::strlen(kAssetsKeyword));
    size.Fixed(std::strlen(kCategoryCountKeyword));
    size.Fixed(std::to_string(categories.size()).size());
    for (const MyAssetTreeModelNode* category : categories) {
        size.Value(category->m_asset_name, [category] {
            return "the name of category \"" + category->m_asset_name + "\"";
        });
    }
    for (size_t c = 0; c < categories.size(); ++c) {
        for (const MyAssetTreeModelNode* asset : categories[c]->GetChildren()) {
            size.Fixed(std::strlen(kNewAssetKeyword));
            size.Fixed(std::to_string(c).size());
            for (AssetField field : kRecordFieldOrder) {
                size.Value(RecordText(*asset, field), [asset] {
                    return wxString::Format("a value of asset \"%s\"", asset->m_asset_name);
                });
            }
        }
    }
    size.Fixed(kEndMarker.size());
    if (!size.Problem().empty()) {
        return size.Problem();
    }
    if (size.Bytes() > kMaxDocumentBytes) {
        return wxString::Format("it would take more than the %zu MB a document may hold",
                                kMaxDocumentBytes / kBytesPerMegabyte);
    }
    return wxString();
}

bool WriteAssetDocument(std::ostream& out, const AssetTree& tree, const DocumentHeader& header) {
    // A file the reader would refuse is never written: the save fails while the tree is
    // still there to be shortened.
    if (!DocumentLimitProblem(tree, header).empty()) {
        out.setstate(std::ios::failbit);
        return false;
    }
    WriteRaw(out, kWarningText);
    WriteRaw(out, kSignature);
    WriteText(out, header.product);
    WriteText(out, header.version);
    return WriteAssetSection(out, tree) && out.flush().good();
}

bool ReadAssetSection(std::istream& in, AssetTree& tree, ReadResult& result) {
    ItemReader reader(in);
    return ReadSection(reader, tree, result);
}

namespace {

enum class Opening { kDocument, kNotDocument, kFailed };

// The warning and the signature are short: anything else is refused within the first
// hundred bytes or so, whatever the size of the file.
Opening ReadOpening(ItemReader& reader) {
    std::string item;
    const Item warning = reader.Read(item, kMaxWarningBytes);
    const Item signature = warning == Item::kRead ? reader.Read(item, kSignature.size()) : warning;
    if (warning == Item::kFailed || signature == Item::kFailed) {
        return Opening::kFailed;
    }
    return signature == Item::kRead && item == kSignature ? Opening::kDocument
                                                          : Opening::kNotDocument;
}

}  // namespace

bool StartsAsAssetDocument(std::istream& in) {
    ItemReader reader(in);
    return ReadOpening(reader) == Opening::kDocument;
}

ReadResult ReadAssetDocument(std::istream& in, AssetTree& tree) {
    ReadResult result;
    ItemReader reader(in);
    switch (ReadOpening(reader)) {
        case Opening::kFailed:
            result.status = ReadStatus::kUnreadable;
            result.message = "the file could not be read";
            return result;
        case Opening::kNotDocument:
            result.status = ReadStatus::kNotDocument;
            result.message = "the file is not an asset document";
            return result;
        case Opening::kDocument:
            break;
    }
    std::string item;
    // From here on the file is ours: whatever follows, the tree holds what could be read.
    if (!ReadRequired(reader, item, result, "the product name")) {
        ResetToDefaultCategories(tree);
        return result;
    }
    result.header.product = DecodeFileText(item);
    if (!ReadRequired(reader, item, result, "the version")) {
        ResetToDefaultCategories(tree);
        return result;
    }
    result.header.version = DecodeFileText(item);
    result.header_read = true;
    ReadSection(reader, tree, result);
    return result;
}
