// The asset tree presented to the tree view.
#include "gui/models/asset_tree_model.h"

#include "core/model/cover_rules.h"
#include "core/model/field_texts.h"
#include "gui/models/asset_filter.h"

#include <functional>

namespace {

// GetColumnType ignores the column and reports this one type for all of them.
const wxString kStringType = "string";

// SetValue's numbering: the read columns without the computed total.
const AssetField kWriteColumnFields[] = {
    kFieldAssetName,   kFieldDescription,    kFieldPurchaseDate, kFieldInsuranceExpiry,
    kFieldLocation,    kFieldPurchasedAt,    kFieldManufacturer, kFieldModel,
    kFieldHasWarranty, kFieldWarrantyExpiry, kFieldSerialNumber, kFieldWebsite,
    kFieldQuantity,    kFieldCostPerItem,    kFieldImageFile1,   kFieldImageFile2,
    kFieldImageFile3,
};
// The array's element count, seventeen, and the bound SetValue checks. kFieldInsured has no entry:
// SetValue derives it from the insurance expiry instead.
constexpr unsigned kWriteColumnCount = sizeof kWriteColumnFields / sizeof kWriteColumnFields[0];

// -1, 0 or 1 as the first item's node lies before, at or after the second's in memory.
int AddressOrder(const wxDataViewItem& item1, const wxDataViewItem& item2) {
    // std::less gives a total order over any pointers, which the built-in < does not promise for
    // pointers into unrelated objects.
    const std::less<void*> before;
    return before(item1.GetID(), item2.GetID()) ? -1
                                                : (before(item2.GetID(), item1.GetID()) ? 1 : 0);
}

using AmountTexts = std::vector<std::pair<wxString, wxString>>;

// The quantity and cost texts of the assets below the node, in tree order.
void CollectAmountTexts(const MyAssetTreeModelNode& node, AmountTexts& texts) {
    if (!node.IsContainer()) {
        // A leaf's pair is recorded even when both texts are empty, so each asset takes exactly
        // one place in the list.
        texts.emplace_back(node.m_quantity, node.m_cost_per_item);
        return;
    }
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        CollectAmountTexts(*child, texts);
    }
}

// Whether the assets below the node have, in tree order, the texts listed from `next` on;
// `next` moves past those that matched.
bool SummedFrom(const MyAssetTreeModelNode& node, const AmountTexts& texts, size_t& next) {
    if (!node.IsContainer()) {
        // A leaf past the end of the list fails here. A list longer than the leaves is caught by
        // the caller, which compares next with the list's size.
        if (next >= texts.size() || texts[next].first != node.m_quantity ||
            texts[next].second != node.m_cost_per_item) {
            return false;
        }
        ++next;
        return true;
    }
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        // Stops at the first mismatch and leaves next partway through the list; the caller then
        // recomputes everything.
        if (!SummedFrom(*child, texts, next)) {
            return false;
        }
    }
    return true;
}

// Field defaults the accessors give for an invalid item.
wxString AccessorDefault(int field) {
    // Only GetField falls back to these, when the item has no node; a field not listed here gives
    // an empty text.
    switch (field) {
        case kFieldLocation:
            return "Not known";
        case kFieldInsuranceExpiry:
            return kNotInsured;
        case kFieldHasWarranty:
            return kNo;
        case kFieldWarrantyExpiry:
            return kNoWarranty;
        case kFieldQuantity:
            return "1";
        case kFieldCostPerItem:
            return "0";
        default:
            return wxString();
    }
}

}  // namespace

// GetAttr sets this as the text colour of an expiry cell whose date has passed.
wxColour ExpiredDateColour() {
    return wxColour(0xCC, 0x00, 0x00);
}

// Amber dark enough to read on a white row.
wxColour ExpiringSoonDateColour() {
    return wxColour(0xB3, 0x59, 0x00);
}

// --- MyAssetTreeModel: the tree ---------------------------------------------------------

MyAssetTreeModel::MyAssetTreeModel() = default;

MyAssetTreeModel::~MyAssetTreeModel() = default;

