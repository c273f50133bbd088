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

#include <algorithm>
#include <array>
#include <functional>
#include <map>
#include <string_view>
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

// The separator of a table: a comma, or in a header without one a semicolon or a tab, which
// spreadsheets in languages that write a decimal comma put between fields.
char SeparatorOf(const std::string& text, size_t start) {
    constexpr char kComma = ',';
    constexpr char kSemicolon = ';';
    constexpr char kTab = '\t';
    const size_t line_end = std::min(text.find('\n', start), text.size());
    const std::string_view header(text.data() + start, line_end - start);
    if (header.find(kComma) != std::string_view::npos) {
        return kComma;
    }
    const size_t semicolon = header.find(kSemicolon);
    const size_t tab = header.find(kTab);
    if (semicolon == tab) {  // neither
        return kComma;
    }
    return semicolon < tab ? kSemicolon : kTab;
}

// A header name as it is compared: without the blanks around it, in lower case.
std::string HeaderKey(const std::string& name) {
    const size_t first = name.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::string();
    }
    std::string key = name.substr(first, name.find_last_not_of(" \t") - first + 1);
    for (char& c : key) {
        c = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return key;
}

// Every column name, for the message about one import does not know.
wxString KnownColumnNames() {
    wxString names;
    for (int column = 0; column < kColumnCount; ++column) {
        names += (column == 0 ? "" : ", ") + wxString(ColumnName(column));
    }
    return names;
}

// Reads the rows after the header and builds the document. A value import refuses is noted
// and the reading goes on, so that every refused value is named at once; only what leaves
// the rest unreadable (a broken quote, a bad header, too many assets) stops it.
class CsvImport {
public:
    CsvImport(const std::string& text, AssetTree& tree, DocumentHeader& header, wxString& error)
        : m_start(text.compare(0, kUtf8BomLength, kUtf8Bom) == 0 ? kUtf8BomLength : 0),
          m_reader(text, m_start, SeparatorOf(text, m_start)),
          m_tree(tree),
          m_header(header),
          m_error(error) {
        m_position.fill(kAbsent);
    }

    bool Run() {
        if (ReadHeader() && ReadRows()) {
            CheckAssetCategories();
        }
        if (!m_problems.Empty()) {
            m_error = m_problems.Text();
            return false;
        }
        return true;
    }

private:
    static constexpr size_t kAbsent = static_cast<size_t>(-1);

    // A problem that stops the reading: named after those found so far.
    bool Stop(size_t row, const wxString& text) {
        Refuse(row, text);
        return false;
    }
    // A refused value, or a row import cannot take; the reading goes on.
    void Refuse(size_t row, const wxString& text) {
        m_problems.Add(wxString::Format("row %zu: %s", row, text));
    }
    void Refuse(const wxString& text) { Refuse(m_reader.RowNumber(), text); }

    bool ReadHeader() {
        std::vector<std::string> names;
        // One more than every known column: such a header must repeat or invent a name,
        // and the checks below name it.
        if (!m_reader.NextRow(names, kColumnCount + 1) && m_reader.Error().empty()) {
            return Stop(1, "the header row is missing");
        }
        bool known_named = false;
        for (size_t i = 0; i < names.size(); ++i) {
            const std::string key = HeaderKey(names[i]);
            int column = 0;
            while (column < kColumnCount && key != ColumnName(column)) {
                ++column;
            }
            if (column == kColumnCount) {
                wxString text = "unknown column " + QuotedValue(DecodeFileText(names[i]));
                if (!known_named) {
                    text += "; the columns import knows are " + KnownColumnNames();
                    known_named = true;
                }
                Refuse(1, text);
                continue;
            }
            if (m_position[column] != kAbsent) {
                Refuse(1, wxString::Format("the column \"%s\" is repeated", ColumnName(column)));
                continue;
            }
            m_position[column] = i;
            m_slot_shape = m_slot_shape || OnlyInSlotShape(column);
        }
        if (!m_reader.Error().empty()) {
            return Stop(1, wxString::FromUTF8(m_reader.Error()));
        }
        wxString missing;
        for (int column = 0; column < kColumnCount; ++column) {
            if (m_position[column] == kAbsent && Required(column, m_slot_shape)) {
                missing += (missing.empty() ? "\"" : ", \"") + wxString(ColumnName(column)) + "\"";
            }
        }
        if (!missing.empty()) {
            Refuse(1, "missing column " + missing);
        }
        m_columns = names.size();
        return m_problems.Empty();
    }

