// The document as JSON: product, version, and the fifteen categories by position, each
// with its name and its assets. Import reads it as a stream of events, so a text that is
// not such a document stops at its first wrong token instead of being built in memory.
#include "core/exchange/exchange.h"
#include "core/exchange/json_text.h"

#include "core/document/text_encoding.h"
#include "core/model/field_texts.h"

#include <bitset>
#include <vector>

namespace {

const char kCategoriesKey[] = "categories";
const char kNameKey[] = "name";
const char kAssetsKey[] = "assets";

// Where the builder stands in the expected shape.
enum class Place {
    kStart,
    kRoot,
    kRootValue,
    kCategories,
    kCategory,
    kCategoryValue,
    kAssets,
    kAsset,
    kAssetValue,
    kDone
};

// The keys of one object, numbered; the total cost is computed and only read past.
enum RootKey { kRootProduct, kRootVersion, kRootCategories, kRootKeyCount };
enum CategoryKey { kCategoryName, kCategoryAssets, kCategoryKeyCount };
constexpr int kAssetTotalCost = kAssetFieldCount;
constexpr int kAssetKeyCount = kAssetFieldCount + 1;

class DocumentBuilder : public nlohmann::json_sax<nlohmann::json> {
public:
    DocumentBuilder(AssetTree& tree, DocumentHeader& header) : m_tree(tree), m_header(header) {}

    bool Finished() const { return m_place == Place::kDone; }
    const ImportProblems& Problems() const { return m_problems; }

    bool null() override { return NotExpected(); }
    bool boolean(bool) override { return NotExpected(); }
    bool number_integer(number_integer_t) override { return NotExpected(); }
    bool number_unsigned(number_unsigned_t) override { return NotExpected(); }
    bool number_float(number_float_t, const string_t&) override { return NotExpected(); }
    bool binary(binary_t&) override { return NotExpected(); }

    bool string(string_t& value) override {
        const wxString text = DecodeFileText(value);
        switch (m_place) {
            case Place::kRootValue:
                if (m_key == kRootCategories) {
                    return NotExpected();
                }
                TakeText(text, m_key == kRootProduct ? m_header.product : m_header.version);
                m_place = Place::kRoot;
                return true;
            case Place::kCategoryValue:
                if (m_key == kCategoryAssets) {
                    return NotExpected();
                }
                TakeText(text, m_category->m_asset_name);
                m_place = Place::kCategory;
                return true;
            case Place::kAssetValue:
                if (m_key != kAssetTotalCost) {
                    m_values[m_key] = text;
                }
                m_place = Place::kAsset;
                return true;
            default:
                return NotExpected();
        }
    }

    bool start_object(std::size_t) override {
        switch (m_place) {
            case Place::kStart:
                m_place = Place::kRoot;
                return true;
            case Place::kCategories:
                return StartCategory();
            case Place::kAssets:
                return StartAsset();
            default:
                return NotExpected();
        }
    }

    bool end_object() override {
        switch (m_place) {
            case Place::kRoot:
                if (!m_root_seen[kRootCategories]) {
                    return Fail(wxString::Format("\"%s\" is missing", kCategoriesKey));
                }
                // An export has its header; a file without one is a person's own, where a
                // blank amount is what the add form would fill in.
                if (!m_root_seen[kRootProduct] && !m_root_seen[kRootVersion]) {
                    GiveBlankAmountsAddFormValues(m_tree);
                }
                m_place = Place::kDone;
                return true;
            case Place::kCategory:
                m_place = Place::kCategories;
                return true;
            case Place::kAsset:
                return FinishAsset();
            default:
                return NotExpected();
        }
    }

    bool start_array(std::size_t) override {
        if (m_place == Place::kRootValue && m_key == kRootCategories) {
            m_place = Place::kCategories;
            return true;
        }
        if (m_place == Place::kCategoryValue && m_key == kCategoryAssets) {
            m_place = Place::kAssets;
            return true;
        }
        return NotExpected();
    }

    bool end_array() override {
        if (m_place == Place::kCategories) {
            m_place = Place::kRoot;
            return true;
        }
        if (m_place == Place::kAssets) {
            m_place = Place::kCategory;
            return true;
        }
        return NotExpected();
    }

