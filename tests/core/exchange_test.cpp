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
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

namespace {

TEST(Exchange, FormulaLikeCsvValuesAreMarkedAndComeBackExactly) {
    struct Case {
        std::string value;
        // The field text after CSV unquoting, so a leading apostrophe shows here exactly as a
        // spreadsheet would see it.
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
    // Each case starts from a fresh model, so nothing carries over from one value to the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        // A name must not be blank: the asset's is the value with a word after it, which
        // leaves its start, and so its mark, as it is.
        const std::string name = c.value + "name";
        ModelPtr model = NewModel();
        // The asset is added to the category at index 4, whose row comes last among the category
        // rows, so the asset row follows all of them.
        AppendAssetTo(*model, 4, AssetValues(wxString::FromUTF8(name)).NotInsured().NoWarranty());
        // Renaming the category after the append puts the raw value in the "category" column. The
        // empty case leaves the category nameless, and import must bring that back as empty too.
        model->GetCategory(4)->m_asset_name = wxString::FromUTF8(c.value);
        DocumentHeader header;
        // Trace the mark on the product, the fifth category's name and the start of an asset's
        // name. For example, "=HYPERLINK" leaves as "'=HYPERLINK", and "''" leaves as "'''".
        // Import must strip exactly one apostrophe, so each value comes back unchanged.
        header.product = wxString::FromUTF8(c.value);
        // The header's product goes into the document row, so one export carries the value in
        // three columns.
        const std::string csv = ExportCsv(*model, header);

        // The header, the document row, five category rows, then the asset.
        CsvReader reader(csv);
        std::vector<std::string> names;
        std::vector<std::string> row;
        // The first row holds the column names. Every later lookup goes through `column`, so the
        // test does not depend on the export's column order.
        ASSERT_TRUE(reader.NextRow(names, 100));
        const auto column = [&names](const std::string& name) {
            // The result is the name's position in the header row. A renamed column would give
            // names.size() and no longer match the expected cells.
            return static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin());
        };
        // The second row is the document row, the only one that carries the product.
        ASSERT_TRUE(reader.NextRow(row, 100));
        EXPECT_EQ(c.cell, row[column("product")]);
        // Six reads cover the category rows and then the asset, so `row` ends on the asset row. A
        // change in how many categories a new model holds would shift this.
        for (int i = 0; i < 6; ++i) {
            ASSERT_TRUE(reader.NextRow(row, 100));
        }
        EXPECT_EQ("asset", row[column("record")]);
        EXPECT_EQ(c.cell + "name", row[column("asset_name")]);
        EXPECT_EQ(c.cell, row[column("category")]);

        // Import goes into a second fresh model, so whatever comes back comes from the CSV text
        // alone.
        ModelPtr back = NewModel();
        DocumentHeader back_header;
        wxString error;
        // On failure the importer's message is printed with the assertion, so the refused value
        // can be seen.
        ASSERT_TRUE(ImportCsv(csv, *back, back_header, error)) << error;
        EXPECT_EQ(c.value, ToUtf8(back_header.product));
        // The empty value must come back as an empty category name, not as some default.
        EXPECT_EQ(c.value, ToUtf8(back->GetCategory(4)->m_asset_name));
        ASSERT_EQ(1u, back->GetCategory(4)->GetChildren().size());
        // The whole name, mark included, must return as it was, which shows the mark is removed
        // only once per cell.
        EXPECT_EQ(name, ToUtf8(back->GetCategory(4)->GetChildren()[0]->m_asset_name));
    }
}

// One asset given as named cells (a column or key left out is not named), imported from a
// sheet a person made (only category and asset_name are needed; the name is "Vase" unless a
// cell gives it), from the shape export writes, from a person's own JSON and from JSON with
// the export's header. Each keeps its message; the fields are those of the one asset.
enum ImportKind { kOwnSheet, kExportCsv, kOwnJson, kExportJson, kImportKinds };
// Trace labels, indexed by ImportKind, so each failure says which of the four inputs it came from.
const char* const kShapes[kImportKinds] = {"a sheet of one's own", "the export's CSV",
                                           "JSON of one's own", "the export's JSON"};

// These two kinds carry the record and slot columns, or the product and version keys. In them a
// blank amount is taken as what a document held, not as something to fill in.
bool IsExportShape(int kind) {
    return kind == kExportCsv || kind == kExportJson;
}

// One slot per import kind. `fields` is filled only where `ok` is true; elsewhere it stays
// default-constructed and only `error` means anything.
struct Imported {
    bool ok[kImportKinds] = {};
    wxString error[kImportKinds];
    AssetFieldValues fields[kImportKinds];
};

using Cells = std::vector<std::pair<std::string, std::string>>;

// The texts of ImportEverywhere, by kind.
std::vector<std::string> ImportTexts(const Cells& cells) {
    // "Antiques" is the category in every one of the four texts. Names and values grow in step, so
    // index i of one belongs to index i of the other.
    std::vector<std::string> names = {"category"};
    std::vector<std::string> values = {"Antiques"};
    nlohmann::ordered_json asset = nlohmann::ordered_json::object();
    // The default name "Vase" goes in only when no cell names the asset. A case can therefore test
    // a blank or missing-looking name without the column appearing twice.
    const bool named = std::any_of(cells.begin(), cells.end(),
                                   [](const auto& cell) { return cell.first == "asset_name"; });
    if (!named) {
        names.push_back("asset_name");
        values.push_back("Vase");
        asset["asset_name"] = "Vase";
    }
    // Cells are appended in the order given, both as columns and as JSON keys. The last case of
    // the refusal test depends on that order differing from the field order.
    for (const auto& [name, value] : cells) {
        names.push_back(name);
        values.push_back(value);
        asset[name] = value;
    }
    // The export's CSV shape is the same table with "record" = asset and "slot" = 1 put in front
    // of it.
    std::vector<std::string> slot_names = {"record", "slot"};
    slot_names.insert(slot_names.end(), names.begin(), names.end());
    std::vector<std::string> slot_values = {"asset", "1"};
    slot_values.insert(slot_values.end(), values.begin(), values.end());
    // The nested braces make an array holding one category object, with a single asset inside.
    const nlohmann::ordered_json categories = {{{"name", "Antiques"}, {"assets", {asset}}}};
    const nlohmann::ordered_json own_json = {{"categories", categories}};
    // The export's JSON differs from a person's own only by its product and version keys.
    const nlohmann::ordered_json export_json = {
        {"product", "Chattelbook"}, {"version", "2.1"}, {"categories", categories}};
    // The order of the four texts must match the ImportKind enumerators, because ImportEverywhere
    // indexes them by kind.
    return {CsvRow(names) + CsvRow(values), CsvRow(slot_names) + CsvRow(slot_values),
            own_json.dump(), export_json.dump()};
}

