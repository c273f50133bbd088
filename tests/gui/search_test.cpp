// The search field over the asset tree used as a person does: Ctrl+K, letters typed into the
// real field, Escape; the rows GTK then holds; editing, adding, deleting and saving while the
// tree is filtered.
#include "editing_support.h"
#include "keyboard_support.h"
#include "support/files.h"

#include "core/document/cbk_format.h"

#include <fstream>
#include <string>
#include <vector>

#include <wx/notebook.h>
#include <wx/srchctrl.h>
#include <wx/statusbr.h>

namespace {

// A category row as the tree view holds it: its name, whether it is open, and the assets it
// shows when open.
struct ShownCategory {
    wxString name;
    bool open = false;
    std::vector<wxString> assets;
};

class Search : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        field = frame->SearchField();
        ASSERT_NE(nullptr, field);
    }

    void FocusTree() {
        frame->Raise();
        frame->TreeView()->SetFocus();
        EXPECT_TRUE(WaitForFocusIn(*frame));
        Settle();
    }
    // Ctrl+K, then the text typed key by key.
    void TypeSearch(const char* text) {
        FocusTree();
        Press('k', wxMOD_CONTROL);
        ASSERT_TRUE(FieldHasKeyboard()) << "Ctrl+K did not reach the search field";
        Type(text);
    }
    bool FieldHasKeyboard() const { return HasKeyboard(field); }
    static bool HasKeyboard(const wxWindow* control) {
        for (wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
            if (focus == control) {
                return true;
            }
        }
        return false;
    }

    // The categories under the root as GTK's tree view has them (what is on screen), read
    // from the view's own model rather than from ours.
    std::vector<ShownCategory> RowsOnScreen() {
        Pump();
        GtkTreeView* view = GTK_TREE_VIEW(frame->TreeView()->GtkGetTreeView());
        GtkTreeModel* rows = gtk_tree_view_get_model(view);
        std::vector<ShownCategory> shown;
        GtkTreeIter root;
        if (!gtk_tree_model_get_iter_first(rows, &root)) {
            ADD_FAILURE() << "the tree shows no root";
            return shown;
        }
        EXPECT_EQ(Model().GetRootNode(), NodeOf(wxDataViewItem(root.user_data)));
        GtkTreeIter category;
        for (bool more = gtk_tree_model_iter_children(rows, &category, &root); more;
             more = gtk_tree_model_iter_next(rows, &category)) {
            ShownCategory row;
            row.name = NodeOf(wxDataViewItem(category.user_data))->m_asset_name;
            GtkTreePath* path = gtk_tree_model_get_path(rows, &category);
            row.open = gtk_tree_view_row_expanded(view, path);
            gtk_tree_path_free(path);
            GtkTreeIter asset;
            for (bool next = row.open && gtk_tree_model_iter_children(rows, &asset, &category);
                 next; next = gtk_tree_model_iter_next(rows, &asset)) {
                row.assets.push_back(NodeOf(wxDataViewItem(asset.user_data))->m_asset_name);
            }
            shown.push_back(row);
        }
        return shown;
    }
    std::vector<wxString> ShownCategoryNames() {
        std::vector<wxString> names;
        for (const ShownCategory& row : RowsOnScreen()) {
            names.push_back(row.name);
        }
        return names;
    }
    std::string StatusLine() {
        Pump();
        return frame->GetStatusBar()->GetStatusText(0).utf8_string();
    }
    wxString TotalOf(MyAssetTreeModelNode* node) {
        wxVariant value;
        Model().GetValue(value, wxDataViewItem(node), kTreeColTotalCost);
        return value.GetString();
    }

    wxSearchCtrl* field = nullptr;
};