    bool key(string_t& name) override {
        static const char* const kRootKeys[kRootKeyCount] = {kProductKey, kVersionKey,
                                                             kCategoriesKey};
        static const char* const kCategoryKeys[kCategoryKeyCount] = {kNameKey, kAssetsKey};
        switch (m_place) {
            case Place::kRoot:
                return TakeKey(name, kRootKeys, kRootKeyCount, m_root_seen, Place::kRootValue);
            case Place::kCategory:
                return TakeKey(name, kCategoryKeys, kCategoryKeyCount, m_category_seen,
                               Place::kCategoryValue);
            case Place::kAsset:
                return TakeKey(name, AssetKeys().data(), kAssetKeyCount, m_asset_seen,
                               Place::kAssetValue);
            default:
                return NotExpected();
        }
    }

    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& problem) override {
        // The library's text starts with its own tag in brackets, which tells a user nothing.
        std::string text = problem.what();
        const size_t tag_end = text.find("] ");
        if (tag_end != std::string::npos) {
            text.erase(0, tag_end + 2);
        }
        // It ends with the whole token read so far, which may be a value of megabytes.
        const char kLastRead[] = "last read: '";
        wxString message = "not valid JSON: ";
        const size_t token_at = text.find(kLastRead);
        if (token_at == std::string::npos) {
            message += DecodeFileText(text);
        } else {
            std::string token = text.substr(token_at + sizeof kLastRead - 1);
            if (!token.empty() && token.back() == '\'') {
                token.pop_back();
            }
            message += DecodeFileText(text.substr(0, token_at)) +
                       "last read: " + QuotedValue(DecodeFileText(token), '\'');
        }
        // Inside an asset or a category, say which one (and which value) it is.
        switch (m_place) {
            case Place::kAssetValue:
            case Place::kCategoryValue:
                return Fail(wxString::Format("%s: \"%s\": %s", Where(), m_key_name, message));
            case Place::kAsset:
            case Place::kCategory:
            case Place::kAssets:
                return Fail(Where() + ": " + message);
            default:
                return Fail(message);
        }
    }

private:
    wxString Where() const {
        switch (m_place) {
            case Place::kStart:
            case Place::kRoot:
            case Place::kRootValue:
            case Place::kCategories:
            case Place::kDone:
                return "the document";
            case Place::kCategory:
            case Place::kCategoryValue:
            case Place::kAssets:
                return wxString::Format("category %zu", m_category_count);
            case Place::kAsset:
            case Place::kAssetValue:
                break;
        }
        return wxString::Format("category %zu, asset %zu", m_category_count, m_asset_in_category);
    }

    // A problem that stops the reading: named after the refused values found so far.
    bool Fail(const wxString& message) {
        if (!m_stopped) {
            m_problems.Add(message);
            m_stopped = true;
        }
        return false;
    }

    // A value import refuses: noted, and the reading goes on to name every such value.
    void Refuse(const wxString& message) { m_problems.Add(message); }

    // A text stored as it is (a category name, the product, the version) into `target`,
    // unless import refuses it.
    void TakeText(const wxString& text, wxString& target) {
        const wxString problem = ImportedTextProblem(m_key_name, text);
        if (!problem.empty()) {
            Refuse(Where() + ": " + problem);
            return;
        }
        target = text;
    }

    static const std::vector<const char*>& AssetKeys() {
        static const std::vector<const char*> kAssetKeys = [] {
            std::vector<const char*> keys(kFieldKeys, kFieldKeys + kAssetFieldCount);
            keys.push_back(kTotalCostKey);
            return keys;
        }();
        return kAssetKeys;
    }

    // A value of the wrong kind where the shape wants another.
    bool NotExpected() {
        switch (m_place) {
            case Place::kStart:
                return Fail("not a JSON object");
            case Place::kCategories:
                return Fail(
                    wxString::Format("category %zu is not an object", m_category_count + 1));
            case Place::kAssets:
                return Fail(wxString::Format("category %zu, asset %zu is not an object",
                                             m_category_count, m_asset_in_category + 1));
            case Place::kRootValue:
            case Place::kCategoryValue:
            case Place::kAssetValue: {
                const bool list = (m_place == Place::kRootValue && m_key == kRootCategories) ||
                                  (m_place == Place::kCategoryValue && m_key == kCategoryAssets);
                return Fail(wxString::Format("%s: \"%s\" is not %s", Where(), m_key_name,
                                             list ? "a list" : "a text"));
            }
            default:
                return Fail(Where() + ": unexpected JSON");
        }
    }

