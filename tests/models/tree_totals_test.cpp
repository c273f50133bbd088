// What the tree model gives the control for category and root rows: their name and the exact
// sum of the total costs below them, current after every kind of change to the assets.
#include "support/tree_model.h"

#include <gtest/gtest.h>

namespace {

wxString Shown(MyAssetTreeModel& model, MyAssetTreeModelNode* node, unsigned column) {
    wxVariant value;
    model.GetValue(value, wxDataViewItem(node), column);
    return value.GetString();
}

MyAssetTreeModelNode* Append(MyAssetTreeModel& model, int k, const char* quantity,
                             const char* cost) {
    return AppendAssetTo(model, k, AssetValues("item").Amount(quantity, cost));
}

TEST(TreeTotals, CategoryAndRootRowsFollowEveryChangeOfTheirAssets) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* art = model->GetCategory(1);
    MyAssetTreeModelNode* root = model->GetRootNode();
    const auto expect_totals = [&](const char* category, const char* grand, const char* step) {
        EXPECT_EQ(category, Shown(*model, art, kTreeColTotalCost)) << step;
        EXPECT_EQ(grand, Shown(*model, root, kTreeColTotalCost)) << step;
    };
    expect_totals("0", "0", "empty");
    EXPECT_EQ("Art", Shown(*model, art, kTreeColName));

    MyAssetTreeModelNode* print = Append(*model, 1, "1", "0.1");
    Append(*model, 1, "1", "0.2");
    Append(*model, 11, "2", "12500.50");
    expect_totals("0.3", "25001.3", "three added");

    // Read again with nothing changed, then each way an asset's amounts change.
    expect_totals("0.3", "25001.3", "asked again");
    print->m_quantity = "3";
    expect_totals("0.5", "25001.5", "quantity changed in place");
    AssetFieldValues edited = print->Fields();
    edited[kFieldCostPerItem] = "0.15";
    model->SetAssetFields(wxDataViewItem(print), edited);
    expect_totals("0.65", "25001.65", "cost changed by an edit");

    model->Delete(wxDataViewItem(print));
    expect_totals("0.2", "25001.2", "deleted");
    // A new asset may take the freed node's place in memory.
    Append(*model, 1, "3", "0.15");
    expect_totals("0.65", "25001.65", "added again");

    // Only the total and the name show on these rows; the model still answers for the rest.
    EXPECT_TRUE(model->HasValue(wxDataViewItem(art), kTreeColName));
    EXPECT_TRUE(model->HasValue(wxDataViewItem(root), kTreeColTotalCost));
    EXPECT_FALSE(model->HasValue(wxDataViewItem(art), kTreeColInsuranceExpiry));
    EXPECT_FALSE(model->HasValue(wxDataViewItem(art), kTreeColCostPerItem));
    EXPECT_TRUE(model->HasValue(wxDataViewItem(art->GetChildren()[0]), kTreeColDescription));
}

TEST(TreeTotals, EmptyingTheTreeAndMakingTheCategoriesAgainStartsFromNothing) {
    auto model = NewTreeModel();
    Append(*model, 0, "1", "99.99");
    EXPECT_EQ("99.99", Shown(*model, model->GetRootNode(), kTreeColTotalCost));
    while (MyAssetTreeModelNode* category = model->GetCategory(0)) {
        model->Delete(wxDataViewItem(category));
    }
    EXPECT_EQ("0", Shown(*model, model->GetRootNode(), kTreeColTotalCost));
    model->CreateDefaultCategories();
    EXPECT_EQ("0", Shown(*model, model->GetCategory(0), kTreeColTotalCost));
    EXPECT_EQ("0", Shown(*model, model->GetRootNode(), kTreeColTotalCost));
}

}  // namespace