// The two CSV kinds go to the CSV importer and the two JSON kinds to the JSON importer. The shape
// inside each format is left to the importer to tell apart.
bool ImportText(int kind, const std::string& text, AssetTree& model, DocumentHeader& header,
                wxString& error) {
    return kind == kOwnSheet || kind == kExportCsv ? ImportCsv(text, model, header, error)
                                                   : ImportJson(text, model, header, error);
}

// Each kind imports into its own fresh model and header, so one kind's result cannot leak into
// another's.
Imported ImportEverywhere(const Cells& cells) {
    const std::vector<std::string> texts = ImportTexts(cells);
    Imported result;
    for (int kind = 0; kind < kImportKinds; ++kind) {
        ModelPtr model = NewModel();
        DocumentHeader header;
        result.ok[kind] = ImportText(kind, texts[kind], *model, header, result.error[kind]);
        if (result.ok[kind]) {
            // Every successful import must hold just the one asset, whatever cells were given.
            EXPECT_EQ(1u, model->CountAssets());
            // The single asset is looked for in the first category. "Antiques", given by name or
            // by slot 1, is expected to land there.
            result.fields[kind] = model->GetCategory(0)->GetChildren()[0]->Fields();
        }
    }
    return result;
}

// Where a refused value of ImportEverywhere's asset is named.
std::string Where(int kind) {
    // CSV names the data row as row 2 because row 1 is the header; JSON names the category and
    // asset by 1-based position.
    return kind == kOwnSheet || kind == kExportCsv ? "row 2: " : "category 1, asset 1: ";
}

// Expected fields are `bare` with the case's differences applied. For the two export shapes the
// in_exports entries go on top. So with no cells, a sheet of one's own gets quantity "1" and cost
// "0", while the export's CSV keeps both blank.
TEST(ImportDefaults, WhatIsLeftOutOrBlankTakesTheAddFormsValue) {
    // What an asset given only its category and name holds: the add form's values, after
    // the asset node's own texts for no cover.
    AssetFieldValues bare;
    // "Vase" is the name ImportTexts adds whenever no cell gives one.
    bare[kFieldAssetName] = "Vase";
    // With the cover off, each expiry field holds the asset node's text for no cover rather than
    // an empty string.
    bare[kFieldInsured] = kNo;
    bare[kFieldInsuranceExpiry] = kNotInsured;
    bare[kFieldHasWarranty] = kNo;
    bare[kFieldWarrantyExpiry] = kHasNoWarranty;
    // The add form's amounts, which a person's own sheet or JSON receives when these are left out
    // or blank.
    bare[kFieldQuantity] = "1";
    bare[kFieldCostPerItem] = "0";
    using Differences = std::vector<std::pair<AssetField, const char*>>;
    struct Case {
        Cells cells;
        Differences differences;  // from `bare`
        // In the export's own shapes, where a blank amount is what the document held.
        Differences in_exports;
    };
    // In the export shapes a blank amount stays blank. A document may hold it that way, and the
    // totals read blank as 0.
    const Differences blank_amounts = {{kFieldQuantity, ""}, {kFieldCostPerItem, ""}};
    // The "007" case keeps leading zeros as typed, and its total_cost of "1" changes no field. A
    // flag's letter case is normalised to "Yes".
    const Case cases[] = {
        {{}, {}, blank_amounts},
        {{{"quantity", ""},
          {"cost_per_item", ""},
          {"insured", ""},
          {"has_warranty", ""},
          {"purchase_date", ""},
          {"insurance_expiry", ""},
          {"warranty_expiry", ""}},
         {},
         blank_amounts},
        {{{"insured", "yEs"}, {"insurance_expiry", "01/01/2030"}},
         {{kFieldInsured, "Yes"}, {kFieldInsuranceExpiry, "01/01/2030"}},
         blank_amounts},
        {{{"has_warranty", "YES"}, {"warranty_expiry", "02/02/2031"}},
         {{kFieldHasWarranty, "Yes"}, {kFieldWarrantyExpiry, "02/02/2031"}},
         blank_amounts},
        {{{"quantity", "0"}, {"cost_per_item", ".5"}},
         {{kFieldQuantity, "0"}, {kFieldCostPerItem, ".5"}},
         {}},
        {{{"quantity", "007"}, {"cost_per_item", "19.99"}, {"total_cost", "1"}},
         {{kFieldQuantity, "007"}, {kFieldCostPerItem, "19.99"}},
         {}},
        {{{"quantity", "3"},
          {"cost_per_item", "5."},
          {"description", "blue"},
          {"website", "example.org"}},
         {{kFieldQuantity, "3"},
          {kFieldCostPerItem, "5."},
          {kFieldDescription, "blue"},
          {kFieldWebsite, "example.org"}},
         {}},
        // Amounts and dates trimmed as the form trims them; other texts kept as they are.
        {{{"quantity", " 3"},
          {"cost_per_item", "5 "},
          {"purchase_date", " 01/02/2020\t"},
          {"description", " blue "}},
         {{kFieldQuantity, "3"},
          {kFieldCostPerItem, "5"},
          {kFieldPurchaseDate, "01/02/2020"},
          {kFieldDescription, " blue "}},
         {}},
        // The texts export writes for a cover that is off come back as they went.
        {{{"quantity", "1"},
          {"cost_per_item", "0"},
          {"insured", "No"},
          {"insurance_expiry", "Not insured"},
          {"has_warranty", "No"},
          {"warranty_expiry", "Has no warranty"}},
         {},
         {}},
        {{{"quantity", "1"},
          {"cost_per_item", "0"},
          {"insured", ""},
          {"insurance_expiry", "not insured"},
          {"has_warranty", "no"},
          {"warranty_expiry", "No warranty"}},
         {},
         {}},
    };
    // All four imports of a case are run first, then each one is checked under its own trace
    // label.
    for (const Case& c : cases) {
        const Imported imported = ImportEverywhere(c.cells);
        for (int kind = 0; kind < kImportKinds; ++kind) {
            SCOPED_TRACE(std::string(kShapes[kind]) + " with " + std::to_string(c.cells.size()) +
                         " cells" + (c.cells.empty() ? "" : ", first " + c.cells[0].first));
            AssetFieldValues expected = bare;
            for (const auto& [field, value] : c.differences) {
                expected[field] = value;
            }
            if (IsExportShape(kind)) {
                for (const auto& [field, value] : c.in_exports) {
                    expected[field] = value;
                }
            }
            // A failed import is reported with its message and stops this case, since its fields
            // would only be defaults.
            ASSERT_TRUE(imported.ok[kind]) << imported.error[kind];
            for (int field = 0; field < kAssetFieldCount; ++field) {
                // Every field is compared, not just the ones the case gives, so a stray default
                // shows up under its key.
                EXPECT_EQ(expected[field], imported.fields[kind][field]) << kFieldKeys[field];
            }
        }
    }
}

