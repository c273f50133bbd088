// The inventory at a glance in the main window: category and grand totals in the tree, expiry
// dates in colour, and the status line, through the real frame and its commands.
#include "document_support.h"
#include "editing_support.h"

#include "core/model/field_texts.h"

#include <algorithm>

#include <wx/statusbr.h>

namespace {

const char kDeleteQuestion[] = "This deletion operation cannot be undone. Do you want to continue?";

// Every row the model tells its views changed.
class ChangedRows : public wxDataViewModelNotifier {
public:
    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemChanged(const wxDataViewItem& item) override {
        rows.push_back(item.GetID());
        return true;
    }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override { return true; }
    void Resort() override {}

    bool Told(const void* row) const { return std::count(rows.begin(), rows.end(), row) > 0; }

    std::vector<void*> rows;
};

wxString Status(const wxString& assets, const wxString& total, const wxString& expired,
                const wxString& expiring) {
    return assets + L" assets \u00B7 total value " + total + L" \u00B7 " + expired +
           L" expired \u00B7 " + expiring + " expiring within 30 days";
}

wxString DaysFromToday(int days) {
    return FormatDateText(wxDateTime::Today() + wxDateSpan::Days(days));
}

class InventoryGlance : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        changed = new ChangedRows;  // the model owns it
        Model().AddNotifier(changed);
    }

    wxString Shown(MyAssetTreeModelNode* node, unsigned column) {
        wxVariant value;
        Model().GetValue(value, wxDataViewItem(node), column);
        return value.GetString();
    }
    wxString TotalOf(MyAssetTreeModelNode* node) { return Shown(node, kTreeColTotalCost); }
    // The line as it stands once the changes made so far have been taken in.
    wxString StatusLine() {
        Pump();
        return frame->GetStatusBar()->GetStatusText(0);
    }

    // Whether both rows above the asset's category were told their total moved, since the
    // last call.
    bool CategoryAndRootTold(MyAssetTreeModelNode* category) {
        const bool told = changed->Told(category) && changed->Told(Model().m_root);
        changed->rows.clear();
        return told;
    }

    // Adds an asset through the button and the dialog, into the selected category.
    void AddThroughDialog(MyAssetTreeModelNode* category, const char* name, const char* quantity,
                          const char* cost) {
        Select(category);
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&](AddAssetModalDialog& d) {
                          d.m_name_text->SetValue(name);
                          d.m_quantity_text->SetValue(quantity);
                          d.m_cost_text->SetValue(cost);
                          return ConfirmDialog(d);
                      }));
    }

    AssetFieldValues Covered(const char* name, const wxString& insurance,
                             const wxString& warranty) {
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
        GtkTreeView* const view = GTK_TREE_VIEW(frame->m_ctrl[0]->GtkGetTreeView());
        gtk_tree_view_scroll_to_cell(view, nullptr, gtk_tree_view_get_column(view, column), FALSE,
                                     0, 0);
        GtkAdjustment* const scroll = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(view));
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
    EXPECT_EQ(1, frame->GetStatusBar()->GetFieldsCount());
    EXPECT_EQ(Status("0", "0", "0", "0"), StatusLine());
    EXPECT_EQ("0", TotalOf(Model().m_root));

    MyAssetTreeModelNode* art = Category(1);
    AddThroughDialog(art, "Print", "1", "0.1");
    EXPECT_TRUE(CategoryAndRootTold(art));
    AddThroughDialog(art, "Etching", "1", "0.2");
    EXPECT_TRUE(CategoryAndRootTold(art));
    // Exact decimal sums, not binary ones (0.30000000000000004).
    EXPECT_EQ("0.3", TotalOf(art));
    EXPECT_EQ("0.3", TotalOf(Model().m_root));
    EXPECT_EQ(Status("2", "0.3", "0", "0"), StatusLine());

    MyAssetTreeModelNode* vehicle = Category(11);
    AddThroughDialog(vehicle, "Van", "2", "12500.50");
    EXPECT_EQ("25001", TotalOf(vehicle));
    EXPECT_EQ("0.3", TotalOf(art));
    EXPECT_EQ("25001.3", TotalOf(Model().m_root));
    EXPECT_EQ(Status("3", "25001.3", "0", "0"), StatusLine());

    // Edit: a new quantity.
    MyAssetTreeModelNode* print = art->GetChildren()[0];
    Select(print);
    wxTEST_DIALOG(Activate(print), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_quantity_text->SetValue("3");
                      return ConfirmDialog(d);
                  }));
    EXPECT_TRUE(CategoryAndRootTold(art));
    EXPECT_EQ("0.5", TotalOf(art));
    EXPECT_EQ("25001.5", TotalOf(Model().m_root));
    EXPECT_EQ(Status("3", "25001.5", "0", "0"), StatusLine());

    Select(vehicle->GetChildren()[0]);
    wxTEST_DIALOG(SendButton(ID_DELETE_ASSET),
                  ExpectMessage(kDeleteQuestion, "Warning!", wxYES_NO | wxCENTRE, wxYES));
    EXPECT_TRUE(CategoryAndRootTold(vehicle));
    EXPECT_EQ("0", TotalOf(vehicle));
    EXPECT_EQ("0.5", TotalOf(Model().m_root));
    EXPECT_EQ(Status("2", "0.5", "0", "0"), StatusLine());

    // The report list's category rows stay as they were: the name and nothing else.
    SendButton(ID_DISPLAY_REPORT);
    wxVariant cell;
    frame->m_list_model->GetValueByRow(cell, 0, kListColName);
    EXPECT_EQ("Category: Art", cell.GetString());
    frame->m_list_model->GetValueByRow(cell, 0, kListColTotalCost);
    EXPECT_EQ("", cell.GetString());
    frame->m_list_model->GetValueByRow(cell, 1, kListColTotalCost);
    EXPECT_EQ("0.3", cell.GetString());
}

