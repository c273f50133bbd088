// The asset tree, its adapter to the data view control, and the report list grid.
#include "core/model/mymodels.h"

#include "core/model/cover_rules.h"
#include "core/model/field_texts.h"

#include <cmath>
#include <functional>
#include <utility>

const char kProductName[] = "Chattelbook";
const char kProductVersion[] = CHATTELBOOK_VERSION;  // set by CMake from project()
const char kRootName[] = "My Asset";
const char kYes[] = "Yes";
const char kNo[] = "No";
const char kNotInsured[] = "Not insured";
// The asset constructors store this text when the warranty flag is not kYes, while the accessor
// default for an invalid item is kNoWarranty, so code that compares warranty expiry texts has to
// expect either one.
const char kHasNoWarranty[] = "Has no warranty";
const char kNoWarranty[] = "No warranty";

// Entry k names the category that CreateDefaultCategories stores as m_categories[k], so
// GetCategory(k) depends on this order. The tree shows categories sorted by name, not in this
// order.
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

// Tree model read column -> field (the total is computed, so it has none).
constexpr int kReadColumnFields[kTreeColBlank] = {
    kFieldAssetName,   kFieldDescription,    kFieldPurchaseDate, kFieldInsuranceExpiry,
    kFieldLocation,    kFieldPurchasedAt,    kFieldManufacturer, kFieldModel,
    kFieldHasWarranty, kFieldWarrantyExpiry, kFieldSerialNumber, kFieldWebsite,
    kFieldQuantity,    kFieldCostPerItem,    kNoField,           kFieldImageFile1,
    kFieldImageFile2,  kFieldImageFile3,
};

// One shared instance, so every column type query returns the same text.
const wxString kStringType = "string";

// How a header click orders the assets of a column.
enum class SortKind { kText, kDate, kWholeNumber, kNumber, kTotal };

// Columns not listed here, such as the name, location, website and image files, sort as
// case-insensitive text.
SortKind SortKindOf(unsigned int col) {
    switch (col) {
        case kTreeColPurchaseDate:
        case kTreeColInsuranceExpiry:
        case kTreeColWarrantyExpiry:
            return SortKind::kDate;
        case kTreeColQuantity:
            return SortKind::kWholeNumber;
        case kTreeColCostPerItem:
            return SortKind::kNumber;
        case kTreeColTotalCost:
            return SortKind::kTotal;
        default:
            return SortKind::kText;
    }
}

// Uses only operator<, so it also works for bool. For example, CompareValues(false, true) is -1.
template <typename Number>
int CompareValues(Number a, Number b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

// Amounts by value; something that is not a number (never expected) goes last, so the
// order stays a strict one.
int CompareAmounts(double a, double b) {
    const bool a_nan = std::isnan(a);
    const bool b_nan = std::isnan(b);
    if (a_nan || b_nan) {
        // If only a is NaN, this compares true with false and gives 1, so a goes after b. If both
        // are NaN it gives 0 and the caller falls back to the texts.
        return CompareValues(a_nan, b_nan);
    }
    return CompareValues(a, b);
}

// Texts ignoring letter case; texts that differ only in case still get a fixed order.
int CompareTexts(const wxString& a, const wxString& b) {
    const int ignoring_case = a.CmpNoCase(b);
    // For example, "apple" and "Apple" are equal ignoring case, and Cmp then orders them by
    // character code, so "Apple" comes first.
    return ignoring_case != 0 ? ignoring_case : a.Cmp(b);
}

// Calendar dates by day, earliest first, before every text that is no date ("Not
// insured", "Has no warranty", 31/02/2020), which follow as texts.
int CompareDateTexts(const wxString& a, const wxString& b) {
    const DateTextPieces date_a = SplitDateText(a);
    const DateTextPieces date_b = SplitDateText(b);
    const bool a_is_date = IsCalendarDate(date_a);
    const bool b_is_date = IsCalendarDate(date_b);
    // A real date always goes before a text that is not a date, whatever the direction of the
    // parts below.
    if (a_is_date != b_is_date) {
        return a_is_date ? -1 : 1;
    }
    if (a_is_date) {
        // Compares year, then month, then day, so how the date is written does not affect its
        // place. Equal dates fall through to the text comparison.
        for (const auto& [part_a, part_b] :
             {std::pair(date_a.year, date_b.year), std::pair(date_a.month, date_b.month),
              std::pair(date_a.day, date_b.day)}) {
            if (const int by_part = CompareValues(part_a, part_b); by_part != 0) {
                return by_part;
            }
        }
    }
    return CompareTexts(a, b);
}

// -1, 0 or 1 as the first item's node lies before, at or after the second's in memory.
int AddressOrder(const wxDataViewItem& item1, const wxDataViewItem& item2) {
    // std::less gives a total order on any pointers, which the built-in < does not promise for
    // unrelated objects.
    const std::less<void*> before;
    return before(item1.GetID(), item2.GetID()) ? -1
                                                : (before(item2.GetID(), item1.GetID()) ? 1 : 0);
}

using AmountTexts = std::vector<std::pair<wxString, wxString>>;

// The quantity and cost texts of the assets below the node, in tree order.
void CollectAmountTexts(const MyAssetTreeModelNode& node, AmountTexts& texts) {
    // Each asset adds one pair, and a category with no assets adds none. This walk must visit
    // assets in the same order as SummedFrom and AddTotalsOf.
    if (!node.IsContainer()) {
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
        // An asset past the end of the list, or one with different texts, means the stored sum is
        // stale.
        if (next >= texts.size() || texts[next].first != node.m_quantity ||
            texts[next].second != node.m_cost_per_item) {
            return false;
        }
        ++next;
        return true;
    }
    // An empty category matches without moving `next`. The caller compares `next` with the list
    // size to detect assets that were removed at the end.
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        if (!SummedFrom(*child, texts, next)) {
            return false;
        }
    }
    return true;
}