// Each case must be refused by all four kinds, with the same problem text after each kind's place
// prefix.
TEST(ImportDefaults, AmountsTheTotalsWouldMisreadAndCoversWithoutDateAreRefused) {
    struct Case {
        Cells cells;
        // An "@" in a problem marks where a later line begins, and is replaced by the kind's place
        // prefix.
        std::string problem;  // after "row 2: " or "category 1, asset 1: "; lines after the first
                              // start with the same place
    };
    // The whole-number rule: "2.5", "-1", "1 000", "1e3" and a twenty-digit number are all refused
    // with the same wording.
    const auto not_quantity = [](const std::string& value) {
        return "\"quantity\" is \"" + value + "\", not a whole number of 0 or more, such as 2";
    };
    // A cost allows at most one decimal point and no sign, grouping space or currency sign. "."
    // alone, even trimmed, is refused.
    const auto not_cost = [](const std::string& value) {
        return "\"cost_per_item\" is \"" + value +
               "\", not a number of 0 or more with at most one decimal point, such as 1250.50";
    };
    // A name of only blanks counts as blank, just as an empty one does.
    const std::string blank_name = "\"asset_name\" is blank, but an asset needs a name";
    // The last case gives cost, quantity and name in that order, but expects name, quantity and
    // cost, the order of the fields.
    const Case cases[] = {
        {{{"quantity", "2.5"}}, not_quantity("2.5")},
        {{{"quantity", "-1"}}, not_quantity("-1")},
        {{{"quantity", "1 000"}}, not_quantity("1 000")},
        {{{"quantity", "1e3"}}, not_quantity("1e3")},
        {{{"quantity", "99999999999999999999"}}, not_quantity("99999999999999999999")},
        {{{"quantity", "two"}}, not_quantity("two")},
        {{{"cost_per_item", "19,99"}}, not_cost("19,99")},
        {{{"cost_per_item", "1 250.50"}}, not_cost("1 250.50")},
        {{{"cost_per_item", "-5"}}, not_cost("-5")},
        {{{"cost_per_item", "1.2.3"}}, not_cost("1.2.3")},
        {{{"cost_per_item", "."}}, not_cost(".")},
        {{{"cost_per_item", " . "}}, not_cost(" . ")},
        {{{"cost_per_item",
           "\xE2\x82\xAC"
           "5"}},
         not_cost("\xE2\x82\xAC"
                  "5")},
        {{{"insured", "true"}}, "\"insured\" is \"true\", not yes or no"},
        {{{"has_warranty", " no"}}, "\"has_warranty\" is \" no\", not yes or no"},
        {{{"insured", "yes"}}, "\"insurance_expiry\" is blank, but \"insured\" is yes"},
        {{{"has_warranty", "Yes"}, {"warranty_expiry", " "}},
         "\"warranty_expiry\" is blank, but \"has_warranty\" is yes"},
        // A date given with its cover off would be dropped without a word.
        {{{"insured", "NO"}, {"insurance_expiry", "01/01/2030"}},
         "\"insurance_expiry\" is \"01/01/2030\", but \"insured\" is no: make \"insured\" yes "
         "or leave the date blank"},
        {{{"insurance_expiry", "01/01/2030"}},
         "\"insurance_expiry\" is \"01/01/2030\", but \"insured\" is blank: make \"insured\" "
         "yes or leave the date blank"},
        {{{"has_warranty", ""}, {"warranty_expiry", "Not insured"}},
         "\"warranty_expiry\" is \"Not insured\", but \"has_warranty\" is blank: make "
         "\"has_warranty\" yes or leave the date blank"},
        // With a flag that is neither, whether its date belongs is not said.
        {{{"insured", "maybe"}, {"insurance_expiry", "01/01/2030"}},
         "\"insured\" is \"maybe\", not yes or no"},
        // A name the form would refuse.
        {{{"asset_name", ""}}, blank_name},
        {{{"asset_name", " \t "}}, blank_name},
        // Every refused value of the asset, in the order of the fields.
        {{{"cost_per_item", "x"}, {"quantity", "y"}, {"asset_name", " "}},
         blank_name + "\n@" + not_quantity("y") + "\n@" + not_cost("x")},
    };
    for (const Case& c : cases) {
        const Imported imported = ImportEverywhere(c.cells);
        for (int kind = 0; kind < kImportKinds; ++kind) {
            SCOPED_TRACE(std::string(kShapes[kind]) + ": " + c.problem);
            EXPECT_FALSE(imported.ok[kind]);
            // The first line's prefix is added here. Later lines get theirs by replacing each "@".
            std::string expected = Where(kind) + c.problem;
            // Each search starts from the front again. Where() holds no "@", so the loop ends once
            // all markers are gone.
            for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@')) {
                expected.replace(at, 1, Where(kind));
            }
            // The whole message must match, prefixes and line breaks included, not just its start.
            EXPECT_EQ(expected, ToUtf8(imported.error[kind]));
        }
    }
}

