// The inventory at a glance in the main window: category and grand totals in the tree, expiry
// dates in colour, and the status line, through the real frame and its commands.
#include "document_support.h"
#include "editing_support.h"

#include "core/model/field_texts.h"

#include <algorithm>
#include <clocale>
#include <string>
#include <vector>

#include <wx/statusbr.h>

namespace {

// The exact text the delete confirmation box must show; ExpectMessage compares it with the shown
// question, so it must track the program's wording word for word.
const char kDeleteQuestion[] = "This deletion operation cannot be undone. Do you want to continue?";

// Every row the model tells its views changed.
class ChangedRows : public wxDataViewModelNotifier {
public:
    // The other notifications are accepted and ignored; only ItemChanged is recorded, because a
    // total that moves is reported as a change of its row.
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem& item) override {
        // Keeps the node pointer the item wraps, so Told can compare it directly with tree nodes;
        // a row reported twice is stored twice.
        rows.push_back(item.GetID());
        return true;
    }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override { return true; }
    void Resort() override {}

    // True if the row was reported at least once since rows was last cleared.
    bool Told(const void* row) const { return std::count(rows.begin(), rows.end(), row) > 0; }

    std::vector<void*> rows;
};

// Adds "s" for every count but one, so 0 gives "0 assets" and 1 gives "1 asset".
wxString Counted(size_t count, const wxString& noun) {
    return wxString::Format("%zu ", count) + noun + (count == 1 ? "" : "s");
}

// The line for these counts when each counted asset has one cover counted (the covers'
// own counts have their table below), and the selected category's part, if any.
std::string Status(size_t assets, const wxString& total, size_t expired, size_t expiring,
                   const wxString& selected = wxString()) {
    // A middle dot with a space on each side separates the parts of the line.
    const wxString dot = L" \u00B7 ";
    // Each cover count is printed equal to its asset count, so this helper fits only documents
    // where no asset has two covers counted. For example, Status(1, "10", 1, 0) gives "1 asset,
    // total value 10 · 1 asset with expired cover (1 cover) · 0 assets with cover expiring within
    // 30 days (0 covers)".
    return (Counted(assets, "asset") + ", total value " + total + dot + Counted(expired, "asset") +
            " with expired cover (" + Counted(expired, "cover") + ")" + dot +
            Counted(expiring, "asset") + " with cover expiring within 30 days (" +
            Counted(expiring, "cover") + ")" + (selected.empty() ? "" : dot + selected))
        .utf8_string();
}

// The program's date text for today moved by the given number of days, so -2 gives the day before
// yesterday and 0 gives today.
wxString DaysFromToday(int days) {
    return FormatDateText(wxDateTime::Today() + wxDateSpan::Days(days));
}

