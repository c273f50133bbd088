// How a header click orders assets: dates by day, amounts by value, texts ignoring letter
// case; and the remembered total-cost texts, which follow the asset's changes.
#include "core/model/field_texts.h"
#include "gui/models/asset_tree_model.h"
#include "support/tree_model.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

namespace {

class ModelSort : public ::testing::Test {
protected:
    MyAssetTreeModelNode* AddAsset(const wxString& name) {
        return AppendAssetTo(
            *model, 0,
            AssetValues(name).Insured("01/01/2030").Warranty("01/01/2030").Amount("1", "1"));
    }
    wxString TotalShown(MyAssetTreeModelNode* asset) {
        wxVariant value;
        model->GetValue(value, wxDataViewItem(asset), kTreeColTotalCost);
        return value.GetString();
    }

    wxObjectDataPtr<MyAssetTreeModel> model{new MyAssetTreeModel};
};

// One column, two stored texts, and which comes first when ascending.
struct SortCase {
    unsigned column;
    int field;  // the field both assets get their text in
    const char* first;
    const char* second;
};

TEST_F(ModelSort, EachColumnOrdersByItsKindOfValueInBothDirections) {
    const SortCase cases[] = {
        // Dates by year, month, day, not by the text's day of month.
        {kTreeColPurchaseDate, kFieldPurchaseDate, "15/06/2019", "01/03/2024"},
        {kTreeColPurchaseDate, kFieldPurchaseDate, "31/01/2024", "01/02/2024"},
        {kTreeColPurchaseDate, kFieldPurchaseDate, "9/2/2024", "10/02/2024"},
        // A text that is no calendar date follows every date.
        {kTreeColPurchaseDate, kFieldPurchaseDate, "01/01/2099", "31/02/2020"},
        {kTreeColPurchaseDate, kFieldPurchaseDate, "28/02/2020", ""},
        {kTreeColWarrantyExpiry, kFieldWarrantyExpiry, "20/12/2025", "05/01/2026"},
        {kTreeColInsuranceExpiry, kFieldInsuranceExpiry, "20/12/2025", "05/01/2026"},
        // Amounts by value.
        {kTreeColQuantity, kFieldQuantity, "9", "10"},
        {kTreeColQuantity, kFieldQuantity, "-2", "0"},
        {kTreeColCostPerItem, kFieldCostPerItem, "299.97", "1299"},
        {kTreeColCostPerItem, kFieldCostPerItem, "0.5", "1e3"},
        {kTreeColCostPerItem, kFieldCostPerItem, "2", "2 each"},  // equal amounts: by text
        {kTreeColTotalCost, kFieldCostPerItem, "299.97", "1299"},
        {kTreeColTotalCost, kFieldCostPerItem, "abc", "0.01"},
        // Texts ignoring letter case.
        {kTreeColName, kFieldAssetName, "apple", "Banana"},
        {kTreeColName, kFieldAssetName, "Zebra", "zoo"},
        {kTreeColDescription, kFieldDescription, "oak table", "Pine chair"},
        {kTreeColLocation, kFieldLocation, "attic", "Garage"},
        {kTreeColWebsite, kFieldWebsite, "http://a.example", "HTTP://B.example"},
    };
    for (const SortCase& c : cases) {
        MyAssetTreeModelNode* first = AddAsset("first");
        MyAssetTreeModelNode* second = AddAsset("second");
        first->Field(c.field) = c.first;
        second->Field(c.field) = c.second;
        const wxDataViewItem a(first), b(second);
        const std::string what = std::to_string(c.column) + ": " + c.first + " / " + c.second;
        EXPECT_LT(model->Compare(a, b, c.column, true), 0) << what;
        EXPECT_GT(model->Compare(b, a, c.column, true), 0) << what;
        EXPECT_GT(model->Compare(a, b, c.column, false), 0) << what;
        EXPECT_LT(model->Compare(b, a, c.column, false), 0) << what;
        model->Delete(a);
        model->Delete(b);
    }
}

TEST_F(ModelSort, AnUninsuredAssetSortsAfterInsuredDatesAsItsShownText) {
    MyAssetTreeModelNode* uninsured = AddAsset("uninsured");
    uninsured->m_insured = kNo;
    uninsured->m_insurance_expiry = "01/01/1990";  // not shown: the column says "Not insured"
    MyAssetTreeModelNode* insured = AddAsset("insured");
    EXPECT_LT(model->Compare(wxDataViewItem(insured), wxDataViewItem(uninsured),
                             kTreeColInsuranceExpiry, true),
              0);
}

TEST_F(ModelSort, SortingManyAssetsGivesOneConsistentOrder) {
    // A strict weak order, or std::sort (and the control's sort) may misbehave.
    const char* const costs[] = {"1299", "299.97", "abc", "",    "2 each", "2",    "1e3",
                                 "0",    "-1",     "0.5", "nan", "inf",    "0x10", "1,250.50"};
    std::vector<wxDataViewItem> items;
    for (const char* cost : costs) {
        MyAssetTreeModelNode* asset = AddAsset(cost);
        asset->m_cost_per_item = cost;
        asset->m_purchase_date = cost;
        items.emplace_back(asset);
    }
    for (unsigned column : {kTreeColPurchaseDate, kTreeColCostPerItem, kTreeColTotalCost}) {
        for (bool ascending : {true, false}) {
            std::vector<wxDataViewItem> sorted = items;
            const auto less = [&](const wxDataViewItem& x, const wxDataViewItem& y) {
                return model->Compare(x, y, column, ascending) < 0;
            };
            std::sort(sorted.begin(), sorted.end(), less);
            for (const wxDataViewItem& x : items) {
                EXPECT_FALSE(less(x, x));
                for (const wxDataViewItem& y : items) {
                    if (x != y) {
                        EXPECT_NE(less(x, y), less(y, x)) << column;
                    }
                }
            }
            EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less)) << column;
        }
    }
}

TEST_F(ModelSort, TotalCostTextsFollowChangesAndDeletions) {
    MyAssetTreeModelNode* asset = AddAsset("lamp");
    asset->m_quantity = "3";
    asset->m_cost_per_item = "2.5";
    EXPECT_EQ("7.5", TotalShown(asset));
    // Written by an edit and directly (the file reader's way).
    AssetFieldValues edited = asset->Fields();
    edited[kFieldQuantity] = "4";
    model->SetAssetFields(wxDataViewItem(asset), edited);
    EXPECT_EQ("10", TotalShown(asset));
    asset->m_cost_per_item = "10";
    EXPECT_EQ("40", TotalShown(asset));

    // Many assets sorted by total, deleted and replaced: every text is the asset's own.
    for (int round = 0; round < 3; ++round) {
        std::vector<MyAssetTreeModelNode*> assets;
        for (int i = 0; i < 200; ++i) {
            MyAssetTreeModelNode* added = AddAsset("item");
            added->m_quantity = wxString::Format("%d", i + round);
            added->m_cost_per_item = "2";
            assets.push_back(added);
        }
        for (size_t i = 1; i < assets.size(); ++i) {
            EXPECT_LT(model->Compare(wxDataViewItem(assets[i - 1]), wxDataViewItem(assets[i]),
                                     kTreeColTotalCost, true),
                      0);
        }
        for (size_t i = 0; i < assets.size(); ++i) {
            EXPECT_EQ(FormatTotalCost(assets[i]->m_quantity, "2"), TotalShown(assets[i]));
            model->Delete(wxDataViewItem(assets[i]));
        }
    }
    EXPECT_EQ("40", TotalShown(asset));
}

}  // namespace