// Accepted dates come in two forms. A dd/mm/yyyy date with one-digit parts is zero-padded
// ("3/4/2025" becomes "03/04/2025"), and yyyy-mm-dd is turned around ("2025-04-03" becomes
// "03/04/2025"). Surrounding blanks are trimmed. Impossible days such as 29/02/2025, two-digit
// years and month-first dates are refused.
TEST(ImportDates, EachDateColumnTakesTheFormsDatesAndIsoDaysAndRefusesTheRest) {
    struct Case {
        const char* text;
        const char* stored;  // nullptr: refused
    };
    const Case cases[] = {
        {"15/06/2031", "15/06/2031"}, {"3/4/2025", "03/04/2025"},    {" 29/02/2024 ", "29/02/2024"},
        {"2025-04-03", "03/04/2025"}, {"2024-02-29", "29/02/2024"},  {"03.04.2025", nullptr},
        {"12/31/2027", nullptr},      {"03/04/25", nullptr},         {"31/02/2025", nullptr},
        {"29/02/2025", nullptr},      {"2025-02-30", nullptr},       {"2025-4-3", nullptr},
        {"2025/04/03", nullptr},      {"03/04/2025 10:00", nullptr}, {"April 3, 2025", nullptr},
        {"0/04/2025", nullptr},       {"01/01/0000", nullptr},
    };
    // Each case is tried in each of the three date columns, so all of them follow one rule.
    const AssetField columns[] = {kFieldPurchaseDate, kFieldInsuranceExpiry, kFieldWarrantyExpiry};
    for (const AssetField column : columns) {
        for (const Case& c : cases) {
            // kFieldKeys gives the column or key name for a field.
            Cells cells = {{kFieldKeys[column], c.text}};
            // An expiry is allowed only with its cover on. Without the flag set to yes, a good
            // date would be refused for that reason instead of being checked as a date.
            if (column == kFieldInsuranceExpiry) {
                cells.push_back({"insured", "yes"});
            } else if (column == kFieldWarrantyExpiry) {
                cells.push_back({"has_warranty", "yes"});
            }
            const Imported imported = ImportEverywhere(cells);
            for (int kind = 0; kind < kImportKinds; ++kind) {
                SCOPED_TRACE(std::string(kShapes[kind]) + ", " + kFieldKeys[column] + " " + c.text);
                if (c.stored) {
                    ASSERT_TRUE(imported.ok[kind]) << imported.error[kind];
                    // The stored text is the normalised form, not the text as typed.
                    EXPECT_EQ(c.stored, imported.fields[kind][column]);
                    continue;
                }
                EXPECT_FALSE(imported.ok[kind]);
                // The refusal quotes the text exactly as given, blanks included.
                EXPECT_EQ(Where(kind) + "\"" + kFieldKeys[column] + "\" is \"" + c.text +
                              "\", not a date written as dd/mm/yyyy or yyyy-mm-dd, such as "
                              "15/06/2031",
                          ToUtf8(imported.error[kind]));
            }
        }
    }
    // A blank purchase date stays blank (import makes none up); a blank expiry of a cover
    // that is on is refused above.
    const Imported blank = ImportEverywhere({{"purchase_date", ""}});
    // Unlike the amounts, a blank purchase date gets no default in any of the four kinds.
    for (int kind = 0; kind < kImportKinds; ++kind) {
        ASSERT_TRUE(blank.ok[kind]) << blank.error[kind];
        EXPECT_EQ("", blank.fields[kind][kFieldPurchaseDate]);
    }
}