// Ctrl+K takes the keyboard to the field; each letter filters at once: the categories with
// a match open, the others hidden, the root kept, the count in the status line. Enter goes
// into the results. Escape brings back the whole tree as it was before the search: the same
// categories open, the same row selected.
TEST_F(Search, TypingFiltersAndEscapeRestoresTheTreeAsItWas) {
    PutAsset(0, AssetValues(L"Caf\u00e9 chair"));
    PutAsset(0, AssetValues("Lamp"));
    PutAsset(3, AssetValues("Bike").Description("from the old CAFE"));
    MyAssetTreeModelNode* drill = PutAsset(5, AssetValues("Drill"));
    PutAsset(7, AssetValues("Cafetiere"));
    frame->TreeView()->Expand(wxDataViewItem(Category(5)));
    frame->TreeView()->Expand(wxDataViewItem(Category(0)));
    Select(drill);
    const std::string usual_line = StatusLine();
    EXPECT_EQ(std::string::npos, usual_line.find("match"));

    EXPECT_EQ("Find assets (Ctrl+K)", field->GetToolTipText());
    TypeSearch("caf");
    EXPECT_EQ(3u, RowsOnScreen().size()) << "after the third letter already";
    Type("e ");  // a blank at the end does not count
    std::vector<ShownCategory> rows = RowsOnScreen();
    ASSERT_EQ(3u, rows.size());
    EXPECT_EQ(Category(0)->m_asset_name, rows[0].name);
    EXPECT_TRUE(rows[0].open);
    EXPECT_EQ(std::vector<wxString>{L"Caf\u00e9 chair"}, rows[0].assets);
    EXPECT_EQ(Category(3)->m_asset_name, rows[1].name);
    EXPECT_TRUE(rows[1].open);
    EXPECT_EQ(std::vector<wxString>{"Bike"}, rows[1].assets);
    EXPECT_EQ(Category(7)->m_asset_name, rows[2].name);
    // Beside the usual line, whose totals still count every asset.
    EXPECT_EQ(0u, StatusLine().find("3 of 5 assets match \xC2\xB7 5 assets,")) << StatusLine();
    EXPECT_TRUE(FieldHasKeyboard());

    Type("c");  // "cafe c": the chair only
    rows = RowsOnScreen();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(std::vector<wxString>{L"Caf\u00e9 chair"}, rows[0].assets);
    EXPECT_EQ(0u, StatusLine().find("1 of 5 assets matches \xC2\xB7 ")) << StatusLine();
    Press(WXK_BACK);
    Press(WXK_BACK);
    EXPECT_EQ(3u, RowsOnScreen().size());
    Type("tiere");
    EXPECT_EQ(std::vector<wxString>{Category(7)->m_asset_name}, ShownCategoryNames());
    // Enter goes into the results: the keyboard in the tree on the first one found.
    Press(WXK_RETURN);
    EXPECT_TRUE(HasKeyboard(frame->TreeView()));
    EXPECT_EQ(wxDataViewItem(Category(7)->GetChildren()[0]), frame->TreeView()->GetSelection());

    Press('k', wxMOD_CONTROL);  // back in the field, its text selected: typing replaces it
    Type("x");
    EXPECT_TRUE(RowsOnScreen().empty()) << "nothing found: no category shows";
    EXPECT_EQ(0u, Model().CountShownAssets());

    Press(WXK_ESCAPE);
    EXPECT_EQ("", field->GetValue());
    rows = RowsOnScreen();
    ASSERT_EQ(static_cast<size_t>(kDefaultCategoryCount), rows.size());
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        EXPECT_EQ(k == 0 || k == 5, rows[k].open) << rows[k].name;
    }
    EXPECT_EQ(wxDataViewItem(drill), frame->TreeView()->GetSelection());
    EXPECT_EQ(usual_line, StatusLine());

    // The field's clear button does the same as Escape.
    TypeSearch("lamp");
    EXPECT_EQ(1u, RowsOnScreen().size());
    wxCommandEvent cancel(wxEVT_SEARCH_CANCEL, field->GetId());
    cancel.SetEventObject(field);
    field->ProcessWindowEvent(cancel);
    EXPECT_EQ("", field->GetValue());
    EXPECT_EQ(static_cast<size_t>(kDefaultCategoryCount), RowsOnScreen().size());
    EXPECT_EQ(wxDataViewItem(drill), frame->TreeView()->GetSelection());
}

// The window opens with the keyboard in the tree; Shift+Tab from the tree reaches the field
// above it, Tab goes back; Ctrl+K reaches it from the report page too, turning the page.
TEST_F(Search, TheFieldIsReachedWithTabAndWithCtrlKFromEitherPage) {
    EXPECT_TRUE(WaitForFocusIn(*frame));
    EXPECT_TRUE(HasKeyboard(frame->TreeView())) << "the window opened with the keyboard elsewhere";
    FocusTree();
    // The tree's column headings take the keyboard on the way, as GTK has it.
    for (int k = 0; k < 3 && !FieldHasKeyboard(); ++k) {
        Press(WXK_TAB, wxMOD_SHIFT);
    }
    EXPECT_TRUE(FieldHasKeyboard()) << "Shift+Tab from the tree did not reach the field";
    PressTab();
    EXPECT_TRUE(HasKeyboard(frame->TreeView())) << "Tab from the field did not reach the tree";

    frame->Pages()->SetSelection(1);
    frame->ReportList()->SetFocus();
    Settle();
    Press('k', wxMOD_CONTROL);
    EXPECT_EQ(0, frame->Pages()->GetSelection());
    EXPECT_TRUE(FieldHasKeyboard());
}

