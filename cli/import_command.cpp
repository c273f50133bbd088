// "import IN.json|IN.csv -o OUT.cbk [--force]": builds a document from an export and
// writes it with the program's writer, safely; nothing is written on any error.
#include "cli/cli_commands.h"

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "cli/csv.h"
#include "document/safe_save.h"
#include "document/text_encoding.h"

namespace {

const char kOutputOption[] = "output";
const char kForceSwitch[] = "force";
const char kUtf8Bom[] = "\xEF\xBB\xBF";
// The default categories a CSV name that matches none of them may take over, in order.
constexpr int kFirstUserCategory = 12;

struct ImportError {
    wxString text;
};

bool ReadWholeFile(const wxString& path, std::string& bytes) {
    std::ifstream in(ToUtf8(path), std::ios::binary);
    if (!in) {
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (bytes.compare(0, sizeof kUtf8Bom - 1, kUtf8Bom) == 0) {
        bytes.erase(0, sizeof kUtf8Bom - 1);
    }
    return !in.bad();
}

MyAssetTreeModelNode* AddAsset(MyAssetTreeModelNode* category, const AssetFieldValues& values) {
    auto* asset = new MyAssetTreeModelNode(category, values);
    category->Append(asset);
    return asset;
}

// ---- JSON

bool TextOf(const nlohmann::json& object, const char* key, wxString& text, wxString& error,
            const wxString& where) {
    const auto it = object.find(key);
    if (it == object.end()) {
        text.clear();
        return true;
    }
    if (!it->is_string()) {
        error = wxString::Format("%s: \"%s\" is not a text", where, key);
        return false;
    }
    text = DecodeFileText(it->get<std::string>());
    return true;
}

bool BuildFromJson(const std::string& bytes, MyAssetTreeModel& model, wxString& product,
                   wxString& version, wxString& error) {
    const nlohmann::json root = nlohmann::json::parse(bytes, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "not a JSON object";
        return false;
    }
    if (!TextOf(root, "product", product, error, "the document") ||
        !TextOf(root, "version", version, error, "the document")) {
        return false;
    }
    if (product.empty()) {
        product = kProductName;
    }
    if (version.empty()) {
        version = kProductVersion;
    }
    const auto categories = root.find("categories");
    if (categories == root.end() || !categories->is_array()) {
        error = "\"categories\" is missing or not a list";
        return false;
    }
    if (categories->size() > static_cast<size_t>(kDefaultCategoryCount)) {
        error = wxString::Format("%zu categories, more than the %d a document holds",
                                 categories->size(), kDefaultCategoryCount);
        return false;
    }
    size_t asset_count = 0;
    for (size_t c = 0; c < categories->size(); ++c) {
        const nlohmann::json& category = (*categories)[c];
        const wxString where = wxString::Format("category %zu", c + 1);
        if (!category.is_object()) {
            error = where + " is not an object";
            return false;
        }
        MyAssetTreeModelNode* node = model.m_categories[c];
        wxString name;
        if (!TextOf(category, "name", name, error, where)) {
            return false;
        }
        if (category.contains("name")) {
            node->m_asset_name = name;
        }
        const auto assets = category.find("assets");
        if (assets == category.end()) {
            continue;
        }
        if (!assets->is_array()) {
            error = where + ": \"assets\" is not a list";
            return false;
        }
        for (size_t a = 0; a < assets->size(); ++a) {
            const wxString asset_where = wxString::Format("%s, asset %zu", where, a + 1);
            if (!(*assets)[a].is_object()) {
                error = asset_where + " is not an object";
                return false;
            }
            if (++asset_count > static_cast<size_t>(kMaxAssetsPerDocument)) {
                error =
                    asset_where + wxString::Format(": more than %d assets", kMaxAssetsPerDocument);
                return false;
            }
            AssetFieldValues values;
            for (int field = 0; field < kAssetFieldCount; ++field) {
                if (!TextOf((*assets)[a], kFieldKeys[field], values[field], error, asset_where)) {
                    return false;
                }
            }
            AddAsset(node, values);
        }
    }
    return true;
}

// ---- CSV

bool BuildFromCsv(const std::string& bytes, MyAssetTreeModel& model, wxString& error) {
    const CsvTable table = ParseCsv(bytes);
    if (table.error_row != 0) {
        error = wxString::Format("row %zu: %s", table.error_row, table.error);
        return false;
    }
    const size_t columns = 1 + kAssetFieldCount + 1;
    if (table.rows.empty() || table.rows[0].size() != columns || table.rows[0][0] != kCategoryKey) {
        error =
            "row 1: the header row must be category, the eighteen field names and "
            "total_cost";
        return false;
    }
    std::map<wxString, int> slots;  // lower-case category name -> category number
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        slots[wxString(kDefaultCategoryNames[k]).Lower()] = k;
    }
    int next_user_slot = kFirstUserCategory;
    std::vector<bool> used(kDefaultCategoryCount, false);
    for (size_t r = 1; r < table.rows.size(); ++r) {
        const std::vector<std::string>& row = table.rows[r];
        const size_t row_number = r + 1;
        if (row.size() != columns) {
            error = wxString::Format("row %zu: %zu fields where %zu are expected", row_number,
                                     row.size(), columns);
            return false;
        }
        if (r > static_cast<size_t>(kMaxAssetsPerDocument)) {
            error =
                wxString::Format("row %zu: more than %d assets", row_number, kMaxAssetsPerDocument);
            return false;
        }
        const wxString name = DecodeFileText(row[0]);
        auto slot = slots.find(name.Lower());
        if (slot == slots.end()) {
            while (next_user_slot < kDefaultCategoryCount && used[next_user_slot]) {
                ++next_user_slot;
            }
            if (next_user_slot >= kDefaultCategoryCount) {
                error = wxString::Format(
                    "row %zu: the category \"%s\" matches no category and all three user "
                    "defined categories are taken",
                    row_number, name);
                return false;
            }
            // The slot's default name no longer names it.
            slots.erase(wxString(kDefaultCategoryNames[next_user_slot]).Lower());
            model.m_categories[next_user_slot]->m_asset_name = name;
            slot = slots.emplace(name.Lower(), next_user_slot).first;
        }
        used[slot->second] = true;
        AssetFieldValues values;
        for (int field = 0; field < kAssetFieldCount; ++field) {
            values[field] = DecodeFileText(row[1 + field]);
        }
        AddAsset(model.m_categories[slot->second], values);
    }
    return true;
}

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("IN.json|IN.csv", wxCMD_LINE_VAL_STRING);
    parser.AddOption("o", kOutputOption, "the asset document to write", wxCMD_LINE_VAL_STRING,
                     wxCMD_LINE_OPTION_MANDATORY);
    parser.AddSwitch("", kForceSwitch, "replace OUT if it exists");
}

