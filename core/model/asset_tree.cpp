// The asset tree and its records.
#include "core/model/asset_tree.h"

#include "core/model/field_texts.h"

const char kRootName[] = "My Asset";
const char kYes[] = "Yes";
const char kNo[] = "No";
const char kNotInsured[] = "Not insured";
const char kHasNoWarranty[] = "Has no warranty";
const char kNoWarranty[] = "No warranty";

// Fifteen default categories, appended to the root in this order by CreateDefaultCategories, so
// GetCategory(k) on a fresh tree returns the k-th name here, counted from 0.
const char* const kDefaultCategoryNames[kDefaultCategoryCount] = {
    "Antiques",
    "Art",
    "Computer Software",
    "Electronic Item",
    "Furniture",
    "Immovable Assets",
    "Jewelry",
    "Large Appliance / Equipment",
    "Miscellaneous / uncategorized",
    "Silverware",
    "Small Appliance / Equipment",
    "Vehicle",
    "User defined category 1",
    "User defined category 2",
    "User defined category 3",
};

namespace {

// Field number -> member, in the one field order.
wxString MyAssetTreeModelNode::*const kFieldMembers[kAssetFieldCount] = {
    &MyAssetTreeModelNode::m_asset_name,      &MyAssetTreeModelNode::m_description,
    &MyAssetTreeModelNode::m_purchase_date,   &MyAssetTreeModelNode::m_location,
    &MyAssetTreeModelNode::m_insured,         &MyAssetTreeModelNode::m_insurance_expiry,
    &MyAssetTreeModelNode::m_purchased_at,    &MyAssetTreeModelNode::m_manufacturer,
    &MyAssetTreeModelNode::m_model,           &MyAssetTreeModelNode::m_has_warranty,
    &MyAssetTreeModelNode::m_warranty_expiry, &MyAssetTreeModelNode::m_serial_number,
    &MyAssetTreeModelNode::m_website,         &MyAssetTreeModelNode::m_quantity,
    &MyAssetTreeModelNode::m_cost_per_item,   &MyAssetTreeModelNode::m_image_file1,
    &MyAssetTreeModelNode::m_image_file2,     &MyAssetTreeModelNode::m_image_file3,
};

// Sums the costs below a node: a record adds its own total (quantity times cost per item, as
// FormatTotalCost gives it), and a container adds every record beneath it by recursion. So the
// root, a category or a single record can all be passed in.
void AddTotalsOf(const MyAssetTreeModelNode& node, ExactAmountSum& sum) {
    if (!node.IsContainer()) {
        sum.Add(FormatTotalCost(node.m_quantity, node.m_cost_per_item));
        return;
    }
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        AddTotalsOf(*child, sum);
    }
}

}  // namespace

// --- MyAssetTreeModelNode ---------------------------------------------------------------

MyAssetTreeModelNode::MyAssetTreeModelNode(MyAssetTreeModelNode* parent, const wxString& name)
    : m_asset_name(name), m_container(true), m_parent(parent) {}

MyAssetTreeModelNode::MyAssetTreeModelNode(
    MyAssetTreeModelNode* parent, const wxString& asset_name, const wxString& description,
    const wxString& purchase_date, const wxString& location, const wxString& insured,
    const wxString& insurance_expiry, const wxString& purchased_at, const wxString& manufacturer,
    const wxString& model, const wxString& has_warranty, const wxString& warranty_expiry,
    const wxString& serial_number, const wxString& website, const wxString& quantity,
    const wxString& cost_per_item, const wxString& image_file1, const wxString& image_file2,
    const wxString& image_file3)
    : m_asset_name(asset_name),
      m_description(description),
      m_purchase_date(purchase_date),
      m_location(location),
      m_insured(insured),
      m_insurance_expiry(insurance_expiry),
      m_purchased_at(purchased_at),
      m_manufacturer(manufacturer),
      m_model(model),
      m_has_warranty(has_warranty),
      m_warranty_expiry(warranty_expiry),
      m_serial_number(serial_number),
      m_website(website),
      m_quantity(quantity),
      m_cost_per_item(cost_per_item),
      m_image_file1(image_file1),
      m_image_file2(image_file2),
      m_image_file3(image_file3),
      m_container(false),
      m_parent(parent) {
    // Runs after every field is set, so that the expiry texts it may overwrite are already in
    // place.
    ApplySubstitutions();
}

// Fills each field through Field in the one field order, so values[k] lands in the member that
// kFieldMembers lists at k.
MyAssetTreeModelNode::MyAssetTreeModelNode(MyAssetTreeModelNode* parent,
                                           const AssetFieldValues& values)
    : m_container(false), m_parent(parent) {
    for (int field = 0; field < kAssetFieldCount; ++field) {
        Field(field) = values[field];
    }
    ApplySubstitutions();
}

