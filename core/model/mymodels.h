// The asset tree (root "My Asset", fifteen categories, their assets), its adapter to
// wxDataViewCtrl, and the fixed grid behind the report table.
#pragma once

#include <array>
#include <unordered_map>
#include <utility>
#include <vector>

#include <wx/dataview.h>
#include <wx/dynarray.h>
#include <wx/string.h>

class MyAssetTreeModelNode;
WX_DEFINE_ARRAY_PTR(MyAssetTreeModelNode*, MyAssetTreeModelNodePtrArray);

// The eighteen fields of an asset in their one order; files, the report, the
// dialogs and the command-line companion all refer to this order.
enum AssetField {
    kFieldAssetName,
    kFieldDescription,
    kFieldPurchaseDate,
    kFieldLocation,
    kFieldInsured,
    kFieldInsuranceExpiry,
    kFieldPurchasedAt,
    kFieldManufacturer,
    kFieldModel,
    kFieldHasWarranty,
    kFieldWarrantyExpiry,
    kFieldSerialNumber,
    kFieldWebsite,
    kFieldQuantity,
    kFieldCostPerItem,
    kFieldImageFile1,
    kFieldImageFile2,
    kFieldImageFile3,
    kAssetFieldCount
};

using AssetFieldValues = std::array<wxString, kAssetFieldCount>;
// Where a table maps columns to fields: the column of the computed total cost, which has none.
constexpr int kNoField = -1;

// Fixed texts the tree stores or shows in place of a value.
extern const char kRootName[];       // "My Asset"
extern const char kYes[];            // "Yes"
extern const char kNo[];             // "No"
extern const char kNotInsured[];     // "Not insured"
extern const char kHasNoWarranty[];  // "Has no warranty" (asset constructor)
extern const char kNoWarranty[];     // "No warranty" (after an edit)
constexpr int kDefaultCategoryCount = 15;

// The program's name and version, as titles, the about box and document headers give them.
extern const char kProductName[];     // "Chattelbook"
extern const char kProductVersion[];  // "2.1", from CMake's project()
// The most assets one document may hold, over all categories.
constexpr int kMaxAssetsPerDocument = 800;
extern const char* const kDefaultCategoryNames[kDefaultCategoryCount];

class MyAssetTreeModelNode {
public:
    // A category node (or the root when parent is null).
    MyAssetTreeModelNode(MyAssetTreeModelNode* parent, const wxString& name);
    // An asset node; does not link itself into the parent's children.
    MyAssetTreeModelNode(MyAssetTreeModelNode* parent, const wxString& asset_name,
                         const wxString& description, const wxString& purchase_date,
                         const wxString& location, const wxString& insured,
                         const wxString& insurance_expiry, const wxString& purchased_at,
                         const wxString& manufacturer, const wxString& model,
                         const wxString& has_warranty, const wxString& warranty_expiry,
                         const wxString& serial_number, const wxString& website,
                         const wxString& quantity, const wxString& cost_per_item,
                         const wxString& image_file1, const wxString& image_file2,
                         const wxString& image_file3);
    // The same, from the eighteen values in field order.
    MyAssetTreeModelNode(MyAssetTreeModelNode* parent, const AssetFieldValues& values);
    ~MyAssetTreeModelNode();

    MyAssetTreeModelNode(const MyAssetTreeModelNode&) = delete;
    MyAssetTreeModelNode& operator=(const MyAssetTreeModelNode&) = delete;

    // Field by its number in the one field order.
    wxString& Field(int field);
    const wxString& Field(int field) const;
    AssetFieldValues Fields() const;

    bool IsContainer() const { return m_container; }
    MyAssetTreeModelNode* GetParent() const { return m_parent; }
    MyAssetTreeModelNodePtrArray& GetChildren() { return m_children; }
    const MyAssetTreeModelNodePtrArray& GetChildren() const { return m_children; }
    // Appends a node this one then owns.
    void Append(MyAssetTreeModelNode* child) { m_children.Add(child); }

    wxString m_asset_name;
    wxString m_description;
    wxString m_purchase_date;
    wxString m_location;
    wxString m_insured;
    wxString m_insurance_expiry;
    wxString m_purchased_at;
    wxString m_manufacturer;
    wxString m_model;
    wxString m_has_warranty;
    wxString m_warranty_expiry;
    wxString m_serial_number;
    wxString m_website;
    wxString m_quantity;
    wxString m_cost_per_item;
    wxString m_image_file1;
    wxString m_image_file2;
    wxString m_image_file3;

    bool m_container;
    MyAssetTreeModelNode* m_parent;
    MyAssetTreeModelNodePtrArray m_children;

private:
    void ApplySubstitutions();
};