// Field defaults the accessors give for an invalid item.
wxString AccessorDefault(int field) {
    // kFieldInsured is not listed, so an invalid item gives an empty insured text, not kNo.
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

// Adds the formatted total of each asset, in tree order. An asset node passed here adds only its
// own total.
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

// Has no entry for kFieldInsured or for the total. SetValue derives the insured flag from the
// insurance expiry instead.
const AssetField kWriteColumnFields[kWriteColumnCount] = {
    kFieldAssetName,   kFieldDescription,    kFieldPurchaseDate, kFieldInsuranceExpiry,
    kFieldLocation,    kFieldPurchasedAt,    kFieldManufacturer, kFieldModel,
    kFieldHasWarranty, kFieldWarrantyExpiry, kFieldSerialNumber, kFieldWebsite,
    kFieldQuantity,    kFieldCostPerItem,    kFieldImageFile1,   kFieldImageFile2,
    kFieldImageFile3,
};

wxColour ExpiredDateColour() {
    return wxColour(0xCC, 0x00, 0x00);
}

// Amber dark enough to read on a white row.
wxColour ExpiringSoonDateColour() {
    return wxColour(0xB3, 0x59, 0x00);
}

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
    // Runs after every member is set, because it reads m_insured and m_has_warranty.
    ApplySubstitutions();
}

MyAssetTreeModelNode::MyAssetTreeModelNode(MyAssetTreeModelNode* parent,
                                           const AssetFieldValues& values)
    : m_container(false), m_parent(parent) {
    for (int field = 0; field < kAssetFieldCount; ++field) {
        // Relies on kFieldMembers listing the members in AssetField order, so values[field] lands
        // in the matching member.
        Field(field) = values[field];
    }
    ApplySubstitutions();
}

void MyAssetTreeModelNode::ApplySubstitutions() {
    // The comparison is exact and case-sensitive. For example, an insured text of "yes" replaces
    // the given expiry date with kNotInsured.
    if (m_insured != kYes) {
        m_insurance_expiry = kNotInsured;
    }
    if (m_has_warranty != kYes) {
        m_warranty_expiry = kHasNoWarranty;
    }
}

// A node owns its whole subtree, so deleting the root frees the tree. A node must be taken out of
// its parent's array before it is deleted, as Delete does.
MyAssetTreeModelNode::~MyAssetTreeModelNode() {
    for (MyAssetTreeModelNode* child : m_children) {
        delete child;
    }
}

wxString& MyAssetTreeModelNode::Field(int field) {
    // Precondition: 0 <= field < kAssetFieldCount. Only wxASSERT checks it.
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

MyAssetTreeModelNode* AppendAsset(MyAssetTreeModelNode* category, const AssetFieldValues& values) {
    // The category must not be null. The new node gets no ItemAdded call here.
    auto* asset = new MyAssetTreeModelNode(category, values);
    category->Append(asset);
    return asset;
}

// --- MyAssetTreeModel: the tree ---------------------------------------------------------

MyAssetTreeModel::MyAssetTreeModel() : m_root(new MyAssetTreeModelNode(nullptr, kRootName)) {
    // The root has to exist before the categories are appended to it.
    CreateDefaultCategories();
}

MyAssetTreeModel::~MyAssetTreeModel() {
    delete m_root;
}

// Each call appends fifteen more categories and overwrites m_categories. Categories from an
// earlier call stay under the root but are no longer in the table.
void MyAssetTreeModel::CreateDefaultCategories() {
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        auto* category = new MyAssetTreeModelNode(m_root, kDefaultCategoryNames[k]);
        m_categories[k] = category;
        m_root->Append(category);
    }
}

