// The asset tree as the tree view sees it: values per column, parents and children, the
// sort, the colours of expiry dates, and the notices that keep the view in step.
#pragma once

#include "core/model/asset_tree.h"
#include "gui/models/asset_filter.h"
#include "gui/models/view_columns.h"

#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include <wx/dataview.h>

// Text colours of an expiry date in the tree: passed (the report's red warning) and
// ending within kDefaultExpiringWithinDays.
wxColour ExpiredDateColour();
wxColour ExpiringSoonDateColour();

inline MyAssetTreeModelNode* NodeOf(const wxDataViewItem& item) {
    return static_cast<MyAssetTreeModelNode*>(item.GetID());
}

class MyAssetTreeModel : public wxDataViewModel {
public:
    // The root with the fifteen default categories.
    MyAssetTreeModel();
    ~MyAssetTreeModel() override;

    // The tree itself, for what reads or replaces it without a view: the reader and
    // writer, the report, the exchange. Whoever changes it this way tells the view with
    // TreeReplaced().
    AssetTree& Tree() { return m_tree; }
    const AssetTree& Tree() const { return m_tree; }
    // The view re-reads the whole tree; totals worked out before are forgotten.
    void TreeReplaced();

    void CreateDefaultCategories();
    void Delete(const wxDataViewItem& item);
    // An edited asset: its fields as the edit form gave them back, and the view told.
    void SetAssetFields(const wxDataViewItem& item, const AssetFieldValues& values);

    MyAssetTreeModelNode* GetRootNode() const { return m_tree.GetRootNode(); }
    wxDataViewItem GetRootItem() const { return wxDataViewItem(GetRootNode()); }
    // Category number k, null where there is none.
    MyAssetTreeModelNode* GetCategory(int k) const { return m_tree.GetCategory(k); }
    // The number of assets over all categories.
    size_t CountAssets() const { return m_tree.CountAssets(); }

    // The search filter: only the assets the text finds (asset_filter.h) are shown, each
    // under its category, and only the categories that hold one; the root stays. A blank
    // text shows everything. The view reads the tree again (Cleared). What is added or
    // edited while a filter is on stays shown until the text changes; the tree itself,
    // and so its totals, the report and the saved file, keep every asset. Replacing the
    // tree (TreeReplaced) drops the filter.
    void SetFilter(const wxString& text);
    bool IsFiltered() const { return m_filtered; }
    // True only while SetFilter tells the view to read the tree again: nothing in the tree
    // changed, only what is shown.
    bool IsRefiltering() const { return m_refiltering; }
    // Whether the filter lets the node show (always, without a filter).
    bool IsShown(const MyAssetTreeModelNode* node) const { return !m_hidden.count(node); }
    // The assets shown: all of them without a filter.
    size_t CountShownAssets() const;
    // The assets the search text finds as they are now: all of them without a filter. It
    // differs from those shown once an asset shown was edited or added.
    size_t CountMatchingAssets();
    // Folds every asset's texts for the search ahead of it (about 40 ms for 800 assets),
    // so that the first letter typed does not wait for it.
    void PrepareSearch();

