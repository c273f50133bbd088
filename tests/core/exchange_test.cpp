// Export and import as functions: the spreadsheet-safe CSV cells, what a sheet or a JSON
// file may leave out and what it may not hold, and the replay of the round-trip fuzz corpus
// (documents that export and import back to themselves).
#include "core/exchange/exchange.h"
#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"
#include "core/exchange/csv.h"
#include "core/model/asset_tree.h"
#include "core/model/field_texts.h"
#include "support/files.h"
#include "support/model.h"
#include "support/round_trip.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

TEST(Exchange, FormulaLikeCsvValuesAreMarkedAndComeBackExactly) {
    struct Case {
        std::string value;
        std::string cell;  // as a spreadsheet reads the field
    };
    const Case cases[] = {
        {"=HYPERLINK(\"x\")", "'=HYPERLINK(\"x\")"},
        {"+1", "'+1"},
        {"-5", "'-5"},
        {"@SUM(A1)", "'@SUM(A1)"},
        {"\tcmd", "'\tcmd"},
        {"\rcmd", "'\rcmd"},
        {"'quoted", "''quoted"},
        {"''", "'''"},
        {"a=b", "a=b"},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        ModelPtr model = NewModel();
        AppendAssetTo(*model, 4,
                      AssetValues(wxString::FromUTF8(c.value)).NotInsured().NoWarranty());
        model->GetCategory(4)->m_asset_name = wxString::FromUTF8(c.value);
        DocumentHeader header;
        header.product = wxString::FromUTF8(c.value);
        const std::string csv = ExportCsv(*model, header);

        // The header, the document row, five category rows, then the asset.
        CsvReader reader(csv);
        std::vector<std::string> names;
        std::vector<std::string> row;
        ASSERT_TRUE(reader.NextRow(names, 100));
        const auto column = [&names](const std::string& name) {
            return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        ASSERT_TRUE(reader.NextRow(row, 100));
        EXPECT_EQ(c.cell, row[column("product")]);
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(reader.NextRow(row, 100));
        }
        EXPECT_EQ("asset", row[column("record")]);
        EXPECT_EQ(c.cell, row[column("asset_name")]);
        EXPECT_EQ(c.cell, row[column("category")]);

        ModelPtr back = NewModel();
        DocumentHeader back_header;
        wxString error;
        ASSERT_TRUE(ImportCsv(csv, *back, back_header, error)) << error;
        EXPECT_EQ(c.value, ToUtf8(back_header.product));
        EXPECT_EQ(c.value, ToUtf8(back->GetCategory(4)->m_asset_name));
        ASSERT_EQ(1u, back->GetCategory(4)->GetChildren().size());
        EXPECT_EQ(c.value, ToUtf8(back->GetCategory(4)->GetChildren()[0]->m_asset_name));
    }
}

// One asset given as named cells (a column or key left out is not named), imported from a
// sheet a person made (only category and asset_name are needed), from the shape export
// writes, and from JSON. Each keeps the first error; the model is the last one's.
struct Imported {
    bool ok[3] = {false, false, false};
    wxString error[3];
    AssetFieldValues fields[3];
};

using Cells = std::vector<std::pair<std::string, std::string>>;

Imported ImportEverywhere(const Cells& cells) {
    std::vector<std::string> names = {"category", "asset_name"};
    std::vector<std::string> values = {"Antiques", "Vase"};
    nlohmann::ordered_json asset = {{"asset_name", "Vase"}};
    for (const auto& [name, value] : cells) {
        names.push_back(name);
        values.push_back(value);
        asset[name] = value;
    }
    std::vector<std::string> slot_names = {"record", "slot"};
    slot_names.insert(slot_names.end(), names.begin(), names.end());
    std::vector<std::string> slot_values = {"asset", "1"};
    slot_values.insert(slot_values.end(), values.begin(), values.end());
    const nlohmann::ordered_json json = {
        {"categories", {{{"name", "Antiques"}, {"assets", {asset}}}}}};
    const std::string texts[3] = {CsvRow(names) + CsvRow(values),
                                  CsvRow(slot_names) + CsvRow(slot_values), json.dump()};
    Imported result;
    for (int i = 0; i < 3; ++i) {
        ModelPtr model = NewModel();
        DocumentHeader header;
        result.ok[i] = i < 2 ? ImportCsv(texts[i], *model, header, result.error[i])
                             : ImportJson(texts[i], *model, header, result.error[i]);
        if (result.ok[i]) {
            EXPECT_EQ(1u, model->CountAssets());
            result.fields[i] = model->GetCategory(0)->GetChildren()[0]->Fields();
        }
    }
    return result;
}