// Every cache is keyed by node address. Once the tree is replaced, the stale entries go before
// Cleared() makes the view reload, so a new node at a reused address never picks up an old node's
// totals, hidden state or folded text.
void MyAssetTreeModel::TreeReplaced() {
    m_total_costs.clear();
    m_container_totals.clear();
    m_hidden.clear();
    m_filtered = false;
    m_folded_texts.clear();
    Cleared();
}

void MyAssetTreeModel::CreateDefaultCategories() {
    m_tree.CreateDefaultCategories();
}

void MyAssetTreeModel::Delete(const wxDataViewItem& item) {
    MyAssetTreeModelNode* node = NodeOf(item);
    // A null item and the root (the only node without a parent) are never deleted; in debug builds
    // the assert lets only the root reach this return.
    if (!node || !node->GetParent()) {
        wxASSERT(!node || node == GetRootNode());
        return;
    }
    // The cache entries of the node and its whole subtree go before the tree removes them, while
    // they can still be walked from node.
    ForgetTotalCosts(*node);
    ForgetSearchEntries(*node);
    MyAssetTreeModelNode* parent = m_tree.Delete(node);
    // The view is told about the removal under the parent that the tree's Delete returns.
    ItemDeleted(wxDataViewItem(parent), item);
}

void MyAssetTreeModel::SetAssetFields(const wxDataViewItem& item, const AssetFieldValues& values) {
    MyAssetTreeModelNode* asset = NodeOf(item);
    // Categories and items without a node are ignored; only an asset's fields are set.
    if (!asset || asset->IsContainer()) {
        return;
    }
    SetEditedFields(*asset, values);
    ItemChanged(item);  // and so the totals above it and the status line
}

wxString MyAssetTreeModel::GetField(const wxDataViewItem& item, int field) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    return node ? node->Field(field) : AccessorDefault(field);
}

wxString MyAssetTreeModel::GetAssetName(const wxDataViewItem& item) const {
    return GetField(item, kFieldAssetName);
}
wxString MyAssetTreeModel::GetDescription(const wxDataViewItem& item) const {
    return GetField(item, kFieldDescription);
}
wxString MyAssetTreeModel::GetPurchaseDate(const wxDataViewItem& item) const {
    return GetField(item, kFieldPurchaseDate);
}
wxString MyAssetTreeModel::GetLocation(const wxDataViewItem& item) const {
    return GetField(item, kFieldLocation);
}
wxString MyAssetTreeModel::GetInsured(const wxDataViewItem& item) const {
    return GetField(item, kFieldInsured);
}
wxString MyAssetTreeModel::GetInsuranceExpiry(const wxDataViewItem& item) const {
    return GetField(item, kFieldInsuranceExpiry);
}
wxString MyAssetTreeModel::GetPurchasedAt(const wxDataViewItem& item) const {
    return GetField(item, kFieldPurchasedAt);
}
wxString MyAssetTreeModel::GetManufacturer(const wxDataViewItem& item) const {
    return GetField(item, kFieldManufacturer);
}
wxString MyAssetTreeModel::GetModel(const wxDataViewItem& item) const {
    return GetField(item, kFieldModel);
}
wxString MyAssetTreeModel::GetHasWarranty(const wxDataViewItem& item) const {
    return GetField(item, kFieldHasWarranty);
}
wxString MyAssetTreeModel::GetWarrantyExpiry(const wxDataViewItem& item) const {
    return GetField(item, kFieldWarrantyExpiry);
}
wxString MyAssetTreeModel::GetSerialNumber(const wxDataViewItem& item) const {
    return GetField(item, kFieldSerialNumber);
}
wxString MyAssetTreeModel::GetWebsite(const wxDataViewItem& item) const {
    return GetField(item, kFieldWebsite);
}
wxString MyAssetTreeModel::GetQuantity(const wxDataViewItem& item) const {
    return GetField(item, kFieldQuantity);
}
wxString MyAssetTreeModel::GetCostPerItem(const wxDataViewItem& item) const {
    return GetField(item, kFieldCostPerItem);
}
wxString MyAssetTreeModel::GetImageFile1(const wxDataViewItem& item) const {
    return GetField(item, kFieldImageFile1);
}
wxString MyAssetTreeModel::GetImageFile2(const wxDataViewItem& item) const {
    return GetField(item, kFieldImageFile2);
}
wxString MyAssetTreeModel::GetImageFile3(const wxDataViewItem& item) const {
    return GetField(item, kFieldImageFile3);
}