class InventoryGlance : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        changed = new ChangedRows;  // the model owns it
        // Registered after the fixture's own setup, so only changes made by the test body are
        // recorded.
        Model().AddNotifier(changed);
    }

    // Reads a cell through the model's GetValue, as a view would, and returns its text for the
    // given tree column.
    wxString Shown(MyAssetTreeModelNode* node, unsigned column) {
        wxVariant value;
        Model().GetValue(value, wxDataViewItem(node), column);
        return value.GetString();
    }
    wxString TotalOf(MyAssetTreeModelNode* node) { return Shown(node, kTreeColTotalCost); }
    // The line as it stands once the changes made so far have been taken in.
    std::string StatusLine() {
        // Pump first runs pending events, so a status update queued by the last change has reached
        // the bar before field 0 is read.
        Pump();
        return frame->GetStatusBar()->GetStatusText(0).utf8_string();
    }

    // Whether both rows above the asset's category were told their total moved, since the
    // last call.
    bool CategoryAndRootTold(MyAssetTreeModelNode* category) {
        // The list is cleared whatever the answer, so each check sees only the notifications sent
        // since the previous check.
        const bool told = changed->Told(category) && changed->Told(Model().GetRootNode());
        changed->rows.clear();
        return told;
    }

    // Adds an asset through the button and the dialog, into the selected category.
    void AddThroughDialog(MyAssetTreeModelNode* category, const char* name, const char* quantity,
                          const char* cost) {
        // The add command puts the new asset into the selected category, so the category is
        // selected first.
        Select(category);
        // wxTEST_DIALOG presses the button and answers the modal dialog with the lambda, whose
        // return value becomes the dialog's result; the values go in as typed text.
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&](AddAssetModalDialog& d) {
                          d.m_name_text->SetValue(name);
                          d.m_quantity_text->SetValue(quantity);
                          d.m_cost_text->SetValue(cost);
                          return ConfirmDialog(d);
                      }));
    }

    AssetFieldValues Covered(const char* name, const wxString& insurance,
                             const wxString& warranty) {
        // One asset of quantity 1 at cost 10, so each adds exactly 10 to the totals; an empty date
        // turns that cover off (kNo) and a non-empty one turns it on.
        AssetFieldValues values;
        values[kFieldAssetName] = name;
        values[kFieldQuantity] = "1";
        values[kFieldCostPerItem] = "10";
        values[kFieldInsured] = insurance.empty() ? kNo : kYes;
        values[kFieldInsuranceExpiry] = insurance;
        values[kFieldHasWarranty] = warranty.empty() ? kNo : kYes;
        values[kFieldWarrantyExpiry] = warranty;
        return values;
    }

    // Scrolls the tree until the column is in view and the view stands still.
    void ScrollToColumn(unsigned column) {
        // Works on the native GTK tree inside the view; the null path scrolls only horizontally,
        // bringing the column into view.
        GtkTreeView* const view = GTK_TREE_VIEW(frame->TreeView()->GtkGetTreeView());
        gtk_tree_view_scroll_to_cell(view, nullptr, gtk_tree_view_get_column(view, column), FALSE,
                                     0, 0);
        GtkAdjustment* const scroll = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view));
        // Starts at -1, below any horizontal offset, so the first read never matches; the loop
        // ends when two painted frames in a row show the same offset, or after kMaxScrollFrames
        // frames.
        double position = -1;
        for (int frames = 0; frames < kMaxScrollFrames; ++frames) {
            WaitForPaint();
            if (gtk_adjustment_get_value(scroll) == position) {
                break;
            }
            position = gtk_adjustment_get_value(scroll);
        }
    }

    // Pixels of text in a cell read from the screen: dark ones, or clearly red ones. The
    // row's background and its rule are light.
    enum InkKind { kDarkInk, kRedInk };
    // The bytes are packed three per pixel, and a trailing partial pixel is skipped. For example,
    // (40,40,40) counts as dark ink, (200,30,30) as red ink, and (200,200,200), a light
    // background, as neither.
    static size_t Ink(const std::vector<guchar>& rgb, InkKind kind = kDarkInk) {
        constexpr guchar kDark = 100;
        constexpr guchar kStrong = 150;
        size_t count = 0;
        for (size_t i = 0; i + 2 < rgb.size(); i += 3) {
            const guchar r = rgb[i], g = rgb[i + 1], b = rgb[i + 2];
            count += kind == kDarkInk ? (r < kDark && g < kDark && b < kDark)
                                      : (r > kStrong && g < kDark && b < kDark);
        }
        return count;
    }

    static constexpr int kMaxScrollFrames = 100;
    ChangedRows* changed = nullptr;
};