const char* const kShapes[3] = {"a sheet of one's own", "the export's shape", "JSON"};

TEST(ImportDefaults, WhatIsLeftOutOrBlankTakesTheAddFormsValue) {
    // What an asset given only its category and name holds: the add form's values, after
    // the asset node's own texts for no cover.
    AssetFieldValues bare;
    bare[kFieldAssetName] = "Vase";
    bare[kFieldInsured] = kNo;
    bare[kFieldInsuranceExpiry] = kNotInsured;
    bare[kFieldHasWarranty] = kNo;
    bare[kFieldWarrantyExpiry] = kHasNoWarranty;
    bare[kFieldQuantity] = "1";
    bare[kFieldCostPerItem] = "0";
    struct Case {
        Cells cells;
        std::vector<std::pair<AssetField, const char*>> differences;  // from `bare`
    };
    const Case cases[] = {
        {{}, {}},
        {{{"quantity", ""},
          {"cost_per_item", ""},
          {"insured", ""},
          {"has_warranty", ""},
          {"purchase_date", ""},
          {"insurance_expiry", ""},
          {"warranty_expiry", ""}},
         {}},
        {{{"insured", "NO"}, {"insurance_expiry", "01/01/2030"}}, {}},
        {{{"insured", "yEs"}, {"insurance_expiry", "01/01/2030"}},
         {{kFieldInsured, "Yes"}, {kFieldInsuranceExpiry, "01/01/2030"}}},
        {{{"has_warranty", "YES"}, {"warranty_expiry", "02/02/2031"}},
         {{kFieldHasWarranty, "Yes"}, {kFieldWarrantyExpiry, "02/02/2031"}}},
        {{{"quantity", "0"}, {"cost_per_item", ".5"}},
         {{kFieldQuantity, "0"}, {kFieldCostPerItem, ".5"}}},
        {{{"quantity", "007"}, {"cost_per_item", "19.99"}, {"total_cost", "1"}},
         {{kFieldQuantity, "007"}, {kFieldCostPerItem, "19.99"}}},
        {{{"cost_per_item", "5."}, {"description", "blue"}, {"website", "example.org"}},
         {{kFieldCostPerItem, "5."}, {kFieldDescription, "blue"}, {kFieldWebsite, "example.org"}}},
    };
    for (const Case& c : cases) {
        const Imported imported = ImportEverywhere(c.cells);
        AssetFieldValues expected = bare;
        for (const auto& [field, value] : c.differences) {
            expected[field] = value;
        }
        for (int shape = 0; shape < 3; ++shape) {
            SCOPED_TRACE(std::string(kShapes[shape]) + " with " + std::to_string(c.cells.size()) +
                         " cells" + (c.cells.empty() ? "" : ", first " + c.cells[0].first));
            ASSERT_TRUE(imported.ok[shape]) << imported.error[shape];
            for (int field = 0; field < kAssetFieldCount; ++field) {
                EXPECT_EQ(expected[field], imported.fields[shape][field]) << kFieldKeys[field];
            }
        }
    }
}