// --- MyAssetTreeModel: the search filter ------------------------------------------------

void MyAssetTreeModel::SetFilter(const wxString& text) {
    // The query is kept in m_query, so CountMatchingAssets can test it again later.
    m_query = AssetQuery(text);
    const AssetQuery& query = m_query;
    m_hidden.clear();
    // A blank search leaves m_hidden empty and the filter off, so every node is shown.
    m_filtered = !query.IsEmpty();
    if (m_filtered) {
        // Only two levels are walked: the categories below the root, then the assets below each
        // one.
        for (const MyAssetTreeModelNode* category : GetRootNode()->GetChildren()) {
            bool found = false;
            for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
                if (query.Finds(FoldedTextOf(*asset))) {
                    found = true;
                } else {
                    m_hidden.insert(asset);
                }
            }
            // A category with no matching asset is hidden as a whole, and so is an empty category.
            // A category with at least one match stays, showing only its matching assets.
            if (!found) {
                m_hidden.insert(category);
            }
        }
    }
    // m_refiltering is true only while this Cleared() runs; TreeReplaced calls Cleared() without
    // setting it.
    m_refiltering = true;
    Cleared();
    m_refiltering = false;
}

// Not const, because FoldedTextOf may fill its cache. This tests each asset's current texts
// against the query, so an asset edited since SetFilter is counted by what it holds now, whatever
// m_hidden says.
size_t MyAssetTreeModel::CountMatchingAssets() {
    if (!m_filtered) {
        return CountAssets();
    }
    size_t matching = 0;
    for (const MyAssetTreeModelNode* category : GetRootNode()->GetChildren()) {
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            matching += m_query.Finds(FoldedTextOf(*asset)) ? 1 : 0;
        }
    }
    return matching;
}

// Counts by m_hidden as the last SetFilter left it. An asset under a hidden category is not
// counted even when the asset itself is not hidden.
size_t MyAssetTreeModel::CountShownAssets() const {
    if (!m_filtered) {
        return CountAssets();
    }
    size_t shown = 0;
    for (const MyAssetTreeModelNode* category : GetRootNode()->GetChildren()) {
        if (!IsShown(category)) {
            continue;
        }
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            shown += IsShown(asset) ? 1 : 0;
        }
    }
    return shown;
}

// Folds every asset's text ahead of time, so the first search does not pay for it.
void MyAssetTreeModel::PrepareSearch() {
    for (const MyAssetTreeModelNode* category : GetRootNode()->GetChildren()) {
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            FoldedTextOf(*asset);
        }
    }
}

const std::string& MyAssetTreeModel::FoldedTextOf(const MyAssetTreeModelNode& asset) {
    // try_emplace adds an empty entry the first time an asset is seen; `added` then forces the
    // fold below.
    const auto [found, added] = m_folded_texts.try_emplace(&asset);
    FoldedText& entry = found->second;
    // Fields are public members: a text changed directly is caught here too.
    bool same = !added;
    // The raw fields are compared one at a time, stopping at the first difference. The costly fold
    // is redone only when a field has changed.
    for (int field = 0; same && field < kAssetFieldCount; ++field) {
        same = entry.fields[field] == asset.Field(field);
    }
    if (!same) {
        entry.fields = asset.Fields();
        entry.text = FoldedAssetText(asset);
    }
    return entry.text;
}

// Recurses, so deleting a category also drops the entries of its assets.
void MyAssetTreeModel::ForgetSearchEntries(const MyAssetTreeModelNode& node) {
    m_hidden.erase(&node);
    m_folded_texts.erase(&node);
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        ForgetSearchEntries(*child);
    }
}

// --- MyAssetTreeModel: the adapter ------------------------------------------------------

unsigned int MyAssetTreeModel::GetColumnCount() const {
    return kTreeColumnCount;
}

wxString MyAssetTreeModel::GetColumnType(unsigned int) const {
    return kStringType;
}

