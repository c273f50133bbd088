// The asset tree: the root "My Asset", its categories and their assets, each asset a record
// of eighteen text fields.
#pragma once

#include <array>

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

// The inventory of one document: the root "My Asset", its categories and their assets. It
// owns every node. Plain data: the window shows it through MyAssetTreeModel, and the reader,
// writer, report, exchange and companion work on it directly.
class AssetTree {
public:
    // The root with the fifteen default categories.
    AssetTree();
    ~AssetTree();

    AssetTree(const AssetTree&) = delete;
    AssetTree& operator=(const AssetTree&) = delete;

    MyAssetTreeModelNode* GetRootNode() const { return m_root; }
    // Appends the fifteen default categories to the root, whatever it holds already.
    void CreateDefaultCategories();
    // Category number k, as files store it: the root's k-th child, or null where there is
    // none.
    MyAssetTreeModelNode* GetCategory(int k) const;
    // The number of assets over all categories.
    size_t CountAssets() const;
    // Unlinks the node from its parent and frees it with everything below it. Returns the
    // parent, or null when nothing was deleted (a null node or the root).
    MyAssetTreeModelNode* Delete(MyAssetTreeModelNode* node);
    // Deletes every category with its assets; the root stays.
    void DeleteCategories();
    // Moves the other tree's categories, with their assets, after this tree's own; the
    // other keeps its root only. Nodes keep their addresses.
    void TakeCategoriesOf(AssetTree& other);

private:
    MyAssetTreeModelNode* m_root;
};

// Makes an asset of the values and appends it to the category, which owns it. Views are
// not told: a caller with a shown tree sends ItemAdded itself.
MyAssetTreeModelNode* AppendAsset(MyAssetTreeModelNode* category, const AssetFieldValues& values);

// The exact sum of the total costs of a category's assets, or of every asset for the root.
wxString TotalCostOfNode(const MyAssetTreeModelNode& node);

// Stores what the edit form gives back: every field but the insured flag, which follows
// the insurance expiry ("No" for "Not insured", "Yes" for anything else), as the form
// always gave it.
void SetEditedFields(MyAssetTreeModelNode& asset, const AssetFieldValues& values);