TEST(ImportDefaults, AmountsTheTotalsWouldMisreadAndCoversWithoutDateAreRefused) {
    struct Case {
        Cells cells;
        std::string problem;  // after "row 2: " or "category 1, asset 1: "
    };
    const auto not_quantity = [](const std::string& value) {
        return "\"quantity\" is \"" + value + "\", not a whole number of 0 or more, such as 2";
    };
    const auto not_cost = [](const std::string& value) {
        return "\"cost_per_item\" is \"" + value +
               "\", not a number of 0 or more with at most one decimal point, such as 1250.50";
    };
    const Case cases[] = {
        {{{"quantity", "2.5"}}, not_quantity("2.5")},
        {{{"quantity", "-1"}}, not_quantity("-1")},
        {{{"quantity", " 3"}}, not_quantity(" 3")},
        {{{"quantity", "1e3"}}, not_quantity("1e3")},
        {{{"quantity", "99999999999999999999"}}, not_quantity("99999999999999999999")},
        {{{"quantity", "two"}}, not_quantity("two")},
        {{{"cost_per_item", "19,99"}}, not_cost("19,99")},
        {{{"cost_per_item", "1 250.50"}}, not_cost("1 250.50")},
        {{{"cost_per_item", "-5"}}, not_cost("-5")},
        {{{"cost_per_item", "1.2.3"}}, not_cost("1.2.3")},
        {{{"cost_per_item", "."}}, not_cost(".")},
        {{{"cost_per_item", "5 "}}, not_cost("5 ")},
        {{{"cost_per_item",
           "\xE2\x82\xAC"
           "5"}},
         not_cost("\xE2\x82\xAC"
                  "5")},
        {{{"insured", "true"}}, "\"insured\" is \"true\", not yes or no"},
        {{{"has_warranty", " no"}}, "\"has_warranty\" is \" no\", not yes or no"},
        {{{"insured", "yes"}}, "\"insurance_expiry\" is blank, but \"insured\" is yes"},
        {{{"has_warranty", "Yes"}, {"warranty_expiry", ""}},
         "\"warranty_expiry\" is blank, but \"has_warranty\" is yes"},
        // The first fault in field order is the one named.
        {{{"cost_per_item", "x"}, {"quantity", "y"}}, not_quantity("y")},
    };
    for (const Case& c : cases) {
        const Imported imported = ImportEverywhere(c.cells);
        for (int shape = 0; shape < 3; ++shape) {
            SCOPED_TRACE(std::string(kShapes[shape]) + ": " + c.problem);
            EXPECT_FALSE(imported.ok[shape]);
            EXPECT_EQ((shape < 2 ? "row 2: " : "category 1, asset 1: ") + c.problem,
                      ToUtf8(imported.error[shape]));
        }
    }
}