    bool ReadRows() {
        std::vector<std::string> row;
        size_t first_blank = 0;  // a blank row, allowed only at the end
        while (m_reader.NextRow(row, m_columns)) {
            if (IsBlankRow(row)) {
                first_blank = first_blank == 0 ? m_reader.RowNumber() : first_blank;
                continue;
            }
            if (first_blank != 0) {
                return Stop(first_blank, "a blank row, but more rows follow");
            }
            if (row.size() != m_columns) {
                Refuse(
                    wxString::Format("%zu fields where %zu are expected", row.size(), m_columns));
                continue;
            }
            m_row = &row;
            const size_t bare_return = m_reader.FieldWithBareReturn();
            if (bare_return != CsvReader::kNoField) {
                Refuse(wxString::Format("\"%s\" holds a carriage return outside quotes",
                                        ColumnName(ColumnAt(bare_return))));
            }
            if (!(m_slot_shape ? SlotShapeRow() : NameShapeRow())) {
                return false;
            }
        }
        if (!m_reader.Error().empty()) {
            return Stop(m_reader.RowNumber(), wxString::FromUTF8(m_reader.Error()));
        }
        return true;
    }

    bool Has(int column) const { return m_position[column] != kAbsent; }

    int ColumnAt(size_t position) const {
        for (int column = 0; column < kColumnCount; ++column) {
            if (m_position[column] == position) {
                return column;
            }
        }
        return 0;  // every position of an accepted header has its column
    }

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

    // A text stored as it is (a category name, the product, the version) into `target`,
    // unless import refuses it.
    void TakeText(int column, wxString& target) {
        const wxString text = Text(column);
        const wxString problem = ImportedTextProblem(ColumnName(column), text);
        if (!problem.empty()) {
            Refuse(problem);
            return;
        }
        target = text;
    }

    // False when the document would hold more assets than it may: the rest is not read.
    bool CountAsset() {
        if (++m_asset_count > static_cast<size_t>(kMaxAssetsPerDocument)) {
            return Stop(m_reader.RowNumber(),
                        wxString::Format("more than %d assets", kMaxAssetsPerDocument));
        }
        return true;
    }