TEST_F(InventoryGlance, TotalsAndStatusLineFollowAddEditAndDelete) {
    // The whole status line sits in a single field, which StatusLine reads as field 0.
    EXPECT_EQ(1, frame->GetStatusBar()->GetFieldsCount());
    // An empty document: no assets, and the root's total shows a bare "0".
    EXPECT_EQ(Status(0, "0", 0, 0), StatusLine());
    EXPECT_EQ("0", TotalOf(Model().GetRootNode()));

    MyAssetTreeModelNode* art = Category(1);
    // 0.1 and 0.2 are chosen because their binary floating-point sum is not 0.3.
    AddThroughDialog(art, "Print", "1", "0.1");
    EXPECT_TRUE(CategoryAndRootTold(art));
    AddThroughDialog(art, "Etching", "1", "0.2");
    EXPECT_TRUE(CategoryAndRootTold(art));
    // Exact decimal sums, not binary ones (0.30000000000000004).
    EXPECT_EQ("0.3", TotalOf(art));
    EXPECT_EQ("0.3", TotalOf(Model().GetRootNode()));
    // AddThroughDialog left Art selected, so the line ends with Art's own count and total.
    EXPECT_EQ(Status(2, "0.3", 0, 0, "Art: 2 assets, total 0.3"), StatusLine());

    MyAssetTreeModelNode* vehicle = Category(11);
    // 2 × 12500.50 gives 25001, and the total is shown with no trailing zeros or decimal point.
    AddThroughDialog(vehicle, "Van", "2", "12500.50");
    EXPECT_EQ("25001", TotalOf(vehicle));
    EXPECT_EQ("0.3", TotalOf(art));
    EXPECT_EQ("25001.3", TotalOf(Model().GetRootNode()));
    // The selection is now the Vehicle category, so the line names it instead of Art.
    EXPECT_EQ(Status(3, "25001.3", 0, 0, "Vehicle: 1 asset, total 25001"), StatusLine());

    // Edit: a new quantity.
    MyAssetTreeModelNode* print = art->GetChildren()[0];
    Select(print);
    // Activating an asset row opens the edit form for it; only the quantity changes here.
    wxTEST_DIALOG(Activate(print), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_quantity_text->SetValue("3");
                      return ConfirmDialog(d);
                  }));
    EXPECT_TRUE(CategoryAndRootTold(art));
    // Print is now 3 × 0.1 = 0.3, plus Etching's 0.2, which gives 0.5.
    EXPECT_EQ("0.5", TotalOf(art));
    EXPECT_EQ("25001.5", TotalOf(Model().GetRootNode()));
    EXPECT_EQ(Status(3, "25001.5", 0, 0, "Art: 2 assets, total 0.5"), StatusLine());

    Select(vehicle->GetChildren()[0]);
    // The delete is confirmed with Yes in the warning box; a different question or style fails the
    // test.
    wxTEST_DIALOG(SendButton(ID_DELETE_ASSET),
                  ExpectMessage(kDeleteQuestion, "Warning!", wxYES_NO | wxCENTRE, wxYES));
    EXPECT_TRUE(CategoryAndRootTold(vehicle));
    EXPECT_EQ("0", TotalOf(vehicle));
    EXPECT_EQ("0.5", TotalOf(Model().GetRootNode()));
    EXPECT_EQ(Status(2, "0.5", 0, 0), StatusLine()) << "the deleted row was the selection";

    // The report list's category rows stay as they were: the name and nothing else.
    SendButton(ID_DISPLAY_REPORT);
    wxVariant cell;
    frame->ListModel()->GetValueByRow(cell, 0, kListColName);
    EXPECT_EQ("Category: Art", cell.GetString());
    frame->ListModel()->GetValueByRow(cell, 0, kListColTotalCost);
    EXPECT_EQ("", cell.GetString());
    frame->ListModel()->GetValueByRow(cell, 1, kListColTotalCost);
    EXPECT_EQ("0.3", cell.GetString());
}