void MyAssetTreeModel::GetValue(wxVariant& variant, const wxDataViewItem& item,
                                unsigned int col) const {
    wxASSERT(item.IsOk());
    const MyAssetTreeModelNode* node = NodeOf(item);
    // Columns from kTreeColBlank on stay empty.
    if (!node || col >= kTreeColBlank) {
        return;
    }
    // A category's total is the sum over its assets, cached by ContainerTotalOf. Its other columns
    // come from its own fields through ColumnText.
    if (col == kTreeColTotalCost && node->IsContainer()) {
        variant = ContainerTotalOf(*node);
        return;
    }
    variant = ColumnText(*node, col);
}

bool MyAssetTreeModel::HasValue(const wxDataViewItem& item, unsigned int col) const {
    // The total-cost column always has a value, so categories show their summed total there even
    // where the base rule would give a container no value.
    return col == kTreeColTotalCost || wxDataViewModel::HasValue(item, col);
}

bool MyAssetTreeModel::GetAttr(const wxDataViewItem& item, unsigned int col,
                               wxDataViewItemAttr& attr) const {
    // Asked for every cell drawn: the column is checked before anything else is looked at.
    if (col != kTreeColInsuranceExpiry && col != kTreeColWarrantyExpiry) {
        return false;
    }
    const MyAssetTreeModelNode* node = NodeOf(item);
    if (!node || node->IsContainer()) {
        return false;
    }
    // Today is read on every call, so a cell's colour changes once a date passes, without any
    // reload.
    const wxDateTime today = wxDateTime::Today();
    const ExpiryState state = col == kTreeColInsuranceExpiry
                                  ? InsuranceExpiryState(*node, today, kDefaultExpiringWithinDays)
                                  : WarrantyExpiryState(*node, today, kDefaultExpiringWithinDays);
    switch (state) {
        case ExpiryState::kExpired:
            attr.SetColour(ExpiredDateColour());
            return true;
        case ExpiryState::kExpiringSoon:
            attr.SetColour(ExpiringSoonDateColour());
            return true;
        case ExpiryState::kNone:
            break;
    }
    // A date that is neither expired nor expiring within kDefaultExpiringWithinDays keeps the
    // default attributes.
    return false;
}

bool MyAssetTreeModel::SetValue(const wxVariant& variant, const wxDataViewItem& item,
                                unsigned int col) {
    wxASSERT(item.IsOk());
    MyAssetTreeModelNode* node = NodeOf(item);
    // Columns from 17 on, the computed total among them, cannot be written.
    if (!node || col >= kWriteColumnCount) {
        return false;
    }
    const int field = kWriteColumnFields[col];
    node->Field(field) = variant.GetString();
    // The insured flag follows the expiry text: exactly kNotInsured gives kNo, and any other text
    // gives kYes.
    if (field == kFieldInsuranceExpiry) {
        node->m_insured = node->m_insurance_expiry == kNotInsured ? kNo : kYes;
    }
    return true;
}

wxDataViewItem MyAssetTreeModel::GetParent(const wxDataViewItem& item) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // The root's parent is the view's invisible null item.
    if (!node || node == GetRootNode()) {
        return wxDataViewItem(nullptr);
    }
    return wxDataViewItem(node->GetParent());
}

bool MyAssetTreeModel::IsContainer(const wxDataViewItem& item) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // A null item stands for the view's invisible top, which counts as a container.
    return !node || node->IsContainer();
}

unsigned int MyAssetTreeModel::GetChildren(const wxDataViewItem& item,
                                           wxDataViewItemArray& children) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // The invisible top has a single child, the item GetRootItem gives, so the root node itself is
    // shown as a row.
    if (!node) {
        children.Add(GetRootItem());
        return 1;
    }
    unsigned int count = 0;
    for (MyAssetTreeModelNode* child : node->GetChildren()) {
        // Nodes the search hides are left out here, and that is how the filter reaches the view.
        if (IsShown(child)) {
            children.Add(wxDataViewItem(child));
            ++count;
        }
    }
    return count;
}