    // Field accessors: a copy of the field, or its default for an invalid item.
    wxString GetAssetName(const wxDataViewItem& item) const;
    wxString GetDescription(const wxDataViewItem& item) const;
    wxString GetPurchaseDate(const wxDataViewItem& item) const;
    wxString GetLocation(const wxDataViewItem& item) const;
    wxString GetInsured(const wxDataViewItem& item) const;
    wxString GetInsuranceExpiry(const wxDataViewItem& item) const;
    wxString GetPurchasedAt(const wxDataViewItem& item) const;
    wxString GetManufacturer(const wxDataViewItem& item) const;
    wxString GetModel(const wxDataViewItem& item) const;
    wxString GetHasWarranty(const wxDataViewItem& item) const;
    wxString GetWarrantyExpiry(const wxDataViewItem& item) const;
    wxString GetSerialNumber(const wxDataViewItem& item) const;
    wxString GetWebsite(const wxDataViewItem& item) const;
    wxString GetQuantity(const wxDataViewItem& item) const;
    wxString GetCostPerItem(const wxDataViewItem& item) const;
    wxString GetImageFile1(const wxDataViewItem& item) const;
    wxString GetImageFile2(const wxDataViewItem& item) const;
    wxString GetImageFile3(const wxDataViewItem& item) const;
    // The same by field number.
    wxString GetField(const wxDataViewItem& item, int field) const;

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int col) const override;
    void GetValue(wxVariant& variant, const wxDataViewItem& item, unsigned int col) const override;
    // The toolkit's cell write, numbered as the read columns without the computed total
    // (so 14 is image file 1). The program's own edits go through SetAssetFields.
    bool SetValue(const wxVariant& variant, const wxDataViewItem& item, unsigned int col) override;
    // Expired and soon-expiring insurance and warranty dates of assets, in their colours.
    bool GetAttr(const wxDataViewItem& item, unsigned int col,
                 wxDataViewItemAttr& attr) const override;
    // Category and root rows show their name and their total, nothing else.
    bool HasValue(const wxDataViewItem& item, unsigned int col) const override;
    wxDataViewItem GetParent(const wxDataViewItem& item) const override;
    bool IsContainer(const wxDataViewItem& item) const override;
    unsigned int GetChildren(const wxDataViewItem& item,
                             wxDataViewItemArray& children) const override;
    int Compare(const wxDataViewItem& item1, const wxDataViewItem& item2, unsigned int column,
                bool ascending) const override;

private:
    AssetTree m_tree;

    // An asset's total cost as shown and as a number, with the texts it was made from.
    struct TotalCost {
        wxString quantity;
        wxString cost_per_item;
        wxString text;
        double value = 0;
    };
    // The asset's entry, made afresh when its quantity or cost text changed since. The
    // reference stays valid until the asset is deleted or changed.
    const TotalCost& TotalCostOf(const MyAssetTreeModelNode& asset) const;
    // Drops the entries of the node and of everything below it.
    void ForgetTotalCosts(const MyAssetTreeModelNode& node);
    // The text GetValue gives for a node's column before kTreeColBlank.
    const wxString& ColumnText(const MyAssetTreeModelNode& node, unsigned int col) const;
    int CompareAssets(const MyAssetTreeModelNode& asset1, const MyAssetTreeModelNode& asset2,
                      unsigned int column) const;
    // The asset's folded text for the search, folded again only when a field changed.
    const std::string& FoldedTextOf(const MyAssetTreeModelNode& asset);
    // Drops the filter's and the search's entries of the node and of everything below it.
    void ForgetSearchEntries(const MyAssetTreeModelNode& node);

    // The rows the filter hides (assets and categories); empty without a filter. Rows not
    // in it show, so an asset added while filtering shows too.
    std::unordered_set<const MyAssetTreeModelNode*> m_hidden;
    bool m_filtered = false;
    bool m_refiltering = false;
    AssetQuery m_query{wxString()};  // the text filtered by
    // Folding 800 assets' texts anew for each typed letter would be slow: each asset's
    // folded text is kept with the fields it was made from.
    struct FoldedText {
        AssetFieldValues fields;
        std::string text;
    };
    std::unordered_map<const MyAssetTreeModelNode*, FoldedText> m_folded_texts;

    // A category's or the root's total, with the quantity and cost texts of the assets it
    // was summed from, in tree order.
    struct ContainerTotal {
        std::vector<std::pair<wxString, wxString>> summed;
        wxString text;
    };
    // The control asks for a category's total with every row it draws: the sum is made
    // again only when an asset below came, went or has a new quantity or cost.
    const wxString& ContainerTotalOf(const MyAssetTreeModelNode& container) const;
    mutable std::unordered_map<const MyAssetTreeModelNode*, ContainerTotal> m_container_totals;

    // A sort by total compares each asset many times, so the formatted amount is kept
    // rather than made again for each comparison. Keyed by node; an entry lives until its
    // asset changes or goes, so no reference handed out is freed while a caller still holds it.
    mutable std::unordered_map<const MyAssetTreeModelNode*, TotalCost> m_total_costs;
};