// A window whose process took up a German locale, whole or for numbers only, once showed
// "1299,99" and summed it as 1299: the totals column and the status line keep the point.
TEST_F(InventoryGlance, TotalsKeepTheDecimalPointUnderAGermanLocale) {
    const struct {
        int category;  // of the locale
        const char* what;
        int slot;
        const char* cost;
        const char* category_total;
        const char* root_total;
        const char* selected;
    } cases[] = {
        {LC_ALL, "LC_ALL", 3, "1299.99", "1699.74", "1699.74",
         "Electronic Item: 2 assets, total 1699.74"},
        {LC_NUMERIC, "LC_NUMERIC", 4, "2450.25", "2850", "4549.74",
         "Furniture: 2 assets, total 2850"},
    };
    // The document is not reset between cases, so assets and the root total keep growing: 1699.74
    // + 2850 gives 4549.74 in the second case.
    size_t assets = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A copy is taken because the pointer setlocale returns may be overwritten by the next
        // setlocale call.
        const std::string saved = std::setlocale(LC_ALL, nullptr);
        ASSERT_NE(nullptr, std::setlocale(c.category, "de_DE.UTF-8"))
            << "de_DE.UTF-8 is missing (scripts/install-deps.sh)";
        MyAssetTreeModelNode* category = Category(c.slot);
        AddThroughDialog(category, "First", "1", c.cost);
        // 2 × 199.875 = 399.75; added to 1299.99 it makes 1699.74, and added to 2450.25 it makes
        // 2850.
        AddThroughDialog(category, "Second", "2", "199.875");
        assets += 2;
        // Read while the locale is in force: the model keeps the totals it made.
        std::vector<std::string> shown;
        // The first asset, the second asset, the category and the root, in the order the expected
        // vector lists them.
        for (MyAssetTreeModelNode* row : {category->GetChildren()[0], category->GetChildren()[1],
                                          category, Model().GetRootNode()}) {
            shown.push_back(TotalOf(row).utf8_string());
        }
        const std::string status = StatusLine();
        // The previous locale is put back before the expectations run, so later cases and tests
        // start from it.
        std::setlocale(LC_ALL, saved.c_str());
        EXPECT_EQ((std::vector<std::string>{c.cost, "399.75", c.category_total, c.root_total}),
                  shown);
        EXPECT_EQ(Status(assets, c.root_total, 0, 0, c.selected), status);
    }
}

// Each step adds to the inventory before it; "1 asset", not "1 assets", and an asset with
// both covers run out counts once as an asset and twice as a cover.
TEST_F(InventoryGlance, StatusLineCountsAssetsAndCoversInTheSingularAndPlural) {
    // Two days back counts as expired and five days ahead as expiring within 30 days.
    const wxString past = DaysFromToday(-2);
    const wxString soon = DaysFromToday(5);
    const struct {
        AssetFieldValues added;
        const wchar_t* line;
    } steps[] = {
        {{},
         L"0 assets, total value 0 \u00B7 0 assets with expired cover (0 covers) \u00B7 "
         L"0 assets with cover expiring within 30 days (0 covers)"},
        {Covered("one", past, ""),
         L"1 asset, total value 10 \u00B7 1 asset with expired cover (1 cover) \u00B7 "
         L"0 assets with cover expiring within 30 days (0 covers)"},
        {Covered("both gone", past, past),
         L"2 assets, total value 20 \u00B7 2 assets with expired cover (3 covers) \u00B7 "
         L"0 assets with cover expiring within 30 days (0 covers)"},
        {Covered("soon", "", soon),
         L"3 assets, total value 30 \u00B7 2 assets with expired cover (3 covers) \u00B7 "
         L"1 asset with cover expiring within 30 days (1 cover)"},
        {Covered("gone and soon", past, soon),
         L"4 assets, total value 40 \u00B7 3 assets with expired cover (4 covers) \u00B7 "
         L"2 assets with cover expiring within 30 days (2 covers)"},
        {Covered("both soon", soon, soon),
         L"5 assets, total value 50 \u00B7 3 assets with expired cover (4 covers) \u00B7 "
         L"3 assets with cover expiring within 30 days (4 covers)"},
    };
    for (const auto& step : steps) {
        // The first step adds nothing and checks the line of the empty document.
        if (!step.added[kFieldAssetName].empty()) {
            // Every step's asset goes into the same category slot, 2.
            PutAsset(2, step.added);
        }
        EXPECT_EQ(wxString(step.line).utf8_string(), StatusLine()) << step.added[kFieldAssetName];
    }
}

