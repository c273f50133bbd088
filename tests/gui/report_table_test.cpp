// "Display Report" through the real frame: the rows it writes into the flat table, and
// the rows of a previous fill it clears.
#include "report_support.h"

#include <wx/notebook.h>

namespace {

class ReportTable : public FrameTest {
protected:
    wxString Cell(unsigned row, unsigned column) {
        wxVariant value;
        frame->ListModel()->GetValueByRow(value, row, column);
        return value.GetString();
    }
    std::vector<wxString> Row(unsigned row) {
        std::vector<wxString> cells;
        for (unsigned column = 0; column < kListColumnCount; ++column) {
            cells.push_back(Cell(row, column));
        }
        return cells;
    }
    // The number of rows up to the last one holding any text.
    unsigned FilledRows() {
        unsigned filled = 0;
        for (unsigned row = 0; row < kListRowCount; ++row) {
            for (unsigned column = 0; column < kListColumnCount; ++column) {
                if (!Cell(row, column).empty()) {
                    filled = row + 1;
                    break;
                }
            }
        }
        return filled;
    }
    void Display() { SendButton(ID_DISPLAY_REPORT); }
    // Whether the table on screen shows text in the row's first cell (any dark pixel).
    bool RowShowsText(int row) {
        constexpr guchar kDark = 100;
        const std::vector<guchar> pixels = CellOnScreen(frame->ReportList(), {row}, kListColName);
        for (size_t i = 0; i + 2 < pixels.size(); i += 3) {
            if (pixels[i] < kDark && pixels[i + 1] < kDark && pixels[i + 2] < kDark) {
                return true;
            }
        }
        return false;
    }
    void EmptyCategory(int k) {
        MyAssetTreeModelNode* category = Category(k);
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            delete asset;
        }
        category->GetChildren().clear();
    }

    const std::vector<wxString> kEmptyRow = std::vector<wxString>(kListColumnCount);
};

TEST_F(ReportTable, ACategoryWithTwoAssetsGivesItsRowAndTheAssetRows) {
    AppendAssetTo(Model(), 1, NamedAsset("Clock"));
    AssetFieldValues uninsured = NamedAsset("Vase");
    uninsured[kFieldInsured] = "No";
    AppendAssetTo(Model(), 1, uninsured);
    Display();

    std::vector<wxString> category_row = kEmptyRow;
    category_row[kListColName] = "Category: Art";
    EXPECT_EQ(category_row, Row(0));
    const std::vector<wxString> clock = {"Clock",
                                         "Clock:description",
                                         "Clock:purchase date",
                                         "Clock:location",
                                         "01/01/2099",
                                         "Clock:purchased at",
                                         "Clock:manufacturer",
                                         "Clock:model",
                                         "Yes",
                                         "01/01/2099",
                                         "Clock:serial number",
                                         "Clock:website",
                                         "3",
                                         "19.99",
                                         "59.97",
                                         "Clock:image file 1",
                                         "Clock:image file 2",
                                         "Clock:image file 3"};
    EXPECT_EQ(clock, Row(1));
    EXPECT_EQ("Vase", Cell(2, kListColName));
    EXPECT_EQ("Not insured", Cell(2, kListColInsuranceExpiry));
    EXPECT_EQ(3u, FilledRows());

    // The same press again gives the same table.
    Display();
    EXPECT_EQ(clock, Row(1));
    EXPECT_EQ(3u, FilledRows());
}

TEST_F(ReportTable, AShorterFillClearsTheOldRowsAndAnEmptyTreeEmptiesTheTable) {
    AppendAssetTo(Model(), 0, NamedAsset("Chair"));
    AppendAssetTo(Model(), 0, NamedAsset("Table"));
    AppendAssetTo(Model(), 9, NamedAsset("Ring"));
    Display();
    EXPECT_EQ(5u, FilledRows());

    EmptyCategory(0);
    Display();
    EXPECT_EQ("Category: " + Category(9)->m_asset_name, Cell(0, kListColName));
    EXPECT_EQ("Ring", Cell(1, kListColName));
    EXPECT_EQ(2u, FilledRows());

    EmptyCategory(9);
    Display();
    EXPECT_EQ(0u, FilledRows());
}

// The table shows its rows in windows of the list control's own, which a refresh of the
// frame does not reach: a fill must ask for them to be redrawn, or the table on screen keeps
// the previous fill until the pointer passes over it.
// The table shows its rows in a window of the list control's own that a refresh of the
// frame does not repaint: the table on screen kept the previous fill until the pointer
// passed over it. What is on screen is read back from the display.
TEST_F(ReportTable, TheTableOnScreenShowsTheNewFill) {
    AppendAssetTo(Model(), 1, NamedAsset("Clock"));
    frame->Pages()->SetSelection(1);
    WaitForPaint();
    ASSERT_FALSE(RowShowsText(1));

    Display();
    WaitForPaint();
    EXPECT_TRUE(RowShowsText(1)) << "the new rows are not drawn";
}

TEST_F(ReportTable, AFullDocumentFillsEightHundredAndFifteenRows) {
    for (int n = 0; n < kMaxAssetsPerDocument; ++n) {
        AppendAssetTo(Model(), n % kDefaultCategoryCount,
                      NamedAsset(wxString::Format("Item %d", n)));
    }
    Display();
    EXPECT_EQ(815u, FilledRows());
    EXPECT_EQ("Category: Antiques", Cell(0, kListColName));
    EXPECT_EQ("Item 0", Cell(1, kListColName));
    EXPECT_EQ("Item 15", Cell(2, kListColName));
    // The last category holds items 14, 29, ... 794 (53 of them).
    EXPECT_EQ("Category: " + Category(14)->m_asset_name, Cell(815 - 54, kListColName));
    EXPECT_EQ("Item 794", Cell(814, kListColName));
    EXPECT_EQ("59.97", Cell(814, kListColTotalCost));
}

}  // namespace