void MyAssetTreeModel::Delete(const wxDataViewItem& item) {
    MyAssetTreeModelNode* node = NodeOf(item);
    // An invalid item (null ID) is ignored.
    if (!node) {
        return;
    }
    MyAssetTreeModelNode* parent = node->GetParent();
    // Only the root has no parent, and it is never deleted here.
    if (!parent) {
        wxASSERT(node == m_root);
        return;
    }
    // Clears the table entry so that GetCategory(k) returns null for a deleted category, not a
    // freed pointer.
    for (MyAssetTreeModelNode*& category : m_categories) {
        if (category == node) {
            category = nullptr;
        }
    }
    // The node is removed from its parent's array first, so the parent's destructor cannot delete
    // it a second time.
    parent->GetChildren().Remove(node);
    // Cache entries are keyed by address, and this walk reads the node's children, so it has to
    // run before the delete. Ancestors' container totals need no dropping: ContainerTotalOf sees
    // that the asset texts are missing and sums again.
    ForgetTotalCosts(*node);
    delete node;
    // The view is told last, once the tree no longer holds the node.
    ItemDeleted(wxDataViewItem(parent), item);
}

MyAssetTreeModelNode* MyAssetTreeModel::GetCategory(int k) const {
    if (k < 0 || k >= kDefaultCategoryCount) {
        return nullptr;
    }
    return m_categories[k];
}

// Counts the children of each child of the root. Nodes at any other depth are not counted.
size_t MyAssetTreeModel::CountAssets() const {
    size_t count = 0;
    for (const MyAssetTreeModelNode* category : m_root->GetChildren()) {
        count += category->GetChildren().size();
    }
    return count;
}

wxString MyAssetTreeModel::GetField(const wxDataViewItem& item, int field) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // For an invalid item the field number picks the default. For a valid item Field asserts that
    // the number is in range.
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

// --- MyAssetTreeModel: the adapter ------------------------------------------------------

unsigned int MyAssetTreeModel::GetColumnCount() const {
    // Includes kTreeColBlank, so this is one more than the number of text columns.
    return kTreeColumnCount;
}

wxString MyAssetTreeModel::GetColumnType(unsigned int) const {
    return kStringType;
}

void MyAssetTreeModel::GetValue(wxVariant& variant, const wxDataViewItem& item,
                                unsigned int col) const {
    wxASSERT(item.IsOk());
    const MyAssetTreeModelNode* node = NodeOf(item);
    // For the blank column or anything past it, the variant is left untouched.
    if (!node || col >= kTreeColBlank) {
        return;
    }
    // A category or the root gets the sum of its assets. Its other columns hold only the name,
    // because the category constructor sets nothing else.
    if (col == kTreeColTotalCost && node->IsContainer()) {
        variant = ContainerTotalOf(*node);
        return;
    }
    variant = ColumnText(*node, col);
}

bool MyAssetTreeModel::HasValue(const wxDataViewItem& item, unsigned int col) const {
    // The base class answers true only for column 0 or for an item that is not a container, so
    // container rows get their name plus this total column.
    return col == kTreeColTotalCost || wxDataViewModel::HasValue(item, col);
}

bool MyAssetTreeModel::GetAttr(const wxDataViewItem& item, unsigned int col,
                               wxDataViewItemAttr& attr) const {
    // Asked for every cell drawn: the column is checked before anything else is looked at.
    if (col != kTreeColInsuranceExpiry && col != kTreeColWarrantyExpiry) {
        // Returning false keeps the control's default look for the cell.
        return false;
    }
    const MyAssetTreeModelNode* node = NodeOf(item);
    if (!node || node->IsContainer()) {
        return false;
    }
    // Read once per call, so both states are judged against the same day.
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
    return false;
}

bool MyAssetTreeModel::SetValue(const wxVariant& variant, const wxDataViewItem& item,
                                unsigned int col) {
    wxASSERT(item.IsOk());
    MyAssetTreeModelNode* node = NodeOf(item);
    // Write numbering has no total column, so write column 14 is image file 1 while read column 14
    // is the total.
    if (!node || col >= kWriteColumnCount) {
        return false;
    }
    const int field = kWriteColumnFields[col];
    node->Field(field) = variant.GetString();
    // Drops the cached total, so the next TotalCostOf rebuilds it. A reference taken from this
    // entry earlier is no longer valid.
    m_total_costs.erase(node);
    if (field == kFieldInsuranceExpiry) {
        // Writing the insurance expiry also sets the insured flag. For example, writing
        // kNotInsured gives kNo, and writing a date gives kYes.
        node->m_insured = node->m_insurance_expiry == kNotInsured ? kNo : kYes;
    }
    return true;
}