// The line names the category of the selected row, so that its count and total can be
// read without scrolling to the totals column; it follows the selection and each change.
TEST_F(InventoryGlance, StatusLineNamesTheSelectedCategory) {
    // Three assets of 10 each; the part for the selected category is appended after a dot.
    const std::string base = Status(3, "30", 0, 0);
    const std::string dot = wxString(L" \u00B7 ").utf8_string();
    AssetFieldValues dated = Covered("Clock", "", "");
    dated[kFieldPurchaseDate] = "01/02/2003";
    MyAssetTreeModelNode* clock = PutAsset(0, dated);
    PutAsset(0, Covered("Chest", "", ""));
    MyAssetTreeModelNode* print = PutAsset(1, Covered("Print", "", ""));
    // The fixture starts with the root selected, and the root adds no category part.
    EXPECT_EQ(base, StatusLine()) << "the root is selected at start";

    Select(Category(0));
    EXPECT_EQ(base + dot + "Antiques: 2 assets, total 20", StatusLine());
    // Selecting an asset names the category it belongs to, with that category's counts.
    Select(print);
    EXPECT_EQ(base + dot + "Art: 1 asset, total 10", StatusLine());
    Select(Category(2));
    EXPECT_EQ(base + dot + "Computer Software: 0 assets, total 0", StatusLine());
    Select(Model().GetRootNode());
    EXPECT_EQ(base, StatusLine());
    // With nothing selected the line is the same as with the root selected.
    SelectNothing();
    EXPECT_EQ(base, StatusLine());

    Select(clock);
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      // The clock becomes 5050.5, so Antiques is 5050.5 + 10 = 5060.5 and the
                      // root, with Print's 10, is 5070.5.
                      d.m_cost_text->SetValue("5050.50");
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ(Status(3, "5070.5", 0, 0) + dot + "Antiques: 2 assets, total 5060.5", StatusLine());

    // The desk adds 2 × 0.25 = 0.5, giving 5061 for Antiques and 5071 for the root.
    AddThroughDialog(Category(0), "Desk", "2", "0.25");
    EXPECT_EQ(Status(4, "5071", 0, 0) + dot + "Antiques: 3 assets, total 5061", StatusLine());

    Select(Category(0));
    wxTEST_DIALOG(Activate(Category(0)), ExpectCategoryDialog([](EditCategoryModalDialog& d) {
                      d.m_name_text->SetValue("Heirlooms");
                      return ConfirmDialog(d);
                  }));
    // Renaming the category changes only the name in the line; its counts and totals stay.
    EXPECT_EQ(Status(4, "5071", 0, 0) + dot + "Heirlooms: 3 assets, total 5061", StatusLine());

    Select(clock);
    wxTEST_DIALOG(SendButton(ID_DELETE_ASSET),
                  ExpectMessage(kDeleteQuestion, "Warning!", wxYES_NO | wxCENTRE, wxYES));
    // Without the clock, Antiques holds 10 + 0.5 = 10.5 and the root holds 20.5.
    Select(Category(0));
    EXPECT_EQ(Status(3, "20.5", 0, 0) + dot + "Heirlooms: 2 assets, total 10.5", StatusLine());
}

