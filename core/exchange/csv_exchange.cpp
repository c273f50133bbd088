// The document as CSV, one table for spreadsheets. A "record" column tells the rows apart:
// one document row (product, version), one category row per slot (its number and name,
// empty categories included), and one asset row per asset (its slot, its category's name,
// the eighteen fields and the computed total cost). Columns are found by their header
// names, in any order. Values a spreadsheet would take for a formula get a leading
// apostrophe, which import takes off again.
#include "core/exchange/exchange.h"

#include "core/document/text_encoding.h"
#include "core/exchange/csv.h"
#include "core/model/field_texts.h"

#include <array>
#include <functional>
#include <map>
#include <vector>

namespace {

// Every column either shape may have, in the order export writes them.
enum Column {
    kColRecord,
    kColSlot,
    kColCategory,
    kColFirstField,
    kColAssetName = kColFirstField + kFieldAssetName,
    kColTotalCost = kColFirstField + kAssetFieldCount,
    kColProduct,
    kColVersion,
    kColumnCount
};

const char kRecordKey[] = "record";
const char kSlotKey[] = "slot";
const char kDocumentRecord[] = "document";
const char kCategoryRecord[] = "category";
const char kAssetRecord[] = "asset";
// Spreadsheets may start a UTF-8 file with a byte order mark.
const char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr size_t kUtf8BomLength = sizeof kUtf8Bom - 1;
// A value starting with one of these is a formula (or may become one) to a spreadsheet;
// the apostrophe is itself escaped so that taking one off always gives the value back.
const char kFormulaStarts[] = "=+-@\t\r'";
constexpr char kTextMark = '\'';
// The user-defined categories, which a name of the older CSV shape that matches no
// default category takes over in order.
constexpr int kFirstUserCategory = 12;

const char* ColumnName(int column) {
    switch (column) {
        case kColRecord:
            return kRecordKey;
        case kColSlot:
            return kSlotKey;
        case kColCategory:
            return kCategoryKey;
        case kColTotalCost:
            return kTotalCostKey;
        case kColProduct:
            return kProductKey;
        case kColVersion:
            return kVersionKey;
        default:
            return kFieldKeys[column - kColFirstField];
    }
}

// Columns only the slot-carrying shape has; a header with none of them is the shape
// earlier exports wrote, and a sheet a person makes: one row per asset, category first.
bool OnlyInSlotShape(int column) {
    return column == kColRecord || column == kColSlot || column == kColProduct ||
           column == kColVersion;
}

// The columns a header must have. Every other one may be left out: a sheet typed by hand
// holds what its author knows, and the rest takes the add form's values.
bool Required(int column, bool slot_shape) {
    return column == kColCategory || column == kColAssetName ||
           (slot_shape && (column == kColRecord || column == kColSlot));
}

std::string SpreadsheetSafe(const std::string& value) {
    if (!value.empty() && std::string(kFormulaStarts).find(value[0]) != std::string::npos) {
        return kTextMark + value;
    }
    return value;
}

std::string Unmarked(const std::string& value) {
    return !value.empty() && value[0] == kTextMark ? value.substr(1) : value;
}

// A row with nothing in any cell: spreadsheets write the empty rows below a table as a row
// of commas.
bool IsBlankRow(const std::vector<std::string>& row) {
    for (const std::string& cell : row) {
        if (cell.find_first_not_of(" \t") != std::string::npos) {
            return false;
        }
    }
    return true;
}

// Reads the rows after the header and builds the document.
class CsvImport {
public:
    CsvImport(const std::string& text, AssetTree& tree, DocumentHeader& header, wxString& error)
        : m_reader(text, text.compare(0, kUtf8BomLength, kUtf8Bom) == 0 ? kUtf8BomLength : 0),
          m_tree(tree),
          m_header(header),
          m_error(error) {
        m_position.fill(kAbsent);
    }