// Only category and asset_name are required in a sheet. "record" and "slot" must come together. In
// JSON only asset_name is required, and a misspelt column or key is refused with the list of known
// names.
TEST(ImportDefaults, OnlyCategoryAndNameAreNeededAndAnUnknownColumnIsStillRefused) {
    struct Case {
        const char* what;
        bool csv;
        std::string text;
        const char* error;  // empty: imported
    };
    // The opening of a JSON document with one "Antiques" category; each case finishes the asset
    // object itself.
    const std::string vase = R"({"categories": [{"name": "Antiques", "assets": [{)";
    // Blank rows after the last data row are ignored, even with blanks inside them, but a blank
    // row before a data row is refused. A cut-down export with a document row and a category row
    // must import too.
    const Case cases[] = {
        {"the two columns", true, "category,asset_name\r\nAntiques,Vase\r\n", ""},
        {"a sheet without its category", true, "asset_name,quantity\r\nVase,1\r\n",
         "row 1: missing column \"category\""},
        {"a sheet without names", true, "category,description\r\nAntiques,Blue\r\n",
         "row 1: missing column \"asset_name\""},
        {"a misspelt column", true, "category,asset_name,quantiy\r\nAntiques,Vase,2\r\n",
         "row 1: unknown column \"quantiy\"; the columns import knows are record, slot, "
         "category, asset_name, description, purchase_date, location, insured, "
         "insurance_expiry, purchased_at, manufacturer, model, has_warranty, warranty_expiry, "
         "serial_number, website, quantity, cost_per_item, image_file1, image_file2, "
         "image_file3, total_cost, product, version"},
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
         "category 1, asset 1: unknown key \"quantiy\"; the keys import knows here are "
         "asset_name, description, purchase_date, location, insured, insurance_expiry, "
         "purchased_at, manufacturer, model, has_warranty, warranty_expiry, serial_number, "
         "website, quantity, cost_per_item, image_file1, image_file2, image_file3, total_cost"},
        {"a name alone", false, vase + R"("asset_name": "Vase"}]}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelPtr model = NewModel();
        DocumentHeader header;
        // Set beforehand, so the check below can show that import leaves the header alone when the
        // input names no product.
        header.product = "kept";
        wxString error;
        const bool ok = c.csv ? ImportCsv(c.text, *model, header, error)
                              : ImportJson(c.text, *model, header, error);
        // The error is compared even for imports that succeed, so a success must leave the message
        // empty.
        EXPECT_EQ(c.error, ToUtf8(error));
        // An empty expected error means the case must import.
        if (*c.error) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        ASSERT_EQ(1u, model->GetCategory(0)->GetChildren().size());
        EXPECT_EQ("Vase", model->GetCategory(0)->GetChildren()[0]->m_asset_name);
        // Neither the sheet nor the JSON carries a product, so the value set beforehand must still
        // be there.
        EXPECT_EQ("kept", header.product);  // no product column, no product key
    }
}

// An empty amount counts as 0 in the totals, so export writes 0 and the total stays what
// the person saw; an amount the totals misread is written as it is and import refuses it
// in both formats, naming where it is.
TEST(ImportDefaults, ExportedAmountsComeBackAsTheTotalsReadThemOrAreRefused) {
    // Each row holds an amount pair as the document stores it, and what import must give back. An
    // empty back_quantity means both formats must refuse, with an error that starts with the given
    // text.
    struct Case {
        const char* quantity;
        const char* cost;
        const char* back_quantity;  // empty: refused
        const char* back_cost;
        const char* csv_error;
        const char* json_error;
    };
    // A blank quantity comes back as "0" and a blank cost as "0". "19,99" and "1.5" are written
    // out as stored and then refused.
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
        // The amounts are stored as given, the refused ones included, so export has to write them
        // somehow.
        AppendAssetTo(*model, 0, AssetValues("Vase").Amount(c.quantity, c.cost));
        const DocumentHeader header;
        // The total the person saw before export; a successful import must give the same total.
        const wxString total = FormatTotalCost(c.quantity, c.cost);
        std::ostringstream document;
        WriteAssetDocument(document, *model, header);
        // The document bytes must pass the round-trip check, refused amounts included. An empty
        // string means no difference was found.
        EXPECT_EQ("", CheckExchangeRoundTrip(document.str()));

        // Index 0 is CSV and index 1 is JSON, matching the errors array and the import choice
        // below.
        const std::string texts[2] = {ExportCsv(*model, header), ExportJson(*model, header)};
        const char* const errors[2] = {c.csv_error, c.json_error};
        // "row 4" in the CSV errors follows the export's layout: header, document row, the first
        // category's row, then its asset.
        for (int f = 0; f < 2; ++f) {
            ModelPtr back = NewModel();
            DocumentHeader back_header;
            wxString error;
            const bool ok = f == 0 ? ImportCsv(texts[f], *back, back_header, error)
                                   : ImportJson(texts[f], *back, back_header, error);
            if (!*c.back_quantity) {
                EXPECT_FALSE(ok);
                // Only the start of the message is compared. The explanation that follows is
                // checked in the refusal tests.
                EXPECT_EQ(0u, ToUtf8(error).find(errors[f])) << error;
                continue;
            }
            ASSERT_TRUE(ok) << error;
            const MyAssetTreeModelNode& asset = *back->GetCategory(0)->GetChildren()[0];
            // The blank amount comes back as the "0" export wrote, not as blank.
            EXPECT_EQ(c.back_quantity, asset.m_quantity);
            EXPECT_EQ(c.back_cost, asset.m_cost_per_item);
            // The total must match what was computed from the stored amounts, so 0 for a blank
            // amount.
            EXPECT_EQ(total, FormatTotalCost(asset.m_quantity, asset.m_cost_per_item));
        }
    }
}