TEST_F(InventoryGlance, CategoryRowsShowTheirNameAndTotalOnScreen) {
    PutAsset(0, Covered("Clock", DaysFromToday(-3), ""));
    PutAsset(0, Covered("Chest", "", ""));
    MyAssetTreeModelNode* antiques = Category(0);
    EXPECT_EQ("20", TotalOf(antiques));
    // A category row offers its total but no expiry value, and the root offers no description.
    EXPECT_TRUE(Model().HasValue(wxDataViewItem(antiques), kTreeColTotalCost));
    EXPECT_FALSE(Model().HasValue(wxDataViewItem(antiques), kTreeColInsuranceExpiry));
    EXPECT_FALSE(Model().HasValue(wxDataViewItem(Model().GetRootNode()), kTreeColDescription));

    // A large fixed size, so that the rows read below are on screen.
    frame->SetSize(wxSize(1500, 900));
    frame->TreeView()->Expand(wxDataViewItem(antiques));
    SelectNothing();  // text on the selection's colour is not dark
    Pump();
    WaitForPaint();
    // Paths of child indices from the top: the root row {0}, its first child Antiques {0,0}, and
    // Antiques' first child, the clock {0,0,0}.
    const std::vector<int> root_row = {0};
    const std::vector<int> antiques_row = {0, 0};
    const std::vector<int> clock_row = {0, 0, 0};
    // The category's expiry cell is empty, so no dark pixels show in it.
    EXPECT_EQ(0u, Ink(CellOnScreen(frame->TreeView(), antiques_row, kTreeColInsuranceExpiry)));
    const std::vector<guchar> expired =
        CellOnScreen(frame->TreeView(), clock_row, kTreeColInsuranceExpiry);
    // The clock's insurance ran out three days ago, so its date must be drawn in red and not in
    // black.
    EXPECT_GT(Ink(expired, kRedInk), 0u) << "the expired insurance date is not drawn in red";
    EXPECT_EQ(0u, Ink(expired, kDarkInk)) << "the expired insurance date is drawn in black";

    // The total column lies to the right, beyond the window's width, and is scrolled into view
    // before its pixels are read.
    ScrollToColumn(kTreeColTotalCost);
    EXPECT_GT(Ink(CellOnScreen(frame->TreeView(), antiques_row, kTreeColTotalCost)), 0u);
    EXPECT_GT(Ink(CellOnScreen(frame->TreeView(), root_row, kTreeColTotalCost)), 0u);
    // A category row leaves its per-item cost cell empty while its total is drawn.
    EXPECT_EQ(0u, Ink(CellOnScreen(frame->TreeView(), antiques_row, kTreeColCostPerItem)));
}

TEST_F(InventoryGlance, ExpiryColoursOnTheBoundaryDays) {
    enum class Colour { kNone, kRed, kAmber };
    const struct {
        int days;
        Colour colour;
    } cases[] = {
        {-400, Colour::kRed}, {-1, Colour::kRed},   {0, Colour::kRed},
        {1, Colour::kAmber},  {30, Colour::kAmber}, {31, Colour::kNone},
    };
    // GetAttr reports whether the cell has its own look; an expected colour must come alone,
    // without bold and without a background.
    const auto expect_colour = [&](MyAssetTreeModelNode* asset, unsigned column, Colour want,
                                   const wxString& trace) {
        wxDataViewItemAttr attr;
        const bool has = Model().GetAttr(wxDataViewItem(asset), column, attr);
        EXPECT_EQ(want != Colour::kNone, has) << trace;
        if (want != Colour::kNone) {
            EXPECT_EQ(want == Colour::kRed ? ExpiredDateColour() : ExpiringSoonDateColour(),
                      attr.GetColour())
                << trace;
            EXPECT_FALSE(attr.GetBold() || attr.HasBackgroundColour()) << trace;
        }
    };
    // Each case makes two coloured cells, one insurance and one warranty, and the status line
    // counts each as one asset.
    size_t red = 0;
    size_t amber = 0;
    for (const auto& c : cases) {
        const wxString date = DaysFromToday(c.days);
        // Insurance and warranty assets go into different slots, so each case adds two assets of
        // 10 each.
        MyAssetTreeModelNode* insured = PutAsset(2, Covered("insured", date, ""));
        MyAssetTreeModelNode* guaranteed = PutAsset(3, Covered("guaranteed", "", date));
        const wxString trace = wxString::Format("%d days on (%s)", c.days, date);
        expect_colour(insured, kTreeColInsuranceExpiry, c.colour, "insurance " + trace);
        expect_colour(guaranteed, kTreeColWarrantyExpiry, c.colour, "warranty " + trace);
        // Only those two cells of asset rows.
        for (unsigned column : {kTreeColName, kTreeColPurchaseDate, kTreeColTotalCost}) {
            expect_colour(insured, column, Colour::kNone, trace);
        }
        red += c.colour == Colour::kRed ? 2 : 0;
        amber += c.colour == Colour::kAmber ? 2 : 0;
    }
    // A date kept while the cover is off is not judged; neither are the category rows.
    MyAssetTreeModelNode* lapsed = PutAsset(4, Covered("lapsed", DaysFromToday(-5), ""));
    // The field is set on the node directly, so ItemChanged is sent by hand to make the views read
    // it again.
    lapsed->m_insured = kNo;
    Model().ItemChanged(wxDataViewItem(lapsed));
    expect_colour(lapsed, kTreeColInsuranceExpiry, Colour::kNone, "not insured");
    expect_colour(Category(2), kTreeColInsuranceExpiry, Colour::kNone, "category");
    expect_colour(Model().GetRootNode(), kTreeColWarrantyExpiry, Colour::kNone, "root");

    // The status line counts the same assets: one asset per cover and case.
    EXPECT_EQ(Status(std::size(cases) * 2 + 1, "130", red, amber), StatusLine());
}