    template <size_t N>
    bool TakeKey(const std::string& name, const char* const* keys, int count, std::bitset<N>& seen,
                 Place value) {
        for (int k = 0; k < count; ++k) {
            if (name == keys[k]) {
                if (seen[k]) {
                    return Fail(
                        wxString::Format("%s: the key \"%s\" is repeated", Where(), keys[k]));
                }
                seen[k] = true;
                m_key = k;
                m_key_name = keys[k];
                m_place = value;
                return true;
            }
        }
        wxString known;
        for (int k = 0; k < count; ++k) {
            known += (k == 0 ? "" : ", ") + wxString(keys[k]);
        }
        return Fail(wxString::Format("%s: unknown key %s; the keys import knows here are %s",
                                     Where(), QuotedValue(DecodeFileText(name)), known));
    }

    bool StartCategory() {
        if (m_category_count == static_cast<size_t>(kDefaultCategoryCount)) {
            return Fail(wxString::Format("more than the %d categories a document holds",
                                         kDefaultCategoryCount));
        }
        m_category = m_tree.GetCategory(m_category_count++);
        m_asset_in_category = 0;
        m_category_seen.reset();
        m_place = Place::kCategory;
        return true;
    }

    bool StartAsset() {
        ++m_asset_in_category;
        if (++m_asset_count > static_cast<size_t>(kMaxAssetsPerDocument)) {
            m_place = Place::kAsset;
            return Fail(Where() + wxString::Format(": more than %d assets", kMaxAssetsPerDocument));
        }
        m_values = AssetFieldValues();
        m_asset_seen.reset();
        m_place = Place::kAsset;
        return true;
    }

    // A key left out is an empty value, which takes the add form's default; only the name
    // must be there, as the CSV must have its column.
    bool FinishAsset() {
        std::vector<wxString> problems;
        if (!m_asset_seen[kFieldAssetName]) {
            problems.push_back(wxString::Format("\"%s\" is missing", kFieldKeys[kFieldAssetName]));
            // Said once: not once more as a blank name.
            m_values[kFieldAssetName] = kFieldKeys[kFieldAssetName];
        }
        // Blank amounts stay blank until the end of the file tells whether it is an export.
        if (CompleteImportedAsset(m_values, BlankAmounts::kKeptBlank, problems) &&
            problems.empty()) {
            AppendAsset(m_category, m_values);
        }
        for (const wxString& problem : problems) {
            Refuse(Where() + ": " + problem);
        }
        m_place = Place::kAssets;
        return true;
    }

    AssetTree& m_tree;
    DocumentHeader& m_header;
    Place m_place = Place::kStart;
    ImportProblems m_problems;
    bool m_stopped = false;
    // The keys each open object has had so far.
    std::bitset<kRootKeyCount> m_root_seen;
    std::bitset<kCategoryKeyCount> m_category_seen;
    std::bitset<kAssetKeyCount> m_asset_seen;
    int m_key = 0;  // the key whose value comes next
    const char* m_key_name = "";
    MyAssetTreeModelNode* m_category = nullptr;
    size_t m_category_count = 0;  // categories begun so far
    size_t m_asset_in_category = 0;
    size_t m_asset_count = 0;
    AssetFieldValues m_values;
};

}  // namespace

std::string ExportJson(const AssetTree& tree, const DocumentHeader& header) {
    Json categories = Json::array();
    for (const MyAssetTreeModelNode* category : tree.GetRootNode()->GetChildren()) {
        Json assets = Json::array();
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            Json object;
            for (int field = 0; field < kAssetFieldCount; ++field) {
                object[kFieldKeys[field]] = ToUtf8(ExportedField(*asset, field));
            }
            object[kTotalCostKey] =
                ToUtf8(FormatTotalCost(asset->m_quantity, asset->m_cost_per_item));
            assets.push_back(std::move(object));
        }
        categories.push_back({{kNameKey, ToUtf8(category->m_asset_name)}, {kAssetsKey, assets}});
    }
    Json root;
    root[kProductKey] = ToUtf8(header.product);
    root[kVersionKey] = ToUtf8(header.version);
    root[kCategoriesKey] = std::move(categories);
    return JsonText(root);
}

bool ImportJson(const std::string& bytes, AssetTree& tree, DocumentHeader& header,
                wxString& error) {
    error.clear();
    DocumentBuilder builder(tree, header);
    const bool parsed = nlohmann::json::sax_parse(bytes, &builder);
    if (!builder.Problems().Empty()) {
        error = builder.Problems().Text();
        return false;
    }
    if (!parsed || !builder.Finished()) {
        error = "not a JSON object";
        return false;
    }
    return true;
}