// A spreadsheet set to German or French writes semicolons (or tabs, as "text" export), and
// people type their headers as they like: the table is read all the same.
TEST(ImportSheets, SemicolonAndTabSheetsAndHeadersInAnyCaseWithBlanksAreRead) {
    // The separator is taken from the header row. Header names are matched without regard to
    // letter case or surrounding blanks. A quoted "Oak; table" must stay one cell even in a
    // semicolon sheet.
    struct Case {
        const char* what;
        std::string text;
        const char* error;  // empty: imported
    };
    // Some cases start with three bytes before the header, and some use bare LF line ends; both
    // must still be read as the same table.
    const Case cases[] = {
        {"commas", "category,asset_name,cost_per_item\r\nArt,\"Oak; table\",450\r\n", ""},
        {"semicolons", "category;asset_name;cost_per_item\r\nArt;\"Oak; table\";450\r\n", ""},
        {"tabs", "category\tasset_name\tcost_per_item\nArt\tOak; table\t450\n", ""},
        {"semicolons with a byte order mark and LF",
         "\xEF\xBB\xBF"
         "category;asset_name;cost_per_item\nArt;\"Oak; table\";450\n",
         ""},
        {"letter case and blanks around names",
         "Category , ASSET_NAME,  Cost_Per_Item\r\nArt,\"Oak; table\",450\r\n", ""},
        {"semicolons and letter case",
         "\"Category\";Asset_Name ;COST_PER_ITEM\r\nArt;\"Oak; "
         "table\";450\r\n",
         ""},
        {"the export's shape with semicolons",
         "record;slot;category;asset_name;quantity;cost_per_item\r\n"
         "asset;2;Art;\"Oak; table\";1;450\r\n",
         ""},
        {"a decimal comma in a semicolon sheet",
         "category;asset_name;cost_per_item\r\nArt;\"Oak; table\";450,50\r\n",
         "row 2: \"cost_per_item\" is \"450,50\", not a number of 0 or more with at most one "
         "decimal point, such as 1250.50"},
        {"a name written twice in two cases", "category,asset_name,Asset_Name\r\nArt,a,b\r\n",
         "row 1: the column \"asset_name\" is repeated"},
        // A comma in the header says it is a comma sheet, whatever else it holds.
        {"semicolons and a comma", "category;asset_name,cost\r\nArt;Oak,1\r\n",
         "row 1: unknown column \"category;asset_name\"; the columns import knows are record, "
         "slot, category, asset_name, description, purchase_date, location, insured, "
         "insurance_expiry, purchased_at, manufacturer, model, has_warranty, warranty_expiry, "
         "serial_number, website, quantity, cost_per_item, image_file1, image_file2, "
         "image_file3, total_cost, product, version\n"
         "row 1: unknown column \"cost\"\n"
         "row 1: missing column \"category\", \"asset_name\""},
    };
    // Each case imports into a fresh model, so a table read in one case cannot count for another.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelPtr model = NewModel();
        DocumentHeader header;
        wxString error;
        // Only CSV is tried here, since the separator question does not arise for JSON.
        const bool ok = ImportCsv(c.text, *model, header, error);
        // Compared even on success, so an import that succeeds leaves no message.
        EXPECT_EQ(c.error, ToUtf8(error));
        if (*c.error) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        // A sheet of one's own with category "Art", and the export shape with slot 2, must both
        // put the table in the second category.
        ASSERT_EQ(1u, model->GetCategory(1)->GetChildren().size());
        const MyAssetTreeModelNode& table = *model->GetCategory(1)->GetChildren()[0];
        EXPECT_EQ("Oak; table", table.m_asset_name);
        // The quantity was not given in most sheets, so "1" is the add form's default. The
        // export-shaped sheet gives it as 1.
        EXPECT_EQ("450", table.m_cost_per_item);
        EXPECT_EQ("1", table.m_quantity);
    }
}

// Before export wrote an empty amount as 0 it wrote it empty; the document it came from
// counted it as 0. Such an export, in either format, must give that document back.
TEST(ImportAmounts, AnOldExportWithBlankAmountsComesBackAsTheSameDocumentAndTotals) {
    // The clock has a blank quantity and the lamp a blank cost, the two kinds of blank amount an
    // earlier export left as is.
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 0, AssetValues("Clock").NotInsured().NoWarranty().Amount("", "450"));
    AppendAssetTo(*model, 0, AssetValues("Lamp").NotInsured().NoWarranty().Amount("2", ""));
    DocumentHeader header;
    header.product = "Chattelbook";
    header.version = "2.1";
    std::ostringstream document;
    WriteAssetDocument(document, *model, header);

    // The old exports: amounts as stored, so empty ones empty.
    nlohmann::ordered_json json = nlohmann::ordered_json::parse(ExportJson(*model, header));
    json["categories"][0]["assets"][0]["quantity"] = "";
    json["categories"][0]["assets"][1]["cost_per_item"] = "";
    // The CSV is edited as text. This relies on quantity and cost being adjacent columns and on
    // the first match being the right asset's. The assertion below stops the test if the current
    // export no longer writes them that way.
    std::string csv = ExportCsv(*model, header);
    for (const auto& [now, then] :
         {std::pair<std::string, std::string>{",0,450,", ",,450,"}, {",2,0,", ",2,,"}}) {
        const size_t at = csv.find(now);
        ASSERT_NE(std::string::npos, at) << now;
        csv.replace(at, now.size(), then);
    }
    // Index 0 is CSV and index 1 is JSON, matching the trace label and the importer chosen below.
    const std::string old_exports[] = {csv, json.dump()};
    for (int f = 0; f < 2; ++f) {
        SCOPED_TRACE(f == 0 ? "CSV" : "JSON");
        ModelPtr back = NewModel();
        DocumentHeader back_header;
        wxString error;
        // The edited exports carry the document row or product keys, so they import in the export
        // shape, where blank amounts stay blank.
        ASSERT_TRUE(f == 0 ? ImportCsv(old_exports[f], *back, back_header, error)
                           : ImportJson(old_exports[f], *back, back_header, error))
            << error;
        std::ostringstream again;
        WriteAssetDocument(again, *back, back_header);
        // Writing the imported model again must give the original document byte for byte, header
        // included.
        EXPECT_EQ(document.str(), again.str());
        const MyAssetTreeModelNode& clock = *back->GetCategory(0)->GetChildren()[0];
        // The clock's blank quantity counts as 0, so its total is "0" though its cost is 450.
        EXPECT_EQ("0", FormatTotalCost(clock.m_quantity, clock.m_cost_per_item));
    }
}