    bool Run() {
        if (!ReadHeader()) {
            return false;
        }
        std::vector<std::string> row;
        size_t first_blank = 0;  // a blank row, allowed only at the end
        while (m_reader.NextRow(row, m_columns)) {
            if (IsBlankRow(row)) {
                first_blank = first_blank == 0 ? m_reader.RowNumber() : first_blank;
                continue;
            }
            if (first_blank != 0) {
                return Fail(first_blank, "a blank row, but more rows follow");
            }
            if (row.size() != m_columns) {
                return Fail(
                    m_reader.RowNumber(),
                    wxString::Format("%zu fields where %zu are expected", row.size(), m_columns));
            }
            m_row = &row;
            if (!(m_slot_shape ? SlotShapeRow() : NameShapeRow())) {
                return false;
            }
        }
        if (!m_reader.Error().empty()) {
            return Fail(m_reader.RowNumber(), wxString::FromUTF8(m_reader.Error()));
        }
        return CheckAssetCategories();
    }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

    bool Fail(size_t row, const wxString& text) {
        m_error = wxString::Format("row %zu: %s", row, text);
        return false;
    }
    bool Fail(const wxString& text) { return Fail(m_reader.RowNumber(), text); }

    bool ReadHeader() {
        std::vector<std::string> names;
        // One more than every known column: such a header must repeat or invent a name,
        // and the checks below name it.
        if (!m_reader.NextRow(names, kColumnCount + 1) && m_reader.Error().empty()) {
            return Fail(1, "the header row is missing");
        }
        for (size_t i = 0; i < names.size(); ++i) {
            int column = 0;
            while (column < kColumnCount && names[i] != ColumnName(column)) {
                ++column;
            }
            if (column == kColumnCount) {
                return Fail(1, "unknown column \"" + DecodeFileText(names[i]) + "\"");
            }
            if (m_position[column] != kAbsent) {
                return Fail(1, wxString::Format("the column \"%s\" is repeated", names[i]));
            }
            m_position[column] = i;
            m_slot_shape = m_slot_shape || OnlyInSlotShape(column);
        }
        if (!m_reader.Error().empty()) {
            return Fail(1, wxString::FromUTF8(m_reader.Error()));
        }
        wxString missing;
        for (int column = 0; column < kColumnCount; ++column) {
            if (m_position[column] == kAbsent && Required(column, m_slot_shape)) {
                missing += (missing.empty() ? "\"" : ", \"") + wxString(ColumnName(column)) + "\"";
            }
        }
        if (!missing.empty()) {
            return Fail(1, "missing column " + missing);
        }
        m_columns = names.size();
        return true;
    }

    bool Has(int column) const { return m_position[column] != kAbsent; }

    // The value of a column in the current row, as it was before export marked it; empty
    // for a column the header does not have.
    std::string Raw(int column) const {
        if (!Has(column)) {
            return std::string();
        }
        const std::string& cell = (*m_row)[m_position[column]];
        return m_slot_shape ? Unmarked(cell) : cell;
    }
    wxString Text(int column) const { return DecodeFileText(Raw(column)); }

    bool ReadFields(AssetFieldValues& values) {
        for (int field = 0; field < kAssetFieldCount; ++field) {
            values[field] = Text(kColFirstField + field);
        }
        wxString problem;
        if (!CompleteImportedAsset(values, problem)) {
            return Fail(problem);
        }
        if (++m_asset_count > static_cast<size_t>(kMaxAssetsPerDocument)) {
            return Fail(wxString::Format("more than %d assets", kMaxAssetsPerDocument));
        }
        return true;
    }

    bool ReadSlot(int& slot) {
        const std::string text = Raw(kColSlot);
        slot = 0;
        constexpr size_t kMaxSlotDigits = 2;
        bool digits = !text.empty() && text.size() <= kMaxSlotDigits;
        for (size_t i = 0; digits && i < text.size(); ++i) {
            digits = text[i] >= '0' && text[i] <= '9';
            slot = slot * 10 + (text[i] - '0');
        }
        if (!digits || slot < 1 || slot > kDefaultCategoryCount) {
            return Fail(wxString::Format("the slot \"%s\" is not a number from 1 to %d",
                                         DecodeFileText(text), kDefaultCategoryCount));
        }
        return true;
    }