    // The eighteen values of the row; false when import refuses any of them.
    bool ReadFields(AssetFieldValues& values) {
        for (int field = 0; field < kAssetFieldCount; ++field) {
            values[field] = Text(kColFirstField + field);
        }
        std::vector<wxString> problems;
        const bool good = CompleteImportedAsset(
            values, m_slot_shape ? BlankAmounts::kKeptBlank : BlankAmounts::kAddFormValues,
            problems);
        for (const wxString& problem : problems) {
            Refuse(problem);
        }
        return good;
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
            Refuse(wxString::Format("the slot %s is not a number from 1 to %d",
                                    QuotedValue(DecodeFileText(text)), kDefaultCategoryCount));
            return false;
        }
        return true;
    }

    // A value in a column the kind of row has no use for would be lost: refuse it.
    bool OnlyColumns(const char* record, const std::function<bool(int)>& used) {
        bool good = true;
        for (int column = 0; column < kColumnCount; ++column) {
            if (column != kColRecord && Has(column) && !used(column) &&
                !(*m_row)[m_position[column]].empty()) {
                Refuse(
                    wxString::Format("a %s row has a value in \"%s\"", record, ColumnName(column)));
                good = false;
            }
        }
        return good;
    }

    bool SlotShapeRow() {
        const std::string record = Raw(kColRecord);
        const size_t row = m_reader.RowNumber();
        if (record == kDocumentRecord) {
            OnlyColumns(kDocumentRecord,
                        [](int column) { return column == kColProduct || column == kColVersion; });
            if (m_document_row != 0) {
                Refuse(wxString::Format("a second document row (the first is row %zu)",
                                        m_document_row));
                return true;
            }
            m_document_row = row;
            // Without the column the header keeps today's value, as without the row.
            if (Has(kColProduct)) {
                TakeText(kColProduct, m_header.product);
            }
            if (Has(kColVersion)) {
                TakeText(kColVersion, m_header.version);
            }
            return true;
        }
        if (record == kCategoryRecord) {
            int slot = 0;
            OnlyColumns(kCategoryRecord,
                        [](int column) { return column == kColSlot || column == kColCategory; });
            if (!ReadSlot(slot)) {
                return true;
            }
            if (m_category_row[slot - 1] != 0) {
                Refuse(wxString::Format("slot %d has a category row already (row %zu)", slot,
                                        m_category_row[slot - 1]));
                return true;
            }
            m_category_row[slot - 1] = row;
            TakeText(kColCategory, m_tree.GetCategory(slot - 1)->m_asset_name);
            return true;
        }
        if (record == kAssetRecord) {
            if (!CountAsset()) {
                return false;
            }
            int slot = 0;
            AssetFieldValues values;
            const bool columns_good = OnlyColumns(kAssetRecord, [](int column) {
                return column != kColProduct && column != kColVersion;
            });
            const bool slot_good = ReadSlot(slot);
            if (ReadFields(values) && columns_good && slot_good) {
                AppendAsset(m_tree.GetCategory(slot - 1), values);
            }
            if (slot_good) {
                const AssetCategory asset = {row, slot, Text(kColCategory)};
                // Category rows may come after the assets that name them; those are
                // compared once every row was read.
                if (m_category_row[slot - 1] != 0) {
                    CheckAssetCategory(asset);
                } else {
                    m_asset_categories.push_back(asset);
                }
            }
            return true;
        }
        Refuse(wxString::Format("the record %s is not %s, %s or %s",
                                QuotedValue(DecodeFileText(record)), kDocumentRecord,
                                kCategoryRecord, kAssetRecord));
        return true;
    }

    struct AssetCategory {
        size_t row;
        int slot;
        wxString name;
    };

    void CheckAssetCategory(const AssetCategory& asset) {
        const wxString& name = m_tree.GetCategory(asset.slot - 1)->m_asset_name;
        if (asset.name != name) {
            Refuse(asset.row,
                   wxString::Format("the category %s is not the name of slot %d (%s)",
                                    QuotedValue(asset.name), asset.slot, QuotedValue(name)));
        }
    }

    void CheckAssetCategories() {
        for (const AssetCategory& asset : m_asset_categories) {
            CheckAssetCategory(asset);
        }
    }

    // Rows of the older shape: assets only, categories by name. A default category's name
    // in any letter case is that category; other names take the user-defined slots.
    bool NameShapeRow() {
        if (!CountAsset()) {
            return false;
        }
        if (m_slots.empty()) {
            for (int k = 0; k < kDefaultCategoryCount; ++k) {
                m_slots[wxString(kDefaultCategoryNames[k]).Lower()] = k;
            }
            m_next_user_slot = kFirstUserCategory;
        }
        const wxString name = Text(kColCategory);
        MyAssetTreeModelNode* category = nullptr;
        if (name.empty()) {
            // It would take a user-defined slot and leave it without a name.
            Refuse(wxString::Format("\"%s\" is blank", kCategoryKey));
        } else {
            const wxString problem = ImportedTextProblem(kCategoryKey, name);
            if (problem.empty()) {
                category = CategoryNamed(name);
            } else {
                Refuse(problem);
            }
        }
        AssetFieldValues values;
        if (ReadFields(values) && category) {
            AppendAsset(category, values);
        }
        return true;
    }

    // The category of that name, or the next user-defined one, which takes the name; null
    // (with the problem noted) when all three are taken.
    MyAssetTreeModelNode* CategoryNamed(const wxString& name) {
        auto slot = m_slots.find(name.Lower());
        if (slot == m_slots.end()) {
            while (m_next_user_slot < kDefaultCategoryCount &&
                   m_user_slot_taken[m_next_user_slot]) {
                ++m_next_user_slot;
            }
            if (m_next_user_slot >= kDefaultCategoryCount) {
                Refuse(wxString::Format(
                    "the category %s matches no category and all three user defined "
                    "categories are taken",
                    QuotedValue(name)));
                return nullptr;
            }
            // The slot's default name no longer names it.
            m_slots.erase(wxString(kDefaultCategoryNames[m_next_user_slot]).Lower());
            m_tree.GetCategory(m_next_user_slot)->m_asset_name = name;
            slot = m_slots.emplace(name.Lower(), m_next_user_slot).first;
        }
        m_user_slot_taken[slot->second] = true;
        return m_tree.GetCategory(slot->second);
    }

    const size_t m_start;
    CsvReader m_reader;
    AssetTree& m_tree;
    DocumentHeader& m_header;
    wxString& m_error;
    ImportProblems m_problems;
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
