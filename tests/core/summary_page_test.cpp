// The summary page that heads the PDF report: its tables read back cell by cell, with the
// user's texts escaped and the empty lists said in words.
#include "core/report/summary_page.h"

#include "core/model/asset_tree.h"
#include "core/report/inventory_summary.h"
#include "support/model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace {

// Fixed so the covers below fall on known sides of it: 01/06/2026 is already past, and 01/07/2026
// is 16 days ahead, inside the 30-day window.
const wxDateTime kToday(15, wxDateTime::Jun, 2026);

using Rows = std::vector<std::vector<std::string>>;

// The rows of the block's table, each a list of its cells' texts without tags; entities
// stay as written, so that escaping shows.
Rows TableRows(const wxString& block) {
    // The search runs over UTF-8 bytes, so the positions found are byte offsets into html.
    const std::string html = block.utf8_string();
    Rows rows;
    size_t row = 0;
    // A row runs from each "<TR" to the next "</TR>". A cell is counted only if its "<TD" lies
    // before row_end, so the next row's cells are not taken into this row.
    while ((row = html.find("<TR", row)) != std::string::npos) {
        const size_t row_end = html.find("</TR>", row);
        std::vector<std::string> cells;
        size_t cell = row;
        while ((cell = html.find("<TD", cell)) != std::string::npos && cell < row_end) {
            // The text starts after the '>' that closes the "<TD ...>" tag, so the tag's
            // attributes are skipped.
            const size_t start = html.find('>', cell) + 1;
            const size_t end = html.find("</TD>", start);
            std::string text;
            bool in_tag = false;
            for (size_t i = start; i < end; ++i) {
                // A '<' switches in_tag on and a '>' switches it off, and the '>' itself is
                // dropped by the check below. So "<B>Car</B>" yields "Car", while "&amp;" passes
                // through unchanged.
                in_tag = html[i] == '<' ? true : html[i] == '>' ? false : in_tag;
                if (!in_tag && html[i] != '>') {
                    text += html[i];
                }
            }
            cells.push_back(text);
            // The search for the next cell resumes at this cell's "</TD>".
            cell = end;
        }
        rows.push_back(cells);
        row = row_end;
    }
    return rows;
}

TEST(SummaryPage, CountsTotalsAndCoversOfEveryCategoryWithTheUsersTextsEscaped) {
    ModelPtr tree = NewModel();
    // A category name with '&', '<' and '>' shows whether both the table cells and the cover lists
    // escape it.
    tree->GetCategory(2)->m_asset_name = "Tools & <Garden>";
    AppendAssetTo(
        *tree, 2,
        AssetValues("Saw \"Bosch\" <b>big</b> 'n' fast").Amount("2", "12.5").Insured("01/06/2026"));
    AppendAssetTo(*tree, 2, AssetValues("Drill").Amount("1", "80").Warranty("01/07/2026"));
    AppendAssetTo(*tree, 7, AssetValues("Car").Amount("1", "9000").Insured("01/01/2030"));
    const InventorySummary summary = SummariseInventory(*tree, kToday);

    const std::vector<wxString> blocks = BuildSummaryBlocks(summary, kToday, "home & <away>.cbk");
    // Four blocks, in order: the title, the category table, the expired covers and the covers
    // expiring soon.
    ASSERT_EQ(4u, blocks.size());
    const std::string title = blocks[0].utf8_string();
    EXPECT_NE(std::string::npos, title.find("Inventory Summary"));
    EXPECT_NE(std::string::npos, title.find("15/06/2026"));
    EXPECT_NE(std::string::npos, title.find("home &amp; &lt;away&gt;.cbk"));

    const Rows categories = TableRows(blocks[1]);
    // A header row, then one row for each default category, whether it has assets or not, then the
    // grand total row.
    ASSERT_EQ(1u + kDefaultCategoryCount + 1u, categories.size());
    EXPECT_EQ((std::vector<std::string>{"Category", "Assets", "Total"}), categories.front());
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        SCOPED_TRACE(k);
        const std::vector<std::string>& row = categories[1 + k];
        const std::string name = k == 2 ? "Tools &amp; &lt;Garden&gt;"
                                        : tree->GetCategory(k)->m_asset_name.utf8_string();
        const std::vector<std::string> expected =
            k == 2   ? std::vector<std::string>{name, "2", "105"}
            : k == 7 ? std::vector<std::string>{name, "1", "9000"}
                     : std::vector<std::string>{name, "0", "0"};
        EXPECT_EQ(expected, row);
    }
    EXPECT_EQ((std::vector<std::string>{"Grand total", "3", "9105"}), categories.back());

    // Double quotes become &quot; and apostrophes become &#39; as well as the angle brackets, as
    // the cell text read back shows.
    const wxString saw = "Saw &quot;Bosch&quot; &lt;b&gt;big&lt;/b&gt; &#39;n&#39; fast";
    EXPECT_NE(wxNOT_FOUND, blocks[2].Find("Expired covers (1)"));
    EXPECT_EQ((Rows{{"Category", "Asset", "Cover", "Expiry date"},
                    {"Tools &amp; &lt;Garden&gt;", saw.utf8_string(), "Insurance", "01/06/2026"}}),
              TableRows(blocks[2]));
    EXPECT_NE(wxNOT_FOUND, blocks[3].Find("Covers expiring within 30 days (1)"));
    EXPECT_EQ((Rows{{"Category", "Asset", "Cover", "Expiry date"},
                    {"Tools &amp; &lt;Garden&gt;", "Drill", "Warranty", "01/07/2026"}}),
              TableRows(blocks[3]));
    // No raw markup of the user's survives anywhere on the page.
    for (const wxString& block : blocks) {
        EXPECT_EQ(wxNOT_FOUND, block.Find("<b>big"));
        EXPECT_EQ(wxNOT_FOUND, block.Find("<Garden>"));
    }
}

TEST(SummaryPage, AnInventoryWithoutCoversToWatchSaysSoInsteadOfEmptyTables) {
    ModelPtr tree = NewModel();
    AppendAssetTo(*tree, 0, AssetValues("Clock").Amount("1", "10").Insured("01/01/2030"));
    const std::vector<wxString> blocks =
        BuildSummaryBlocks(SummariseInventory(*tree, kToday), kToday, "untitled");
    ASSERT_EQ(4u, blocks.size());
    // With nothing to list, the two blocks hold no row at all, not even a header. Each says so in
    // a sentence instead.
    EXPECT_TRUE(TableRows(blocks[2]).empty());
    EXPECT_TRUE(TableRows(blocks[3]).empty());
    EXPECT_NE(wxNOT_FOUND, blocks[2].Find("Expired covers (0)"));
    EXPECT_NE(wxNOT_FOUND, blocks[2].Find(kSummaryNoExpired));
    // kSummaryNoExpiring is a format string that takes the 30-day window as a long.
    EXPECT_NE(wxNOT_FOUND, blocks[3].Find(wxString::Format(kSummaryNoExpiring, 30L)));
    EXPECT_NE(wxNOT_FOUND, blocks[0].Find("untitled"));
}

}  // namespace