// Read numbering of the model's columns: as the fields, except that column 3 is the
// insurance expiry (shown "Not insured" when not insured), 4 the location and 14 the
// computed total cost; 15 to 17 are the image files.
enum TreeColumn {
    kTreeColName,
    kTreeColDescription,
    kTreeColPurchaseDate,
    kTreeColInsuranceExpiry,
    kTreeColLocation,
    kTreeColPurchasedAt,
    kTreeColManufacturer,
    kTreeColModel,
    kTreeColHasWarranty,  // hidden in the control
    kTreeColWarrantyExpiry,
    kTreeColSerialNumber,
    kTreeColWebsite,
    kTreeColQuantity,
    kTreeColCostPerItem,
    kTreeColTotalCost,
    kTreeColImageFile1,
    kTreeColImageFile2,
    kTreeColImageFile3,
    // Counted by the model but holds no value and has no column in the control; the
    // columns before it are the ones with text.
    kTreeColBlank,
    kTreeColumnCount
};

// SetValue numbering: the read numbering without the computed total, so write column 14
// is image file 1.
enum WriteColumn {
    kWriteColName,
    kWriteColDescription,
    kWriteColPurchaseDate,
    kWriteColInsuranceExpiry,
    kWriteColLocation,
    kWriteColPurchasedAt,
    kWriteColManufacturer,
    kWriteColModel,
    kWriteColHasWarranty,
    kWriteColWarrantyExpiry,
    kWriteColSerialNumber,
    kWriteColWebsite,
    kWriteColQuantity,
    kWriteColCostPerItem,
    kWriteColImageFile1,
    kWriteColImageFile2,
    kWriteColImageFile3,
    kWriteColumnCount
};
// Entry c is the field that write column c stores.
extern const AssetField kWriteColumnFields[kWriteColumnCount];

// Text colours of an expiry date in the tree: passed (the report's red warning) and
// ending within kDefaultExpiringWithinDays.
wxColour ExpiredDateColour();
wxColour ExpiringSoonDateColour();

class MyAssetTreeModel : public wxDataViewModel {
public:
    MyAssetTreeModel();
    ~MyAssetTreeModel() override;

    void CreateDefaultCategories();
    void Delete(const wxDataViewItem& item);

    MyAssetTreeModelNode* GetRootNode() const { return m_root; }
    wxDataViewItem GetRootItem() const { return wxDataViewItem(m_root); }
    // Entry k of the default-category table, null once that category was deleted.
    MyAssetTreeModelNode* GetCategory(int k) const;
    // The number of assets over all categories.
    size_t CountAssets() const;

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

    MyAssetTreeModelNode* m_root;
    std::array<MyAssetTreeModelNode*, kDefaultCategoryCount> m_categories{};

private:
    // An asset's total cost as shown and as a number, with the texts it was made from.
    struct TotalCost {
        wxString quantity;
        wxString cost_per_item;
        wxString text;
        double value = 0;
    };
    // The asset's entry, made afresh when its quantity or cost text changed since. The
    // reference stays valid until the asset is deleted or changed through SetValue.
    const TotalCost& TotalCostOf(const MyAssetTreeModelNode& asset) const;
    // Drops the entries of the node and of everything below it.
    void ForgetTotalCosts(const MyAssetTreeModelNode& node);
    // The text GetValue gives for a node's column before kTreeColBlank.
    const wxString& ColumnText(const MyAssetTreeModelNode& node, unsigned int col) const;
    int CompareAssets(const MyAssetTreeModelNode& asset1, const MyAssetTreeModelNode& asset2,
                      unsigned int column) const;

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
    // rather than made again for each comparison. Keyed by node; an entry lives until its asset
    // changes or goes, so no reference handed out is freed while a caller still holds it.
    mutable std::unordered_map<const MyAssetTreeModelNode*, TotalCost> m_total_costs;
};

// Report list numbering: as the fields but for the insured flag, which has no column,
// and with the location before the insurance expiry; 14 is the computed total cost.
enum ListColumn {
    kListColName,
    kListColDescription,
    kListColPurchaseDate,
    kListColLocation,
    kListColInsuranceExpiry,
    kListColPurchasedAt,
    kListColManufacturer,
    kListColModel,
    kListColHasWarranty,  // hidden in the control
    kListColWarrantyExpiry,
    kListColSerialNumber,
    kListColWebsite,
    kListColQuantity,
    kListColCostPerItem,
    kListColTotalCost,
    kListColImageFile1,
    kListColImageFile2,
    kListColImageFile3,
    kListColumnCount
};
constexpr unsigned kListRowCount = 1000;

class MyListModel : public wxDataViewVirtualListModel {
public:
    MyListModel();

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int col) const override;
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int col) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int col) override;
    // SetValueByRow without the variant: a fill stores thousands of cells, and unwrapping
    // each from a variant would outweigh the rest of the fill.
    bool SetTextByRow(const wxString& text, unsigned int row, unsigned int col);
    unsigned int GetRowCount() const;

private:
    std::array<wxArrayString, kListColumnCount> m_columns;
};

// Makes an asset of the values and appends it to the category, which owns it. Views are
// not told: a caller with a shown tree sends ItemAdded itself.
MyAssetTreeModelNode* AppendAsset(MyAssetTreeModelNode* category, const AssetFieldValues& values);

// The exact sum of the total costs of a category's assets, or of every asset for the root.
wxString TotalCostOfNode(const MyAssetTreeModelNode& node);

inline MyAssetTreeModelNode* NodeOf(const wxDataViewItem& item) {
    return static_cast<MyAssetTreeModelNode*>(item.GetID());
}