// An import file as ImportDocumentFile reads it.
wxString RefusalOfFile(const std::string& name, const std::string& text) {
    // The file is written to a scratch folder, so the message names a real path that can be
    // checked as the prefix.
    ScratchDir dir("chattelbook-import");
    WriteFileBytes(dir.path / name, text);
    ModelPtr model = NewModel();
    DocumentHeader header;
    wxString message;
    // Every use expects a refusal; a file that imported would fail here.
    EXPECT_FALSE(ImportDocumentFile((dir.path / name).string(), *model, header, message));
    const std::string prefix = (dir.path / name).string() + ": ";
    EXPECT_EQ(0u, ToUtf8(message).find(prefix)) << message;
    // Only what follows "path: " is returned, so callers compare the message alone.
    return wxString::FromUTF8(ToUtf8(message).substr(prefix.size()));
}

// Seven bad costs take one try, not seven: every refused value is named, up to a screenful.
TEST(ImportProblemsList, EveryRefusedValueIsNamedUpToTwentyAndTheRestCounted) {
    // Builds bad + 2 assets. The first and last cost "1", and asset i in between costs "i,50".
    // With bad = 1 that gives costs 1, "1,50" and 1.
    const auto costs = [](int bad) {
        std::string sheet = "category,asset_name,cost_per_item\r\n";
        nlohmann::ordered_json assets = nlohmann::ordered_json::array();
        for (int i = 0; i < bad + 2; ++i) {
            // A good row first and last: the refused ones are those between.
            const std::string cost = i == 0 || i == bad + 1 ? "1" : std::to_string(i) + ",50";
            // The cost is quoted in CSV because its comma would otherwise split the cell.
            sheet += "Art,Item " + std::to_string(i) + ",\"" + cost + "\"\r\n";
            assets.push_back({{"asset_name", "Item"}, {"cost_per_item", cost}});
        }
        // The category has no name key, so JSON names it only by position, "category 1".
        const nlohmann::ordered_json json = {{"categories", {{{"assets", assets}}}}};
        return std::pair<std::string, std::string>(sheet, json.dump());
    };
    // Asset i is on CSV row i + 2, after the header and asset 0, and is JSON asset i + 1. So i = 1
    // gives "row 3" or "asset 2".
    const auto line = [](bool csv, int i) {
        return (csv ? "row " + std::to_string(i + 2)
                    : "category 1, asset " + std::to_string(i + 1)) +
               ": \"cost_per_item\" is \"" + std::to_string(i) +
               ",50\", not a number of 0 or more with at most one decimal point, such as 1250.50";
    };
    // 20 and 21 fall on either side of the limit. With 35 bad values, 20 are named and "and 15
    // more" counts the rest.
    for (const int bad : {1, 7, 20, 21, 35}) {
        const auto [sheet, json] = costs(bad);
        for (const bool csv : {true, false}) {
            SCOPED_TRACE(std::to_string(bad) + (csv ? " in CSV" : " in JSON"));
            const std::string message =
                ToUtf8(RefusalOfFile(csv ? "costs.csv" : "costs.json", csv ? sheet : json));
            // The first line as a file with one refused value has it; the others below it.
            std::string expected = line(csv, 1) + "; nothing was written";
            // Lines are listed in file order, up to the twentieth refused value.
            for (int i = 2; i <= std::min(bad, 20); ++i) {
                expected += "\n" + line(csv, i);
            }
            if (bad > 20) {
                expected += "\nand " + std::to_string(bad - 20) + " more";
            }
            // The whole message is compared, so an extra line, or a count beyond 20 listed by
            // name, would fail.
            EXPECT_EQ(expected, message);
        }
    }
}

// A value of megabytes is refused with a message of a line, in whatever place it stands; a
// message quotes the start of a value, never the whole of it.
TEST(ImportProblemsList, AHugeValueIsRefusedWithAShortMessage) {
    // 15 million bytes, far over the 1048576-byte limit the message names.
    const std::string huge(15 * 1000 * 1000, 'A');
    // 2 MiB is also over that limit, and is used where the value is a name, a key or a broken
    // token rather than a field.
    const std::string two_mb(2 * 1024 * 1024, 'B');
    // A quote of kMaxQuotedChars characters, then the bytes that mark a cut, then the closing
    // quote.
    const std::string start_of_huge = "\"" + std::string(kMaxQuotedChars, 'A') + "\xE2\x80\xA6\"";
    struct Case {
        const char* file;
        std::string text;
        std::string problem;
    };
    // In the category, column and key cases the problem is checked only as the message's start, so
    // no length remark is required after it.
    const Case cases[] = {
        {"name.csv", "category,asset_name\r\nArt," + huge + "\r\n",
         "row 2: \"asset_name\" is " + start_of_huge +
             ", longer than the 1048576 bytes a value may take"},
        {"name.json", R"({"categories": [{"assets": [{"asset_name": ")" + huge + R"("}]}]})",
         "category 1, asset 1: \"asset_name\" is " + start_of_huge +
             ", longer than the 1048576 bytes a value may take"},
        {"category.csv", "record,slot,category,asset_name\r\ncategory,3," + two_mb + ",\r\n",
         "row 2: \"category\" is \"" + std::string(kMaxQuotedChars, 'B') + "\xE2\x80\xA6\""},
        {"column.csv", "category,asset_name," + two_mb + "\r\n",
         "row 1: unknown column \"" + std::string(kMaxQuotedChars, 'B') + "\xE2\x80\xA6\""},
        {"key.json", R"({"categories": [{"assets": [{")" + two_mb + R"(": ""}]}]})",
         "category 1, asset 1: unknown key \"" + std::string(kMaxQuotedChars, 'B') +
             "\xE2\x80\xA6\""},
        {"cost.csv", "category,asset_name,cost_per_item\r\nArt,Jug,1" + two_mb + "\r\n",
         "row 2: \"cost_per_item\" is \"1" + std::string(kMaxQuotedChars - 1, 'B') +
             "\xE2\x80\xA6\""},
        // The JSON reader's own message ends with the token it read, here all of the value.
        {"broken.json", R"({"categories": [{"assets": [{"asset_name": ")" + two_mb + "\x01",
         "category 1, asset 1: \"asset_name\": not valid JSON: parse error at line 1, column"},
    };
    // Each case passes through a real file and the whole-file import, as a person's file would.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string message = ToUtf8(RefusalOfFile(c.file, c.text));
        // Only the first 400 bytes of a wrong message are printed, so a failure does not flood the
        // log.
        EXPECT_EQ(0u, message.find(c.problem)) << message.substr(0, 400);
        // Under 600 bytes: a line or two, though the value is megabytes.
        EXPECT_LT(message.size(), 600u);
        // No run longer than the quote allows may appear anywhere, the JSON reader's own message
        // included.
        EXPECT_EQ(std::string::npos, message.find(std::string(kMaxQuotedChars + 1, 'B')));
    }
}

