// The spreadsheet export read back as a spreadsheet reads it: the CSV's rows and columns,
// texts as text cells that keep every character ("00123456", "1E5", "=1+2"), plain amounts
// that a spreadsheet holds exactly as numbers, a bold frozen header and readable columns.
#include "core/exchange/exchange.h"
#include "core/model/asset_tree.h"
#include "support/files.h"
#include "support/model.h"
#include "support/xlsx.h"

#include <algorithm>
#include <charconv>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Exports the tree, writes the workbook into the folder and reads it back; null on failure.
nlohmann::json ExportAndRead(const AssetTree& tree, const DocumentHeader& header,
                             const ScratchDir& scratch) {
    std::string bytes;
    wxString error;
    if (!ExportXlsx(tree, header, bytes, error)) {
        ADD_FAILURE() << error;
        return nullptr;
    }
    const std::filesystem::path path = scratch.path / "export.xlsx";
    WriteFileBytes(path, bytes);
    return ReadXlsxCells(path.string());
}

size_t ColumnOf(const std::vector<std::vector<std::string>>& table, const std::string& name) {
    return static_cast<size_t>(std::find(table[0].begin(), table[0].end(), name) -
                               table[0].begin());
}

double NumberOf(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

TEST(XlsxExport, TextsStayTextsAndPlainAmountsAreNumbers) {
    ModelPtr model = NewModel();
    model->GetCategory(12)->m_asset_name = L"Münzen, 1E5";
    // The asset rows in the order the cases below name them (row 1 is the header, row 2 the
    // document, each category its own row before its assets).
    AppendAssetTo(*model, 0,
                  AssetValues("Clock")
                      .Set(kFieldSerialNumber, "00123456")
                      .Set(kFieldModel, "=1+2")
                      .PurchaseDate("03/04/2001")
                      .Amount("2", "1299.99"));
    AppendAssetTo(
        *model, 0,
        AssetValues("Vase")
            .Set(kFieldSerialNumber, "123456789012345678")
            .Description(wxString::FromUTF8("'quoted\r\nline two _x0041_, \x01 and \xEF\xBF\xBE"))
            .Amount("007", ".5"));
    AppendAssetTo(*model, 12,
                  AssetValues("Sovereign")
                      .Set(kFieldSerialNumber, "1E5")
                      .Set(kFieldLocation, "  padded  ")
                      .Amount("1234567890123456", "19,99"));
    AppendAssetTo(*model, 12,
                  AssetValues("Penny").Amount("", "0.1234567890123456").Set(kFieldModel, "-5"));
    const DocumentHeader header{"Chattelbook", "2.1"};
    ScratchDir scratch("xlsx-export");
    const nlohmann::json sheet = ExportAndRead(*model, header, scratch);
    ASSERT_TRUE(sheet.is_object());

    // The CSV's table, cell for cell: a text cell holds the value exactly, without the
    // CSV's apostrophe, a number cell its value, and a blank cell nothing.
    const std::vector<std::vector<std::string>> table = ExportTable(*model, header);
    EXPECT_EQ(1, sheet["sheets"]);
    ASSERT_EQ(table.size(), sheet["rows"].size());
    for (size_t row = 0; row < table.size(); ++row) {
        const nlohmann::json& cells = sheet["rows"][row];
        ASSERT_EQ(table[row].size(), cells.size()) << "row " << row + 1;
        for (size_t column = 0; column < table[row].size(); ++column) {
            const std::string& value = table[row][column];
            const nlohmann::json& cell = cells[column];
            SCOPED_TRACE("row " + std::to_string(row + 1) + ", " + table[0][column]);
            if (value.empty()) {
                EXPECT_TRUE(cell.is_null()) << cell;
            } else if (cell.is_object() && cell["type"] == "number") {
                EXPECT_EQ(NumberOf(value), cell["value"].get<double>()) << value;
            } else {
                EXPECT_EQ((nlohmann::json{{"type", "text"}, {"value", value}}), cell);
            }
        }
    }

    // Which cells are numbers.
    const struct {
        size_t row;
        const char* column;
        nlohmann::json cell;
    } cases[] = {
        {3, "slot", {{"type", "number"}, {"value", 1}}},
        {4, "serial_number", {{"type", "text"}, {"value", "00123456"}}},
        {4, "model", {{"type", "text"}, {"value", "=1+2"}}},
        {4, "purchase_date", {{"type", "text"}, {"value", "03/04/2001"}}},
        {4, "quantity", {{"type", "number"}, {"value", 2}}},
        {4, "cost_per_item", {{"type", "number"}, {"value", 1299.99}}},
        {4, "total_cost", {{"type", "number"}, {"value", 2599.98}}},
        {5, "serial_number", {{"type", "text"}, {"value", "123456789012345678"}}},
        {5,
         "description",
         {{"type", "text"}, {"value", "'quoted\r\nline two _x0041_, \x01 and \xEF\xBF\xBE"}}},
        {5, "quantity", {{"type", "number"}, {"value", 7}}},
        {5, "cost_per_item", {{"type", "number"}, {"value", 0.5}}},
        {5, "total_cost", {{"type", "number"}, {"value", 3.5}}},
        {17, "category", {{"type", "text"}, {"value", "Münzen, 1E5"}}},
        {18, "serial_number", {{"type", "text"}, {"value", "1E5"}}},
        {18, "location", {{"type", "text"}, {"value", "  padded  "}}},
        // More digits than a spreadsheet keeps, or no plain number: text, as written.
        {18, "quantity", {{"type", "text"}, {"value", "1234567890123456"}}},
        {18, "cost_per_item", {{"type", "text"}, {"value", "19,99"}}},
        {18, "total_cost", {{"type", "number"}, {"value", 2.34567899123457e16}}},
        // An empty quantity is exported as the 0 the totals count.
        {19, "quantity", {{"type", "number"}, {"value", 0}}},
        {19, "cost_per_item", {{"type", "text"}, {"value", "0.1234567890123456"}}},
        {19, "model", {{"type", "text"}, {"value", "-5"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("row ") + std::to_string(c.row) + ", " + c.column);
        EXPECT_EQ(c.cell, sheet["rows"][c.row - 1][ColumnOf(table, c.column)]);
    }

    // The header: bold, frozen above the rows, every column at least as wide as its longest
    // line up to a limit.
    EXPECT_EQ("A2", sheet["frozen"]);
    EXPECT_EQ(std::vector<bool>(table[0].size(), true), sheet["bold"].get<std::vector<bool>>());
    EXPECT_GE(sheet["widths"][ColumnOf(table, "serial_number")].get<double>(),
              std::string("123456789012345678").size());
    EXPECT_GE(sheet["widths"][ColumnOf(table, "insurance_expiry")].get<double>(),
              std::string("insurance_expiry").size());
    EXPECT_LE(sheet["widths"][ColumnOf(table, "description")].get<double>(), 60);
}

// A spreadsheet cell holds 32767 characters: a longer value is refused by its row and column,
// never cut short.
TEST(XlsxExport, AValueLongerThanACellHoldsIsRefusedByRowAndColumn) {
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 0, AssetValues("Clock").Description(wxString(32767, 'x')));
    std::string bytes;
    wxString error;
    EXPECT_TRUE(ExportXlsx(*model, DocumentHeader(), bytes, error)) << error;
    model->GetCategory(0)->GetChildren()[0]->m_description += "x";
    EXPECT_FALSE(ExportXlsx(*model, DocumentHeader(), bytes, error));
    EXPECT_EQ(
        "row 4, \"description\": the value is longer than the 32767 characters a "
        "spreadsheet cell holds; export as CSV or JSON to keep it whole",
        error);
    EXPECT_TRUE(bytes.empty());
}

}  // namespace
