// The asset tree's rows as the display shows them after New and Open: one height for every
// row, and the root row whole at the top.
#include "document_support.h"

#include <vector>

#include <gtk/gtk.h>

namespace {

const char kOpenError[] = "File Open Error";
const char kNotDocumentText[] =
    " file not in correct format or has been edited manually - open failed";

// A row's area as the tree view draws it, in the coordinates of its visible part; the row
// is given by its indices from the root down.
GdkRectangle RowArea(wxDataViewCtrl* tree, std::vector<int> indices) {
    GtkTreeView* view = GTK_TREE_VIEW(tree->GtkGetTreeView());
    GtkTreePath* path = gtk_tree_path_new_from_indicesv(indices.data(), indices.size());
    GdkRectangle area{};
    gtk_tree_view_get_background_area(view, path, nullptr, &area);
    gtk_tree_path_free(path);
    return area;
}

class TreeRowsTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        WaitForPaint();
        row_height = RowArea(frame->TreeView(), {0}).height;
        ASSERT_GT(row_height, 0);
    }

    // The root and the first categories shown whole from the top, each one row high.
    void ExpectRowsAsAtStart() {
        wxDataViewCtrl* tree = frame->TreeView();
        const GdkRectangle root = RowArea(tree, {0});
        EXPECT_EQ(0, root.y) << "the root row is not whole at the top";
        EXPECT_EQ(row_height, root.height);
        for (int k = 0; k < 5; ++k) {
            EXPECT_EQ(row_height, RowArea(tree, {0, k}).height) << "category " << k;
        }
    }

    // Assets enough to fill the tree past its foot, and the tree scrolled to its end.
    void FillAndScrollDown() {
        for (int k = 0; k < kDefaultCategoryCount; ++k) {
            for (int n = 0; n < 4; ++n) {
                AddAsset(k, wxString::Format("Asset %d-%d", k, n));
            }
            frame->TreeView()->Expand(wxDataViewItem(Category(k)));
        }
        MyAssetTreeModelNode* last = Category(kDefaultCategoryCount - 1)->GetChildren().back();
        frame->TreeView()->EnsureVisible(wxDataViewItem(last));
        // The control finishes scrolling to the row in its next idle time and holds the row
        // until then; a user's next key or click brings that time, a test has to ask for it,
        // or the row is looked at after a later Open has deleted it.
        wxTheApp->ProcessIdle();
        WaitForPaint();
        ASSERT_GT(gtk_adjustment_get_value(gtk_scrollable_get_vadjustment(
                      GTK_SCROLLABLE(frame->TreeView()->GtkGetTreeView()))),
                  0)
            << "the tree did not scroll";
    }

    int row_height = 0;
};

TEST_F(TreeRowsTest, NewWithTheTreeScrolledDown) {
    FillAndScrollDown();
    wxTEST_DIALOG(SendMenu(ID_FILE_NEW), ExpectSavePrompt(wxID_NO, "untitled"));
    WaitForPaint();
    ExpectRowsAsAtStart();
}

TEST_F(TreeRowsTest, OpenAfterAFailedOpen) {
    const wxString good = Path("good.cbk");
    const wxString notes = Path("notes.cbk");
    WriteFileBytes(notes, "just some notes\x02with a terminator\x02");
    FillAndScrollDown();
    FileChoiceScript files;
    files.Answer(good);
    SendMenu(ID_FILE_SAVE_AS);
    GtkAdjustment* const scroll =
        gtk_scrollable_get_vadjustment(GTK_SCROLLABLE(frame->TreeView()->GtkGetTreeView()));
    const double scrolled_to = gtk_adjustment_get_value(scroll);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // A file that is no document changes nothing, not even where the tree was scrolled.
        files.Answer(notes);
        wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectNotice(notes + kNotDocumentText, kOpenError));
        WaitForPaint();
        if (round == 0) {
            EXPECT_EQ(scrolled_to, gtk_adjustment_get_value(scroll));
            EXPECT_EQ(row_height, RowArea(frame->TreeView(), {0, 0}).height);
        } else {
            ExpectRowsAsAtStart();
        }
        files.Answer(good);
        SendMenu(ID_FILE_OPEN);
        WaitForPaint();
        ExpectRowsAsAtStart();
    }
}

}  // namespace