wxDataViewItem MyAssetTreeModel::GetParent(const wxDataViewItem& item) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // The root's parent is the invalid item, which wxDataViewCtrl treats as the invisible top of
    // the tree.
    if (!node || node == m_root) {
        return wxDataViewItem(nullptr);
    }
    return wxDataViewItem(node->GetParent());
}

bool MyAssetTreeModel::IsContainer(const wxDataViewItem& item) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    // The invalid item is the invisible top, and it counts as a container.
    return !node || node->IsContainer();
}

unsigned int MyAssetTreeModel::GetChildren(const wxDataViewItem& item,
                                           wxDataViewItemArray& children) const {
    const MyAssetTreeModelNode* node = NodeOf(item);
    if (!node) {
        // The invisible top has exactly one child, the root, so the root is the single top-level
        // row.
        children.Add(wxDataViewItem(m_root));
        return 1;
    }
    for (MyAssetTreeModelNode* child : node->GetChildren()) {
        children.Add(wxDataViewItem(child));
    }
    return static_cast<unsigned int>(node->GetChildren().size());
}

int MyAssetTreeModel::Compare(const wxDataViewItem& item1, const wxDataViewItem& item2,
                              unsigned int column, bool ascending) const {
    wxASSERT(item1.IsOk() && item2.IsOk());
    // Two containers compare by case-sensitive name, and the `ascending` flag is ignored, so a
    // descending sort does not reverse the categories.
    if (IsContainer(item1) && IsContainer(item2)) {
        // Categories keep ascending name order whatever the sort column and direction.
        const int by_name = NodeOf(item1)->m_asset_name.Cmp(NodeOf(item2)->m_asset_name);
        if (by_name != 0) {
            return by_name;
        }
        // Different categories with the same name still never compare equal.
        return AddressOrder(item1, item2);
    }
    // Two assets in a text column are compared here. Mixed pairs and higher columns go to the base
    // class.
    if (!IsContainer(item1) && !IsContainer(item2) && column < kTreeColBlank) {
        const int by_value = CompareAssets(*NodeOf(item1), *NodeOf(item2), column);
        // Equal values keep an order by address; the sign is taken from a comparison, as a
        // pointer difference cut to an int can change it.
        const int order = by_value != 0 ? by_value : AddressOrder(item1, item2);
        // Only the direction of the sort is applied here. The address tie-break is reversed with
        // it.
        return ascending ? order : -order;
    }
    return wxDataViewModel::Compare(item1, item2, column, ascending);
}

int MyAssetTreeModel::CompareAssets(const MyAssetTreeModelNode& asset1,
                                    const MyAssetTreeModelNode& asset2, unsigned int column) const {
    // For the total column these are references into m_total_costs. Text1 stays valid while
    // TotalCostOf inserts asset2's entry, because inserting into an unordered_map does not
    // invalidate references to its elements.
    const wxString& text1 = ColumnText(asset1, column);
    const wxString& text2 = ColumnText(asset2, column);
    int by_value = 0;
    switch (SortKindOf(column)) {
        case SortKind::kDate:
            return CompareDateTexts(text1, text2);
        case SortKind::kText:
            return CompareTexts(text1, text2);
        // Amounts as the total reads them; equal amounts written differently ("2", "2
        // pcs") follow by their texts.
        case SortKind::kWholeNumber:
            // For example, "3" and "3 pcs" give the same number, so they are ordered by text and
            // "3" comes first.
            by_value = CompareValues(ReadLeadingLong(text1), ReadLeadingLong(text2));
            break;
        case SortKind::kNumber:
            by_value = CompareAmounts(ReadLeadingDouble(text1), ReadLeadingDouble(text2));
            break;
        case SortKind::kTotal:
            // Compares the numbers computed in TotalCostOf, not the formatted texts, so the order
            // does not depend on how the amounts are written.
            by_value = CompareAmounts(TotalCostOf(asset1).value, TotalCostOf(asset2).value);
            break;
    }
    return by_value != 0 ? by_value : CompareTexts(text1, text2);
}

