// The search's matching rule (case and accents aside, every field, never across two) and
// the tree model's filter that shows what it finds.
#include "gui/models/asset_filter.h"
#include "gui/models/asset_tree_model.h"
#include "support/tree_model.h"

#include <gtest/gtest.h>

namespace {

// What the filter lets the view see under a node, by name.
std::vector<wxString> ShownNames(const MyAssetTreeModel& model, const MyAssetTreeModelNode* node) {
    wxDataViewItemArray children;
    model.GetChildren(wxDataViewItem(const_cast<MyAssetTreeModelNode*>(node)), children);
    std::vector<wxString> names;
    for (const wxDataViewItem& child : children) {
        names.push_back(NodeOf(child)->m_asset_name);
    }
    return names;
}

TEST(SearchRule, FindsATextInAnyFieldIgnoringCaseAndAccents) {
    struct Case {
        const char* typed;
        const wchar_t* stored;
        bool found;
    };
    const Case cases[] = {
        {"cafe", L"Caf\u00e9 table", true},
        {"CAF\xc3\x89", L"cafe table", true},  // typed with an accent, stored without
        {"caf\xc3\xa9", L"CAFE\u0301", true},  // stored decomposed: E and a combining acute
        {"ecole", L"\u00c9COLE", true},
        {"strasse", L"Stra\u00dfe", true},   // sharp s folds to ss
        {"\xc3\xb1", L"Espa\u00f1a", true},  // n with tilde typed, found by its base letter too
        {"espana", L"Espa\u00f1a", true},
        {"  oak  ", L"Oak chair", true},  // blanks around the typed text do not count
        {"oak chair", L"oak  chair", false},
        {"chair", L"Chai", false},
        {"\xce\xb1\xce\xb2", L"\u0391\u0392\u0393", true},          // Greek lower finds upper
        {"\xd0\xbc\xd0\xb5\xd0\xb4", L"\u041c\u0415\u0414", true},  // and Cyrillic
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        MyAssetTreeModelNode asset(nullptr, AssetValues(wxString(c.stored)));
        EXPECT_EQ(c.found, AssetQuery(wxString::FromUTF8(c.typed)).Finds(asset));
    }
}

TEST(SearchRule, LooksInEveryFieldButNeverAcrossTwo) {
    for (int field = 0; field < kAssetFieldCount; ++field) {
        MyAssetTreeModelNode asset(nullptr, AssetFieldValues{});
        asset.Field(field) = "Needle";  // after the constructor, which fills the expiries
        EXPECT_TRUE(AssetQuery("needle").Finds(asset)) << "field " << field;
    }
    // The end of the name and the start of the description are not one text.
    MyAssetTreeModelNode asset(nullptr, AssetValues("Red").Description("Car"));
    EXPECT_FALSE(AssetQuery("redcar").Finds(asset));
    EXPECT_TRUE(AssetQuery("   ").IsEmpty());
    EXPECT_TRUE(AssetQuery("").IsEmpty());
}

TEST(SearchFilter, ShowsFoundAssetsUnderTheirCategoriesAndHidesTheRest) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* root = model->GetRootNode();
    AppendAssetTo(*model, 0, AssetValues(L"Caf\u00e9 chair"));
    AppendAssetTo(*model, 0, AssetValues("Lamp"));
    AppendAssetTo(*model, 3, AssetValues("Bike").Description("from the cafe"));
    AppendAssetTo(*model, 5, AssetValues("Drill"));
    const size_t categories = root->GetChildren().size();

    model->SetFilter("CAFE");
    EXPECT_TRUE(model->IsFiltered());
    const std::vector<wxString> shown = ShownNames(*model, root);
    ASSERT_EQ(2u, shown.size());
    EXPECT_EQ(model->GetCategory(0)->m_asset_name, shown[0]);
    EXPECT_EQ(model->GetCategory(3)->m_asset_name, shown[1]);
    EXPECT_EQ(std::vector<wxString>{L"Caf\u00e9 chair"}, ShownNames(*model, model->GetCategory(0)));
    EXPECT_EQ(2u, model->CountShownAssets());
    EXPECT_EQ(4u, model->CountAssets());
    // The root stays the one top row; the tree still holds everything.
    EXPECT_EQ(1u, ShownNames(*model, nullptr).size());
    EXPECT_EQ(categories, root->GetChildren().size());
    EXPECT_EQ(2u, model->GetCategory(0)->GetChildren().size());

    // Nothing found: every category hidden, the root still there.
    model->SetFilter("zebra");
    EXPECT_TRUE(ShownNames(*model, root).empty());
    EXPECT_EQ(0u, model->CountShownAssets());

    model->SetFilter("  ");
    EXPECT_FALSE(model->IsFiltered());
    EXPECT_EQ(categories, ShownNames(*model, root).size());
    EXPECT_EQ(4u, model->CountShownAssets());
}

// Assets added or edited while filtering stay shown until the text changes; a deleted
// asset goes; an edit is found by the next search (the folded texts are not kept stale).
TEST(SearchFilter, AddedAndEditedAssetsStayUntilTheTextChanges) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* clock = AppendAssetTo(*model, 1, AssetValues("Clock"));
    MyAssetTreeModelNode* vase = AppendAssetTo(*model, 1, AssetValues("Vase"));
    model->SetFilter("clock");
    MyAssetTreeModelNode* added = AppendAssetTo(*model, 1, AssetValues("Rug"));
    EXPECT_EQ((std::vector<wxString>{"Clock", "Rug"}), ShownNames(*model, model->GetCategory(1)));

    AssetFieldValues renamed = clock->Fields();
    renamed[kFieldAssetName] = "Mirror";
    model->SetAssetFields(wxDataViewItem(clock), renamed);
    EXPECT_EQ((std::vector<wxString>{"Mirror", "Rug"}), ShownNames(*model, model->GetCategory(1)));

    model->Delete(wxDataViewItem(added));
    EXPECT_EQ(std::vector<wxString>{"Mirror"}, ShownNames(*model, model->GetCategory(1)));

    model->SetFilter("clock");
    EXPECT_TRUE(ShownNames(*model, model->GetCategory(1)).empty());
    // A field changed behind the model's back is found too.
    vase->m_description = "Antique clock case";
    model->SetFilter("clocks");
    model->SetFilter("clock");
    EXPECT_EQ(std::vector<wxString>{"Vase"}, ShownNames(*model, model->GetCategory(1)));

    // A tree read anew drops the filter.
    model->TreeReplaced();
    EXPECT_FALSE(model->IsFiltered());
    EXPECT_EQ(2u, ShownNames(*model, model->GetCategory(1)).size());
}

}  // namespace
