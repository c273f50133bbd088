// Export and import as functions: the spreadsheet-safe CSV cells, and the replay of the
// round-trip fuzz corpus (documents that export and import back to themselves).
#include "cli/exchange.h"
#include "cli/csv.h"
#include "cli/round_trip.h"
#include "core/document/text_encoding.h"
#include "core/model/mymodels.h"
#include "support/files.h"
#include "support/model.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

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
        wxObjectDataPtr<MyAssetTreeModel> model(new MyAssetTreeModel);
        AssetFieldValues values;
        values[kFieldAssetName] = wxString::FromUTF8(c.value);
        values[kFieldInsured] = kNo;
        values[kFieldHasWarranty] = kNo;
        AppendAssetTo(*model, 4, values);
        model->m_categories[4]->m_asset_name = wxString::FromUTF8(c.value);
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

        wxObjectDataPtr<MyAssetTreeModel> back(new MyAssetTreeModel);
        DocumentHeader back_header;
        wxString error;
        ASSERT_TRUE(ImportCsv(csv, *back, back_header, error)) << error;
        EXPECT_EQ(c.value, ToUtf8(back_header.product));
        EXPECT_EQ(c.value, ToUtf8(back->m_categories[4]->m_asset_name));
        ASSERT_EQ(1u, back->m_categories[4]->GetChildren().size());
        EXPECT_EQ(c.value, ToUtf8(back->m_categories[4]->GetChildren()[0]->m_asset_name));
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
