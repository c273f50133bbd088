// Sorting the asset tree the user's way: mouse clicks on the real column headers, and the
// order the tree view then shows.
#include "report_support.h"

#include <gtk/gtk.h>

#include <wx/uiaction.h>

namespace {

class HeaderSort : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        frame->SetSize(kFrameSize);
        AddAsset("banana", "15/06/2019", "1299");
        AddAsset("apple", "01/03/2024", "299.97");
        AddAsset("Cherry", "31/12/2020", "5");
        frame->TreeView()->Expand(wxDataViewItem(Category(kCategory)));
        Pump();
        WaitForPaint();
    }

    void AddAsset(const char* name, const char* purchased, const char* cost) {
        AssetFieldValues values = NamedAsset(name);
        values[kFieldPurchaseDate] = purchased;
        values[kFieldQuantity] = "1";
        values[kFieldCostPerItem] = cost;
        AppendAssetTo(Model(), kCategory, values);
    }

    GtkTreeView* View() { return GTK_TREE_VIEW(frame->TreeView()->GtkGetTreeView()); }

    // The rows the tree view shows under a parent row, by name, in their order.
    std::vector<wxString> Shown(std::vector<int> indices) {
        GtkTreeModel* const shown = gtk_tree_view_get_model(View());
        GtkTreePath* const path = gtk_tree_path_new_from_indicesv(indices.data(), indices.size());
        GtkTreeIter parent;
        std::vector<wxString> names;
        if (gtk_tree_model_get_iter(shown, &parent, path)) {
            GtkTreeIter row;
            const int rows = gtk_tree_model_iter_n_children(shown, &parent);
            for (int r = 0; r < rows && gtk_tree_model_iter_nth_child(shown, &row, &parent, r);
                 ++r) {
                names.push_back(NodeOf(wxDataViewItem(row.user_data))->m_asset_name);
            }
        }
        gtk_tree_path_free(path);
        return names;
    }
    std::vector<wxString> ShownAssets() { return Shown({0, kCategory}); }

    // Clicks the middle of a column's header with the mouse and waits until the view shows
    // the expected rows (at most two seconds).
    void ClickHeader(unsigned column, const std::vector<wxString>& expected) {
        // Scrolled into view first, as the user would for the columns on the right.
        GtkTreeViewColumn* const header = gtk_tree_view_get_column(View(), column);
        gtk_tree_view_scroll_to_cell(View(), nullptr, header, FALSE, 0, 0);
        // The view scrolls smoothly over several frames: wait until it stands still.
        GtkAdjustment* const scroll = gtk_scrollable_get_hadjustment(GTK_SCROLLABLE(View()));
        double position = -1;
        for (int frames = 0; frames < kMaxScrollFrames; ++frames) {
            WaitForPaint();
            if (gtk_adjustment_get_value(scroll) == position) {
                break;
            }
            position = gtk_adjustment_get_value(scroll);
        }
        GtkWidget* const button = gtk_tree_view_column_get_button(header);
        GtkWidget* const top = gtk_widget_get_toplevel(button);
        int x = 0;
        int y = 0;
        ASSERT_TRUE(gtk_widget_translate_coordinates(
            button, top, gtk_widget_get_allocated_width(button) / 2,
            gtk_widget_get_allocated_height(button) / 2, &x, &y));
        int origin_x = 0;
        int origin_y = 0;
        gdk_window_get_origin(gtk_widget_get_window(top), &origin_x, &origin_y);
        wxUIActionSimulator mouse;
        mouse.MouseMove(origin_x + x, origin_y + y);
        Pump();
        mouse.MouseClick();
        const wxLongLong give_up = wxGetLocalTimeMillis() + 2000;
        while (ShownAssets() != expected && wxGetLocalTimeMillis() < give_up) {
            Pump();
        }
        EXPECT_EQ(expected, ShownAssets()) << "after a click on header " << column;
    }

    static constexpr int kCategory = 0;
    static constexpr int kMaxScrollFrames = 100;
    const wxSize kFrameSize{1500, 900};
};

TEST_F(HeaderSort, HeaderClicksSortDatesByDayAmountsByValueAndNamesIgnoringCase) {
    ASSERT_EQ((std::vector<wxString>{"banana", "apple", "Cherry"}), ShownAssets());
    const std::vector<wxString> categories = Shown({0});

    ClickHeader(kTreeColCostPerItem, {"Cherry", "apple", "banana"});  // 5, 299.97, 1299
    ClickHeader(kTreeColCostPerItem, {"banana", "apple", "Cherry"});  // descending
    ClickHeader(kTreeColTotalCost, {"Cherry", "apple", "banana"});
    ClickHeader(kTreeColPurchaseDate, {"banana", "Cherry", "apple"});  // 2019, 2020, 2024
    ClickHeader(kTreeColName, {"apple", "banana", "Cherry"});
    ClickHeader(kTreeColName, {"Cherry", "banana", "apple"});
    // The categories keep their ascending name order through it all.
    std::vector<wxString> by_name = categories;
    std::sort(by_name.begin(), by_name.end(),
              [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });
    EXPECT_EQ(by_name, Shown({0}));
}

// Category rows show their totals now, but still sort by name: Vehicle's large total does not
// move it, ascending or descending.
TEST_F(HeaderSort, CategoriesKeepTheirNameOrderWhenSortedByTotal) {
    AssetFieldValues van = NamedAsset("Van");
    van[kFieldQuantity] = "1";
    van[kFieldCostPerItem] = "30000";
    AppendAssetTo(Model(), 11, van);
    // A header click made before the view has taken in the new row goes unheard.
    Pump();
    WaitForPaint();
    std::vector<wxString> by_name = Shown({0});
    std::sort(by_name.begin(), by_name.end(),
              [](const wxString& a, const wxString& b) { return a.Cmp(b) < 0; });

    ClickHeader(kTreeColTotalCost, {"Cherry", "apple", "banana"});
    EXPECT_EQ(by_name, Shown({0}));
    ClickHeader(kTreeColTotalCost, {"banana", "apple", "Cherry"});
    EXPECT_EQ(by_name, Shown({0}));
}

}  // namespace