TEST_F(InventoryGlance, CategoryRowsShowTheirNameAndTotalOnScreen) {
    PutAsset(0, Covered("Clock", DaysFromToday(-3), ""));
    PutAsset(0, Covered("Chest", "", ""));
    MyAssetTreeModelNode* antiques = Category(0);
    EXPECT_EQ("20", TotalOf(antiques));
    EXPECT_TRUE(Model().HasValue(wxDataViewItem(antiques), kTreeColTotalCost));
    EXPECT_FALSE(Model().HasValue(wxDataViewItem(antiques), kTreeColInsuranceExpiry));
    EXPECT_FALSE(Model().HasValue(wxDataViewItem(Model().m_root), kTreeColDescription));

    frame->SetSize(wxSize(1500, 900));
    frame->m_ctrl[0]->Expand(wxDataViewItem(antiques));
    SelectNothing();  // text on the selection's colour is not dark
    Pump();
    WaitForPaint();
    const std::vector<int> root_row = {0};
    const std::vector<int> antiques_row = {0, 0};
    const std::vector<int> clock_row = {0, 0, 0};
    EXPECT_EQ(0u, Ink(CellOnScreen(frame->m_ctrl[0], antiques_row, kTreeColInsuranceExpiry)));
    const std::vector<guchar> expired =
        CellOnScreen(frame->m_ctrl[0], clock_row, kTreeColInsuranceExpiry);
    EXPECT_GT(Ink(expired, kRedInk), 0u) << "the expired insurance date is not drawn in red";
    EXPECT_EQ(0u, Ink(expired, kDarkInk)) << "the expired insurance date is drawn in black";

    ScrollToColumn(kTreeColTotalCost);
    EXPECT_GT(Ink(CellOnScreen(frame->m_ctrl[0], antiques_row, kTreeColTotalCost)), 0u);
    EXPECT_GT(Ink(CellOnScreen(frame->m_ctrl[0], root_row, kTreeColTotalCost)), 0u);
    EXPECT_EQ(0u, Ink(CellOnScreen(frame->m_ctrl[0], antiques_row, kTreeColCostPerItem)));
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
    size_t red = 0;
    size_t amber = 0;
    for (const auto& c : cases) {
        const wxString date = DaysFromToday(c.days);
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
    lapsed->m_insured = kNo;
    Model().ItemChanged(wxDataViewItem(lapsed));
    expect_colour(lapsed, kTreeColInsuranceExpiry, Colour::kNone, "not insured");
    expect_colour(Category(2), kTreeColInsuranceExpiry, Colour::kNone, "category");
    expect_colour(Model().m_root, kTreeColWarrantyExpiry, Colour::kNone, "root");

    // The status line counts the same assets: one asset per cover and case.
    EXPECT_EQ(Status(wxString::Format("%zu", std::size(cases) * 2 + 1), "130",
                     wxString::Format("%zu", red), wxString::Format("%zu", amber)),
              StatusLine());
}

class InventoryGlanceDocuments : public DocumentTest {};

TEST_F(InventoryGlanceDocuments, StatusLineAndTotalsAfterNewAndOpen) {
    const auto status = [this] {
        Pump();
        return frame->GetStatusBar()->GetStatusText(0);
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
    gone->m_insurance_expiry = FormatDateText(wxDateTime::Today() - wxDateSpan::Days(1));
    gone->m_cost_per_item = "0.7";
    Model().ItemChanged(wxDataViewItem(gone));
    EXPECT_EQ(Status("3", "10.7", "1", "0"), status());

    const wxString path = Path("home.cbk");
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_SAVE_AS);
    }
    SendMenu(ID_FILE_NEW);
    EXPECT_EQ(Status("0", "0", "0", "0"), status());
    EXPECT_EQ("0", total(Model().m_root));
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_OPEN);
    }
    EXPECT_EQ(Status("3", "10.7", "1", "0"), status());
    EXPECT_EQ("10", total(Category(5)));
    EXPECT_EQ("0.7", total(Category(6)));
    EXPECT_EQ("10.7", total(Model().m_root));

    // A file that is no document leaves an empty tree, and the line says so.
    const wxString other = Path("notes.cbk");
    WriteFileBytes(other, "shopping list\n");
    FileChoiceScript files;
    files.Answer(other);
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), wxExpectModal<wxMessageDialog>(wxID_OK));
    EXPECT_EQ(Status("0", "0", "0", "0"), status());
}

}  // namespace