int Run(const wxCmdLineParser& parser) {
    const wxString input = parser.GetParam(0);
    wxString output;
    parser.Found(kOutputOption, &output);
    const wxString extension = input.AfterLast('.').Lower();
    if (!input.Contains(".") || (extension != "json" && extension != "csv")) {
        PrintError(input + ": the input file must end in .json or .csv");
        return kExitUsage;
    }
    struct stat info {};
    if (!parser.Found(kForceSwitch) && ::lstat(ToUtf8(output).c_str(), &info) == 0) {
        PrintError(output + ": exists already; use --force to replace it");
        return kExitBadInput;
    }
    std::string bytes;
    if (!ReadWholeFile(input, bytes)) {
        PrintError(input + ": could not be read");
        return kExitBadInput;
    }
    wxObjectDataPtr<MyAssetTreeModel> model(new MyAssetTreeModel);
    wxString product = kProductName;
    wxString version = kProductVersion;
    wxString error;
    const bool built = extension == "json" ? BuildFromJson(bytes, *model, product, version, error)
                                           : BuildFromCsv(bytes, *model, error);
    if (!built) {
        PrintError(input + ": " + error + "; nothing was written");
        return kExitBadInput;
    }
    const wxString too_large = DocumentLimitProblem(*model, product, version);
    if (!too_large.empty()) {
        PrintError(input + ": " + too_large + "; nothing was written");
        return kExitBadInput;
    }
    // Without --force a file that appeared since the test above is kept, never replaced.
    const SaveMode mode = parser.Found(kForceSwitch) ? SaveMode::kReplace : SaveMode::kCreateOnly;
    const SaveResult saved = SaveFileSafely(
        output, [&](std::ostream& out) { return WriteAssetDocument(out, *model, product, version); },
        mode);
    if (saved.exists) {
        PrintError(output + ": exists already; use --force to replace it");
        return kExitBadInput;
    }
    if (!saved.ok) {
        PrintError(output + ": could not be written: " + saved.error);
        return kExitBadInput;
    }
    return kExitOk;
}

}  // namespace

const CliCommand kImportCommand = {
    "import",
    "import IN.json|IN.csv -o OUT.cbk [--force]: build an asset document from an export "
    "(chosen by the extension) and write it; an existing OUT is replaced only with --force",
    Describe, Run};