// A NUL would cut the value where the window shows it, and the next OK in the form would save
// it cut; no control character other than tab and line breaks gets in.
TEST(ImportProblemsList, ControlCharactersAreRefusedWhereTheyStand) {
    // A NUL or any other control character is refused inside or outside quotes, and the message
    // names its code point. Tab, CR and LF pass only inside quotes in CSV, or escaped in JSON.
    struct Case {
        const char* what;
        bool csv;
        std::string text;
        const char* error;  // empty: imported
    };
    const std::string json_asset = R"({"categories": [{"assets": [{"asset_name": "Jug", )";
    // An escaped control character in JSON is refused by this importer with the same message CSV
    // gives. A raw one fails at the JSON reader first.
    const Case cases[] = {
        {"a NUL in a CSV cell", true,
         "category,asset_name,description\r\nArt,Jug,blue" + std::string(1, '\0') + "green\r\n",
         "row 2: \"description\" holds a control character (U+0000)"},
        {"a bell in a quoted CSV cell", true,
         "category,asset_name,description\r\nArt,\"Ju\x07g\",blue\r\n",
         "row 2: \"asset_name\" holds a control character (U+0007)"},
        {"DEL in a category", true, "category,asset_name\r\nArt\x7F,Jug\r\n",
         "row 2: \"category\" holds a control character (U+007F)"},
        {"an escape in the product", true,
         "record,slot,category,asset_name,product\r\ndocument,,,,Chattel\x1B"
         "book\r\n",
         "row 2: \"product\" holds a control character (U+001B)"},
        {"a carriage return outside quotes", true,
         "category,asset_name,description\r\nArt,Jug,blue\rgreen\r\n",
         "row 2: \"description\" holds a carriage return outside quotes"},
        {"tab and line breaks in quotes", true,
         "category,asset_name,description\r\nArt,Jug,\"blue\tand\r\ngreen\nstripes\"\r\n", ""},
        {"an escaped NUL in JSON", false, json_asset + R"("description": "blue\u0000green"}]}]})",
         "category 1, asset 1: \"description\" holds a control character (U+0000)"},
        {"an escaped bell in a JSON category name", false,
         R"({"categories": [{"name": "Art\u0007", "assets": []}]})",
         "category 1: \"name\" holds a control character (U+0007)"},
        {"a raw control byte in JSON", false, json_asset + "\"description\": \"blue\x01\"}]}]}",
         "category 1, asset 1: \"description\": not valid JSON: parse error at line 1, column 71: "
         "syntax error while parsing value - invalid string: control character U+0001 (SOH) "
         "must be escaped to \\u0001; last read: '\"blue<U+0001>'"},
        {"escaped tab and line breaks in JSON", false,
         json_asset + R"("description": "blue\tand\r\ngreen\nstripes"}]}]})", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ModelPtr model = NewModel();
        DocumentHeader header;
        wxString error;
        // Fresh model and header for each case, so only this case's text decides the result.
        const bool ok = c.csv ? ImportCsv(c.text, *model, header, error)
                              : ImportJson(c.text, *model, header, error);
        // Compared even on success, so the two accepted cases must leave no message.
        EXPECT_EQ(c.error, ToUtf8(error));
        if (*c.error) {
            EXPECT_FALSE(ok);
            continue;
        }
        ASSERT_TRUE(ok);
        // A CSV "Art" lands in the second category; the nameless JSON category is the first.
        EXPECT_EQ("blue\tand\r\ngreen\nstripes",
                  model->GetCategory(c.csv ? 1 : 0)->GetChildren()[0]->m_description);
    }
    // A quoted control character shows as a mark, so a message stays on its line.
    EXPECT_EQ(wxString::FromUTF8("\"a\xEF\xBF\xBD"
                                 "b c d\""),
              QuotedValue(wxString("a\x01"
                                   "b\nc\td",
                                   7)));
}

// What the round-trip fuzz target found and started from, replayed on every test run.
TEST(Exchange, FuzzCorpusDocumentsComeBackAsThemselves) {
    // Counts the replayed files, so an empty corpus fails instead of passing with nothing checked.
    size_t replayed = 0;
    for (const char* folder : {"exchange-corpus", "corpus"}) {
        const fs::path path = fs::path(TEST_DATA_DIR) / folder;
        // Both folders must exist, so a build that no longer ships them fails loudly.
        ASSERT_TRUE(fs::is_directory(path)) << path;
        for (const fs::directory_entry& entry : fs::directory_iterator(path)) {
            const std::string bytes = ReadFileBytes(entry.path());
            // Both checks must return an empty string: export then import must give the document
            // back, and so must the import direction.
            EXPECT_EQ("", CheckExchangeRoundTrip(bytes)) << entry.path();
            EXPECT_EQ("", CheckImportRoundTrip(bytes)) << entry.path();
            ++replayed;
        }
    }
    EXPECT_GT(replayed, 0u);
}

}  // namespace