    // A value in a column the kind of row has no use for would be lost: refuse it.
    bool OnlyColumns(const char* record, const std::function<bool(int)>& used) {
        for (int column = 0; column < kColumnCount; ++column) {
            if (column != kColRecord && Has(column) && !used(column) &&
                !(*m_row)[m_position[column]].empty()) {
                return Fail(
                    wxString::Format("a %s row has a value in \"%s\"", record, ColumnName(column)));
            }
        }
        return true;
    }

    bool SlotShapeRow() {
        const std::string record = Raw(kColRecord);
        const size_t row = m_reader.RowNumber();
        if (record == kDocumentRecord) {
            if (!OnlyColumns(kDocumentRecord, [](int column) {
                    return column == kColProduct || column == kColVersion;
                })) {
                return false;
            }
            if (m_document_row != 0) {
                return Fail(wxString::Format("a second document row (the first is row %zu)",
                                             m_document_row));
            }
            m_document_row = row;
            // Without the column the header keeps today's value, as without the row.
            if (Has(kColProduct)) {
                m_header.product = Text(kColProduct);
            }
            if (Has(kColVersion)) {
                m_header.version = Text(kColVersion);
            }
            return true;
        }
        if (record == kCategoryRecord) {
            int slot = 0;
            if (!OnlyColumns(
                    kCategoryRecord,
                    [](int column) { return column == kColSlot || column == kColCategory; }) ||
                !ReadSlot(slot)) {
                return false;
            }
            if (m_category_row[slot - 1] != 0) {
                return Fail(wxString::Format("slot %d has a category row already (row %zu)", slot,
                                             m_category_row[slot - 1]));
            }
            m_category_row[slot - 1] = row;
            m_tree.GetCategory(slot - 1)->m_asset_name = Text(kColCategory);
            return true;
        }
        if (record == kAssetRecord) {
            int slot = 0;
            AssetFieldValues values;
            if (!OnlyColumns(
                    kAssetRecord,
                    [](int column) { return column != kColProduct && column != kColVersion; }) ||
                !ReadSlot(slot) || !ReadFields(values)) {
                return false;
            }
            AppendAsset(m_tree.GetCategory(slot - 1), values);
            m_asset_categories.push_back({row, slot, Text(kColCategory)});
            return true;
        }
        return Fail(wxString::Format("the record \"%s\" is not %s, %s or %s",
                                     DecodeFileText(record), kDocumentRecord, kCategoryRecord,
                                     kAssetRecord));
    }

    // Category rows may come after the assets that name them, so the names are compared
    // once every row was read.
    bool CheckAssetCategories() {
        for (const AssetCategory& asset : m_asset_categories) {
            const wxString& name = m_tree.GetCategory(asset.slot - 1)->m_asset_name;
            if (asset.name != name) {
                return Fail(
                    asset.row,
                    wxString::Format("the category \"%s\" is not the name of slot %d (\"%s\")",
                                     asset.name, asset.slot, name));
            }
        }
        return true;
    }