// Only the exact text "Yes" counts as insured or warranted: "yes" or an empty text replaces the
// expiry with "Not insured" or "Has no warranty", and whatever expiry had been given is lost.
void MyAssetTreeModelNode::ApplySubstitutions() {
    if (m_insured != kYes) {
        m_insurance_expiry = kNotInsured;
    }
    if (m_has_warranty != kYes) {
        m_warranty_expiry = kHasNoWarranty;
    }
}

// A node owns its children, so deleting one node deletes its whole subtree.
MyAssetTreeModelNode::~MyAssetTreeModelNode() {
    for (MyAssetTreeModelNode* child : m_children) {
        delete child;
    }
}

// Maps a field number to its member through kFieldMembers; the range is checked by wxASSERT alone,
// so a number outside 0 to kAssetFieldCount - 1 is only caught where that assert is active.
wxString& MyAssetTreeModelNode::Field(int field) {
    wxASSERT(field >= 0 && field < kAssetFieldCount);
    return this->*kFieldMembers[field];
}

const wxString& MyAssetTreeModelNode::Field(int field) const {
    wxASSERT(field >= 0 && field < kAssetFieldCount);
    return this->*kFieldMembers[field];
}

AssetFieldValues MyAssetTreeModelNode::Fields() const {
    AssetFieldValues values;
    for (int field = 0; field < kAssetFieldCount; ++field) {
        values[field] = Field(field);
    }
    return values;
}

// The category takes ownership of the new record; the constructor has already applied the
// substitutions.
MyAssetTreeModelNode* AppendAsset(MyAssetTreeModelNode* category, const AssetFieldValues& values) {
    auto* asset = new MyAssetTreeModelNode(category, values);
    category->Append(asset);
    return asset;
}

// --- AssetTree --------------------------------------------------------------------------

AssetTree::AssetTree() : m_root(new MyAssetTreeModelNode(nullptr, kRootName)) {
    CreateDefaultCategories();
}

AssetTree::~AssetTree() {
    delete m_root;
}

void AssetTree::CreateDefaultCategories() {
    for (const char* name : kDefaultCategoryNames) {
        m_root->Append(new MyAssetTreeModelNode(m_root, name));
    }
}

// Returns null for a k outside the root's children instead of indexing past them.
MyAssetTreeModelNode* AssetTree::GetCategory(int k) const {
    const MyAssetTreeModelNodePtrArray& categories = m_root->GetChildren();
    if (k < 0 || static_cast<size_t>(k) >= categories.size()) {
        return nullptr;
    }
    return categories[k];
}

// Counts only the direct children of each category, that is, the records one level below the root.
size_t AssetTree::CountAssets() const {
    size_t count = 0;
    for (const MyAssetTreeModelNode* category : m_root->GetChildren()) {
        count += category->GetChildren().size();
    }
    return count;
}

// The node leaves its parent's list before it is deleted, so the parent never holds a freed
// pointer. The root has no parent and is refused: null comes back and nothing is deleted.
MyAssetTreeModelNode* AssetTree::Delete(MyAssetTreeModelNode* node) {
    if (!node) {
        return nullptr;
    }
    MyAssetTreeModelNode* parent = node->GetParent();
    if (!parent) {
        wxASSERT(node == m_root);
        return nullptr;
    }
    parent->GetChildren().Remove(node);
    delete node;
    return parent;
}

// Each Delete removes the last category from the list, so the list shrinks to empty and the loop
// ends.
void AssetTree::DeleteCategories() {
    while (!m_root->GetChildren().empty()) {
        Delete(m_root->GetChildren().back());
    }
}

// Moves ownership of every category of other into this tree. The other list is cleared only after
// the loop, because clearing inside it would end the iteration, and clearing is needed so that
// other's destructor does not delete nodes this tree now holds.
void AssetTree::TakeCategoriesOf(AssetTree& other) {
    MyAssetTreeModelNodePtrArray& categories = other.m_root->GetChildren();
    for (MyAssetTreeModelNode* category : categories) {
        category->m_parent = m_root;
        m_root->Append(category);
    }
    categories.clear();
}

// Copies every field except the insured flag, which is derived from the insurance expiry instead:
// "Not insured" gives "No" and any other text gives "Yes". ApplySubstitutions is not run here.
void SetEditedFields(MyAssetTreeModelNode& asset, const AssetFieldValues& values) {
    for (int field = 0; field < kAssetFieldCount; ++field) {
        if (field != kFieldInsured) {
            asset.Field(field) = values[field];
        }
    }
    asset.m_insured = asset.m_insurance_expiry == kNotInsured ? kNo : kYes;
}

// A record gives its own total and a container gives the sum of all records beneath it, added by
// ExactAmountSum.
wxString TotalCostOfNode(const MyAssetTreeModelNode& node) {
    ExactAmountSum sum;
    AddTotalsOf(node, sum);
    return sum.Total();
}