TEST(ImportDefaults, OnlyCategoryAndNameAreNeededAndAnUnknownColumnIsStillRefused) {
    struct Case {
        const char* what;
        bool csv;
        std::string text;
        const char* error;  // empty: imported
    };
    const std::string vase = R"({"categories": [{"name": "Antiques", "assets": [{)";
    const Case cases[] = {
        {"the two columns", true, "category,asset_name\r\nAntiques,Vase\r\n", ""},
        {"a sheet without its category", true, "asset_name,quantity\r\nVase,1\r\n",
         "row 1: missing column \"category\""},
        {"a sheet without names", true, "category,description\r\nAntiques,Blue\r\n",
         "row 1: missing column \"asset_name\""},
        {"a misspelt column", true, "category,asset_name,quantiy\r\nAntiques,Vase,2\r\n",
         "row 1: unknown column \"quantiy\""},
        {"records without slots", true, "record,category,asset_name\r\nasset,Antiques,Vase\r\n",
         "row 1: missing column \"slot\""},
        {"slots without records", true, "slot,category,asset_name\r\n1,Antiques,Vase\r\n",
         "row 1: missing column \"record\""},
        {"empty rows below the table", true,
         "category,asset_name\r\nAntiques,Vase\r\n,\r\n , \r\n,", ""},
        {"an empty row above a row", true, "category,asset_name\r\n,\r\nAntiques,Vase\r\n",
         "row 2: a blank row, but more rows follow"},
        {"an asset without its category", true, "category,asset_name\r\nAntiques,Vase\r\n,Jug\r\n",
         "row 3: \"category\" is blank"},
        {"the export's shape cut down", true,
         "record,slot,category,asset_name\r\ndocument,,,\r\ncategory,1,Antiques,\r\n"
         "asset,1,Antiques,Vase\r\n",
         ""},
        {"an asset without a name", false, vase + R"("quantity": "2"}]}]})",
         "category 1, asset 1: \"asset_name\" is missing"},
        {"a misspelt key", false, vase + R"("asset_name": "Vase", "quantiy": "2"}]}]})",
         "category 1, asset 1: unknown key \"quantiy\""},
        {"a name alone", false, vase + R"("asset_name": "Vase"}]}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelPtr model = NewModel();
        DocumentHeader header;
        header.product = "kept";
        wxString error;
        const bool ok = c.csv ? ImportCsv(c.text, *model, header, error)
                              : ImportJson(c.text, *model, header, error);
        EXPECT_EQ(c.error, ToUtf8(error));
        if (*c.error) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(1u, model->GetCategory(0)->GetChildren().size());
        EXPECT_EQ("Vase", model->GetCategory(0)->GetChildren()[0]->m_asset_name);
        EXPECT_EQ("kept", header.product);  // no product column, no product key
    }
}

// An empty amount counts as 0 in the totals, so export writes 0 and the total stays what
// the person saw; an amount the totals misread is written as it is and import refuses it
// in both formats, naming where it is.
TEST(ImportDefaults, ExportedAmountsComeBackAsTheTotalsReadThemOrAreRefused) {
    struct Case {
        const char* quantity;
        const char* cost;
        const char* back_quantity;  // empty: refused
        const char* back_cost;
        const char* csv_error;
        const char* json_error;
    };
    const Case cases[] = {
        {"", "5", "0", "5", "", ""},
        {"3", "", "3", "0", "", ""},
        {"2", "19.99", "2", "19.99", "", ""},
        {"2", "19,99", "", "", "row 4: \"cost_per_item\" is \"19,99\"",
         "category 1, asset 1: \"cost_per_item\" is \"19,99\""},
        {"1.5", "2", "", "", "row 4: \"quantity\" is \"1.5\"",
         "category 1, asset 1: \"quantity\" is \"1.5\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.quantity) + " x " + c.cost);
        ModelPtr model = NewModel();
        AppendAssetTo(*model, 0, AssetValues("Vase").Amount(c.quantity, c.cost));
        const DocumentHeader header;
        const wxString total = FormatTotalCost(c.quantity, c.cost);
        std::ostringstream document;
        WriteAssetDocument(document, *model, header);
        EXPECT_EQ("", CheckExchangeRoundTrip(document.str()));

        const std::string texts[2] = {ExportCsv(*model, header), ExportJson(*model, header)};
        const char* const errors[2] = {c.csv_error, c.json_error};
        for (int f = 0; f < 2; ++f) {
            ModelPtr back = NewModel();
            DocumentHeader back_header;
            wxString error;
            const bool ok = f == 0 ? ImportCsv(texts[f], *back, back_header, error)
                                   : ImportJson(texts[f], *back, back_header, error);
            if (!*c.back_quantity) {
                EXPECT_FALSE(ok);
                EXPECT_EQ(0u, ToUtf8(error).find(errors[f])) << error;
                continue;
            }
            ASSERT_TRUE(ok) << error;
            const MyAssetTreeModelNode& asset = *back->GetCategory(0)->GetChildren()[0];
            EXPECT_EQ(c.back_quantity, asset.m_quantity);
            EXPECT_EQ(c.back_cost, asset.m_cost_per_item);
            EXPECT_EQ(total, FormatTotalCost(asset.m_quantity, asset.m_cost_per_item));
        }
    }
}

// What the round-trip fuzz target found and started from, replayed on every test run.
TEST(Exchange, FuzzCorpusDocumentsComeBackAsThemselves) {
    size_t replayed = 0;
    for (const char* folder : {"exchange-corpus", "corpus"}) {
        const fs::path path = fs::path(TEST_DATA_DIR) / folder;
        ASSERT_TRUE(fs::is_directory(path)) << path;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            const std::string bytes = ReadFileBytes(entry.path());
            EXPECT_EQ("", CheckExchangeRoundTrip(bytes)) << entry.path();
            EXPECT_EQ("", CheckImportRoundTrip(bytes)) << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