int MyAssetTreeModel::Compare(const wxDataViewItem& item1, const wxDataViewItem& item2,
                              unsigned int column, bool ascending) const {
    wxASSERT(item1.IsOk() && item2.IsOk());
    if (IsContainer(item1) && IsContainer(item2)) {
        // Categories keep ascending name order whatever the sort column and direction.
        const int by_name = NodeOf(item1)->m_asset_name.Cmp(NodeOf(item2)->m_asset_name);
        if (by_name != 0) {
            return by_name;
        }
        // Equal names fall back to address order, so two distinct categories never compare equal
        // and their order stays the same from call to call.
        return AddressOrder(item1, item2);
    }
    // A category paired with an asset, or a column from kTreeColBlank on, goes to the base class's
    // comparison.
    if (!IsContainer(item1) && !IsContainer(item2) && column < kTreeColBlank) {
        const int by_value = CompareAssets(*NodeOf(item1), *NodeOf(item2), column);
        // Equal values keep an order by address; the sign is taken from a comparison, as a
        // pointer difference cut to an int can change it.
        const int order = by_value != 0 ? by_value : AddressOrder(item1, item2);
        // The direction flips only the asset order, never the category order.
        return ascending ? order : -order;
    }
    return wxDataViewModel::Compare(item1, item2, column, ascending);
}

int MyAssetTreeModel::CompareAssets(const MyAssetTreeModelNode& asset1,
                                    const MyAssetTreeModelNode& asset2, unsigned int column) const {
    // The total column sorts by the number TotalCostOf computes; every other kind compares the
    // column texts.
    const SortKind kind = kTreeViewColumns[column].kind;
    if (kind == SortKind::kTotal) {
        const TotalCost& total1 = TotalCostOf(asset1);
        const TotalCost& total2 = TotalCostOf(asset2);
        return CompareColumnTexts(kind, total1.text, total2.text, total1.value, total2.value);
    }
    return CompareColumnTexts(kind, ColumnText(asset1, column), ColumnText(asset2, column));
}

const MyAssetTreeModel::TotalCost& MyAssetTreeModel::TotalCostOf(
    const MyAssetTreeModelNode& asset) const {
    const auto [found, added] = m_total_costs.try_emplace(&asset);
    TotalCost& entry = found->second;
    // Fields are public members: a text changed directly is caught here.
    if (added || entry.quantity != asset.m_quantity ||
        entry.cost_per_item != asset.m_cost_per_item) {
        entry.quantity = asset.m_quantity;
        entry.cost_per_item = asset.m_cost_per_item;
        entry.text = FormatTotalCost(asset.m_quantity, asset.m_cost_per_item);
        // For example, quantity "3" and cost "2.50" give 3 × 2.5 = 7.5 as the sort value.
        entry.value = static_cast<double>(ReadLeadingLong(asset.m_quantity)) *
                      ReadLeadingDouble(asset.m_cost_per_item);
    }
    return entry;
}

const wxString& MyAssetTreeModel::ContainerTotalOf(const MyAssetTreeModelNode& container) const {
    const auto [found, added] = m_container_totals.try_emplace(&container);
    ContainerTotal& entry = found->second;
    // next restarts at 0 on every call, since SummedFrom walks the whole subtree.
    size_t next = 0;
    // The total depends on nothing but these texts: while they are the same, so is the sum.
    if (added || !SummedFrom(container, entry.summed, next) || next != entry.summed.size()) {
        entry.summed.clear();
        CollectAmountTexts(container, entry.summed);
        entry.text = TotalCostOfNode(container);
    }
    return entry.text;
}

// Mirrors ForgetSearchEntries for the two total caches, down the whole subtree.
void MyAssetTreeModel::ForgetTotalCosts(const MyAssetTreeModelNode& node) {
    m_total_costs.erase(&node);
    m_container_totals.erase(&node);
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        ForgetTotalCosts(*child);
    }
}

const wxString& MyAssetTreeModel::ColumnText(const MyAssetTreeModelNode& node,
                                             unsigned int col) const {
    // Static, so the reference returned below stays valid after the call.
    static const wxString not_insured(kNotInsured);
    if (col == kTreeColTotalCost) {
        return TotalCostOf(node).text;
    }
    // Unless the insured flag is exactly kYes, the expiry column shows kNotInsured, whatever the
    // expiry field holds.
    if (col == kTreeColInsuranceExpiry && node.m_insured != kYes) {
        return not_insured;
    }
    // A reference into the node's own field, valid for as long as the node lives.
    return node.Field(kTreeViewColumns[col].field);
}