class InventoryGlanceDocuments : public DocumentTest {};

TEST_F(InventoryGlanceDocuments, StatusLineAndTotalsAfterNewAndOpen) {
    // The same reading as the other fixture's StatusLine: pump the events, then read field 0.
    const auto status = [this] {
        Pump();
        return frame->GetStatusBar()->GetStatusText(0).utf8_string();
    };
    const auto total = [this](MyAssetTreeModelNode* node) {
        wxVariant value;
        Model().GetValue(value, wxDataViewItem(node), kTreeColTotalCost);
        return value.GetString();
    };
    AddAsset(5, "House");  // 5 each
    AddAsset(5, "Shed");
    MyAssetTreeModelNode* gone = AddAsset(6, "Ring");
    gone->m_insured = kYes;
    // Yesterday's date makes the ring's insurance expired, giving one expired asset and one cover.
    gone->m_insurance_expiry = FormatDateText(wxDateTime::Today() - wxDateSpan::Days(1));
    // The ring's cost drops to 0.7, so the root total becomes 5 + 5 + 0.7 = 10.7.
    gone->m_cost_per_item = "0.7";
    Model().ItemChanged(wxDataViewItem(gone));
    EXPECT_EQ(Status(3, "10.7", 1, 0), status());

    const wxString path = Path("home.cbk");
    {
        // The script answers the next file chooser with this path; its scope ends before New, so
        // New asks for no file.
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_SAVE_AS);
    }
    SendMenu(ID_FILE_NEW);
    // New empties the document, so the line and the root total return to those of an empty
    // document.
    EXPECT_EQ(Status(0, "0", 0, 0), status());
    EXPECT_EQ("0", total(Model().GetRootNode()));
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_OPEN);
    }
    // Opening leaves the last category selected, and the line names it.
    const wxString last = "User defined category 3: 0 assets, total 0";
    EXPECT_EQ(Status(3, "10.7", 1, 0, last), status());
    EXPECT_EQ("10", total(Category(5)));
    EXPECT_EQ("0.7", total(Category(6)));
    EXPECT_EQ("10.7", total(Model().GetRootNode()));

    // A file that is no document changes nothing, and the line stays.
    const wxString other = Path("notes.cbk");
    // A plain text file that opening rejects; its error box is closed with OK.
    WriteFileBytes(other, "shopping list\n");
    FileChoiceScript files;
    files.Answer(other);
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), wxExpectModal<wxMessageDialog>(wxID_OK));
    // The failed open leaves the document, the selection and the line as they were.
    EXPECT_EQ(Status(3, "10.7", 1, 0, last), status());
    EXPECT_EQ("10.7", total(Model().GetRootNode()));
}

}  // namespace