    // Rows of the older shape: assets only, categories by name. A default category's name
    // in any letter case is that category; other names take the user-defined slots.
    bool NameShapeRow() {
        if (m_slots.empty()) {
            for (int k = 0; k < kDefaultCategoryCount; ++k) {
                m_slots[wxString(kDefaultCategoryNames[k]).Lower()] = k;
            }
            m_next_user_slot = kFirstUserCategory;
        }
        const wxString name = Text(kColCategory);
        if (name.empty()) {
            // It would take a user-defined slot and leave it without a name.
            return Fail(wxString::Format("\"%s\" is blank", kCategoryKey));
        }
        AssetFieldValues values;
        if (!ReadFields(values)) {
            return false;
        }
        auto slot = m_slots.find(name.Lower());
        if (slot == m_slots.end()) {
            while (m_next_user_slot < kDefaultCategoryCount &&
                   m_user_slot_taken[m_next_user_slot]) {
                ++m_next_user_slot;
            }
            if (m_next_user_slot >= kDefaultCategoryCount) {
                return Fail(wxString::Format(
                    "the category \"%s\" matches no category and all three user defined "
                    "categories are taken",
                    name));
            }
            // The slot's default name no longer names it.
            m_slots.erase(wxString(kDefaultCategoryNames[m_next_user_slot]).Lower());
            m_tree.GetCategory(m_next_user_slot)->m_asset_name = name;
            slot = m_slots.emplace(name.Lower(), m_next_user_slot).first;
        }
        m_user_slot_taken[slot->second] = true;
        AppendAsset(m_tree.GetCategory(slot->second), values);
        return true;
    }

    struct AssetCategory {
        size_t row;
        int slot;
        wxString name;
    };

    CsvReader m_reader;
    AssetTree& m_tree;
    DocumentHeader& m_header;
    wxString& m_error;
    std::array<size_t, kColumnCount> m_position;  // column -> field index in a row
    size_t m_columns = 0;
    bool m_slot_shape = false;
    const std::vector<std::string>* m_row = nullptr;
    size_t m_asset_count = 0;
    size_t m_document_row = 0;
    std::array<size_t, kDefaultCategoryCount> m_category_row{};
    std::vector<AssetCategory> m_asset_categories;
    std::map<wxString, int> m_slots;  // older shape: lower-case name -> category number
    int m_next_user_slot = kFirstUserCategory;
    std::array<bool, kDefaultCategoryCount> m_user_slot_taken{};
};

}  // namespace

std::vector<std::vector<std::string>> ExportTable(const AssetTree& tree,
                                                  const DocumentHeader& header) {
    std::vector<std::vector<std::string>> table;
    std::vector<std::string> row(kColumnCount);
    for (int column = 0; column < kColumnCount; ++column) {
        row[column] = ColumnName(column);
    }
    table.push_back(row);
    const auto put = [&row](int column, const wxString& value) { row[column] = ToUtf8(value); };
    const auto clear = [&row] {
        for (std::string& cell : row) {
            cell.clear();
        }
    };

    clear();
    row[kColRecord] = kDocumentRecord;
    put(kColProduct, header.product);
    put(kColVersion, header.version);
    table.push_back(row);
    const MyAssetTreeModelNodePtrArray& categories = tree.GetRootNode()->GetChildren();
    for (size_t c = 0; c < categories.size(); ++c) {
        clear();
        row[kColRecord] = kCategoryRecord;
        row[kColSlot] = std::to_string(c + 1);
        put(kColCategory, categories[c]->m_asset_name);
        table.push_back(row);
        row[kColRecord] = kAssetRecord;
        for (const MyAssetTreeModelNode* asset : categories[c]->GetChildren()) {
            for (int field = 0; field < kAssetFieldCount; ++field) {
                put(kColFirstField + field, ExportedField(*asset, field));
            }
            put(kColTotalCost, FormatTotalCost(asset->m_quantity, asset->m_cost_per_item));
            table.push_back(row);
        }
    }
    return table;
}

std::string ExportCsv(const AssetTree& tree, const DocumentHeader& header) {
    std::string text;
    for (std::vector<std::string>& row : ExportTable(tree, header)) {
        for (std::string& cell : row) {
            cell = SpreadsheetSafe(cell);
        }
        text += CsvRow(row);
    }
    return text;
}

bool ImportCsv(const std::string& bytes, AssetTree& tree, DocumentHeader& header, wxString& error) {
    error.clear();
    return CsvImport(bytes, tree, header, error).Run();
}