// Typed without accents or in another case, the text finds the asset all the same; typed
// with an accent (as pasted: the test keyboard has no accented keys) it finds the plain one.
TEST_F(Search, LetterCaseAndAccentsDoNotMatter) {
    PutAsset(1, AssetValues(L"Caf\u00e9 table"));
    PutAsset(2, AssetValues("Cafe sign"));
    PutAsset(4, AssetValues(L"\u00c9COLE bell").Description(L"Stra\u00dfe"));
    PutAsset(6, AssetValues("Clock"));
    struct Case {
        const wchar_t* text;
        bool typed;  // with keys, or put in as a paste
        std::vector<int> categories;
    };
    const Case cases[] = {
        {L"cafe", true, {1, 2}},        // finds "Café" and "Cafe"
        {L"CAFE", true, {1, 2}},        // in capitals
        {L"ecole", true, {4}},          // finds "ÉCOLE"
        {L"strasse", true, {4}},        // finds "Straße"
        {L"CAF\u00c9", false, {1, 2}},  // "CAFÉ" finds "cafe" too
        {L"\u00e9cole", false, {4}},    // "école" finds "ÉCOLE"
        {L"clocks", true, {}},          // nothing found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString(c.text).utf8_string());
        if (c.typed) {
            TypeSearch(wxString(c.text).utf8_str());
        } else {
            field->SetValue(c.text);  // sends the text event, as a paste does
        }
        std::vector<wxString> want;
        for (int k : c.categories) {
            want.push_back(Category(k)->m_asset_name);
        }
        EXPECT_EQ(want, ShownCategoryNames());
        Press(WXK_ESCAPE);
    }
}

// Edit, add and delete work on the filtered tree; what was edited or added stays shown
// until the text changes; totals count every asset; the saved file and the report hold
// everything.
TEST_F(Search, EditingAddingDeletingAndSavingWhileFiltered) {
    MyAssetTreeModelNode* clock =
        PutAsset(1, AssetValues("Clock").PurchaseDate("01/02/2020").Amount("1", "30"));
    PutAsset(1, AssetValues("Vase").Amount("2", "5"));
    PutAsset(2, AssetValues("Lamp").Amount("1", "7"));
    TypeSearch("clock");
    ASSERT_EQ(1u, RowsOnScreen().size());

    Select(clock);
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("Mirror");
                      return ConfirmDialog(d);
                  }));
    std::vector<ShownCategory> rows = RowsOnScreen();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(std::vector<wxString>{"Mirror"}, rows[0].assets) << "the edited asset vanished";
    // Shown, but no longer found: the count says both.
    EXPECT_EQ(0u, StatusLine().find("0 of 3 assets match, 1 shown \xC2\xB7 3 assets,"))
        << StatusLine();

    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("Rug");
                      d.m_quantity_text->SetValue("1");
                      d.m_cost_text->SetValue("100");
                      return ConfirmDialog(d);
                  }));
    rows = RowsOnScreen();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ((std::vector<wxString>{"Mirror", "Rug"}), rows[0].assets);
    EXPECT_EQ("140", TotalOf(Category(1))) << "the category's total counts its hidden asset";
    EXPECT_EQ("147", TotalOf(Model().GetRootNode()));
    EXPECT_EQ(0u, StatusLine().find("0 of 4 assets match, 2 shown \xC2\xB7 4 assets,"))
        << StatusLine();

    MyAssetTreeModelNode* rug = Category(1)->GetChildren()[2];
    Select(rug);
    wxTEST_DIALOG(
        SendButton(ID_DELETE_ASSET),
        ExpectMessage("This deletion operation cannot be undone. Do you want to continue?",
                      "Warning!", wxYES_NO | wxCENTRE, wxYES));
    rows = RowsOnScreen();
    ASSERT_EQ(1u, rows.size());
    EXPECT_EQ(std::vector<wxString>{"Mirror"}, rows[0].assets);
    EXPECT_EQ(0u, StatusLine().find("0 of 3 assets match, 1 shown \xC2\xB7 ")) << StatusLine();

    ScratchDir dir;
    const wxString path = wxString::FromUTF8((dir.path / "filtered.cbk").string());
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_SAVE_AS);
    }
    std::ifstream saved(path.utf8_string(), std::ios::binary);
    AssetTree reread;
    ReadAssetDocument(saved, reread);
    EXPECT_EQ(3u, reread.CountAssets()) << "the saved file lost the hidden assets";
    const std::string report = ReadFileBytes(frame->WriteHtmlReport(MyFrame::kSilentReport));
    for (const char* name : {"Mirror", "Vase", "Lamp"}) {
        EXPECT_NE(std::string::npos, report.find(name)) << name << " is missing from the report";
    }
    EXPECT_EQ("clock", field->GetValue()) << "saving or the report ended the search";
}

// New (like Open and Import, which empty the tree the same way) ends the search: the field
// is empty and every category shows.
TEST_F(Search, ANewDocumentEndsTheSearch) {
    PutAsset(3, AssetValues("Kettle"));
    TypeSearch("kettle");
    ASSERT_EQ(1u, RowsOnScreen().size());
    MarkClean();
    SendMenu(ID_FILE_NEW);
    EXPECT_EQ("", field->GetValue());
    EXPECT_FALSE(Model().IsFiltered());
    EXPECT_EQ(static_cast<size_t>(kDefaultCategoryCount), RowsOnScreen().size());
    EXPECT_EQ(std::string::npos, StatusLine().find("match"));
}

}  // namespace