const MyAssetTreeModel::TotalCost& MyAssetTreeModel::TotalCostOf(
    const MyAssetTreeModelNode& asset) const {
    // try_emplace default-constructs an entry only when the asset has none yet.
    const auto [found, added] = m_total_costs.try_emplace(&asset);
    TotalCost& entry = found->second;
    // Fields are public members: a text changed directly is caught here.
    if (added || entry.quantity != asset.m_quantity ||
        entry.cost_per_item != asset.m_cost_per_item) {
        entry.quantity = asset.m_quantity;
        entry.cost_per_item = asset.m_cost_per_item;
        entry.text = FormatTotalCost(asset.m_quantity, asset.m_cost_per_item);
        // The quantity is read as a whole number and the cost as a decimal. For example, a
        // quantity read as 3 and a cost read as 2.5 give a value of 7.5.
        entry.value = static_cast<double>(ReadLeadingLong(asset.m_quantity)) *
                      ReadLeadingDouble(asset.m_cost_per_item);
    }
    return entry;
}

const wxString& MyAssetTreeModel::ContainerTotalOf(const MyAssetTreeModelNode& container) const {
    // The container's entry is made on first use and rebuilt only when the check below finds a
    // change.
    const auto [found, added] = m_container_totals.try_emplace(&container);
    ContainerTotal& entry = found->second;
    size_t next = 0;
    // The total depends on nothing but these texts: while they are the same, so is the sum.
    if (added || !SummedFrom(container, entry.summed, next) || next != entry.summed.size()) {
        entry.summed.clear();
        CollectAmountTexts(container, entry.summed);
        // Sums through AddTotalsOf, which uses the same tree order as CollectAmountTexts.
        entry.text = TotalCostOfNode(container);
    }
    return entry.text;
}

void MyAssetTreeModel::ForgetTotalCosts(const MyAssetTreeModelNode& node) {
    // Erasing keys that are not in a map does nothing, so this works for containers and assets
    // alike.
    m_total_costs.erase(&node);
    m_container_totals.erase(&node);
    for (const MyAssetTreeModelNode* child : node.GetChildren()) {
        ForgetTotalCosts(*child);
    }
}

const wxString& MyAssetTreeModel::ColumnText(const MyAssetTreeModelNode& node,
                                             unsigned int col) const {
    // Built once. It is returned by reference, so it has to outlive the call.
    static const wxString not_insured(kNotInsured);
    if (col == kTreeColTotalCost) {
        return TotalCostOf(node).text;
    }
    // An asset that is not insured shows kNotInsured here, whatever its stored expiry text.
    if (col == kTreeColInsuranceExpiry && node.m_insured != kYes) {
        return not_insured;
    }
    // Precondition: col is below kTreeColBlank. The total column, whose entry is kNoField, is
    // answered above.
    return node.Field(kReadColumnFields[col]);
}

// --- MyListModel ------------------------------------------------------------------------

MyListModel::MyListModel() : wxDataViewVirtualListModel(kListRowCount) {
    // Every column gets kListRowCount empty texts, so all columns are the same size for the life
    // of the model.
    for (wxArrayString& column : m_columns) {
        column.Add(wxString(), kListRowCount);
    }
}

unsigned int MyListModel::GetColumnCount() const {
    return kListColumnCount;
}

wxString MyListModel::GetColumnType(unsigned int col) const {
    // Only the description column declares the icon-and-text type; every other column is plain
    // text.
    return col == kListColDescription ? wxString("wxDataViewIconText") : kStringType;
}

void MyListModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int col) const {
    wxASSERT_MSG(col != kListColumnCount, "invalid column");
    // Rejects any column past the last and any row past the stored ones, and leaves the variant
    // untouched.
    if (col >= kListColumnCount || row >= m_columns[col].size()) {
        return;
    }
    variant = m_columns[col][row];
}

bool MyListModel::SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int col) {
    return SetTextByRow(variant.GetString(), row, col);
}

bool MyListModel::SetTextByRow(const wxString& text, unsigned int row, unsigned int col) {
    wxASSERT_MSG(col != kListColumnCount, "invalid column");
    if (col >= kListColumnCount || row >= m_columns[col].size()) {
        return false;
    }
    // Stores the text without calling any view notification.
    m_columns[col][row] = text;
    return true;
}

unsigned int MyListModel::GetRowCount() const {
    // Column 0 stands for all columns, since the constructor gives each column the same size.
    return static_cast<unsigned int>(m_columns[0].size());
}

wxString TotalCostOfNode(const MyAssetTreeModelNode& node) {
    // Uses ExactAmountSum, so the sum of the asset totals comes out exact. An asset node yields
    // its own total only.
    ExactAmountSum sum;
    AddTotalsOf(node, sum);
    return sum.Total();
}
