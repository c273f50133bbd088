// The two views' column tables.
#include "gui/models/view_columns.h"

#include "core/model/field_titles.h"

namespace {

// Named for the rows' hidden field, so each row reads as words rather than bare true and false:
// kShown is false, kHidden true. Each row holds, in order, title, field, starting width, minimum
// width, alignment, sort kind, hidden and movable. In both tables the warranty flag row is the
// only kHidden one. The total cost row has kNoField and SortKind::kTotal, since its value is
// computed rather than stored. Row order follows each enum: the tree table puts insurance expiry
// before location, the list table location before insurance expiry.
constexpr bool kShown = false;
constexpr bool kHidden = true;
// Named for the rows' movable field: kFixed is false, kMovable true. In the tree table only the
// asset name row is kFixed, so it cannot be dragged from the first place; every row of the list
// table is kMovable. Minimum widths are set only in the tree table (the name row excepted); every
// list row uses kNoMinWidth, leaving the control's own.
constexpr bool kFixed = false;
constexpr bool kMovable = true;
// Every tree row is kLeft. In the list table the name, description, serial number, website and
// three image file rows are kLeft; the dates, location, purchase place, manufacturer, model,
// warranty flag, quantity, cost per item and total cost rows are kRight.
constexpr wxAlignment kLeft = wxALIGN_LEFT;
constexpr wxAlignment kRight = wxALIGN_RIGHT;

}  // namespace

// The tree aligns every column left; its first column stays first.
const ViewColumn kTreeViewColumns[kTreeColBlank] = {
    {kTitleAssetName, kFieldAssetName, 280, kNoMinWidth, kLeft, SortKind::kText, kShown, kFixed},
    {kTitleDescription, kFieldDescription, 250, 150, kLeft, SortKind::kText, kShown, kMovable},
    {kTitlePurchaseDate, kFieldPurchaseDate, 90, 90, kLeft, SortKind::kDate, kShown, kMovable},
    {kTitleInsuranceExpiry, kFieldInsuranceExpiry, 100, 60, kLeft, SortKind::kDate, kShown,
     kMovable},
    {kTitleLocation, kFieldLocation, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {kTitlePurchasedAt, kFieldPurchasedAt, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {kTitleManufacturer, kFieldManufacturer, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {kTitleModel, kFieldModel, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {wxTRANSLATE(L"Has Warranty"), kFieldHasWarranty, 100, 100, kLeft, SortKind::kText, kHidden,
     kMovable},
    {kTitleWarrantyExpiry, kFieldWarrantyExpiry, 100, 100, kLeft, SortKind::kDate, kShown,
     kMovable},
    {kTitleSerialNumber, kFieldSerialNumber, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {wxTRANSLATE(L"Website"), kFieldWebsite, 100, 100, kLeft, SortKind::kText, kShown, kMovable},
    {kTitleQuantity, kFieldQuantity, 100, 100, kLeft, SortKind::kWholeNumber, kShown, kMovable},
    {kTitleCostPerItem, kFieldCostPerItem, 100, 100, kLeft, SortKind::kNumber, kShown, kMovable},
    {kTitleTotalCost, kNoField, 100, 100, kLeft, SortKind::kTotal, kShown, kMovable},
    {wxTRANSLATE(L"Image File 1"), kFieldImageFile1, 100, 100, kLeft, SortKind::kText, kShown,
     kMovable},
    {wxTRANSLATE(L"Image File 2"), kFieldImageFile2, 100, 100, kLeft, SortKind::kText, kShown,
     kMovable},
    {wxTRANSLATE(L"Image File 3"), kFieldImageFile3, 100, 100, kLeft, SortKind::kText, kShown,
     kMovable},
};

// The report list does not sort; its columns may all be moved.
const ViewColumn kListViewColumns[kListColumnCount] = {
    {kTitleAssetName, kFieldAssetName, 250, kNoMinWidth, kLeft, SortKind::kText, kShown, kMovable},
    {kTitleDescription, kFieldDescription, 250, kNoMinWidth, kLeft, SortKind::kText, kShown,
     kMovable},
    {kTitlePurchaseDate, kFieldPurchaseDate, 90, kNoMinWidth, kRight, SortKind::kDate, kShown,
     kMovable},
    {kTitleLocation, kFieldLocation, 100, kNoMinWidth, kRight, SortKind::kText, kShown, kMovable},
    {kTitleInsuranceExpiry, kFieldInsuranceExpiry, 100, kNoMinWidth, kRight, SortKind::kDate,
     kShown, kMovable},
    {kTitlePurchasedAt, kFieldPurchasedAt, 100, kNoMinWidth, kRight, SortKind::kText, kShown,
     kMovable},
    {kTitleManufacturer, kFieldManufacturer, 100, kNoMinWidth, kRight, SortKind::kText, kShown,
     kMovable},
    {kTitleModel, kFieldModel, 100, kNoMinWidth, kRight, SortKind::kText, kShown, kMovable},
    {wxTRANSLATE(L"Has Warranty"), kFieldHasWarranty, 100, kNoMinWidth, kRight, SortKind::kText,
     kHidden, kMovable},
    {kTitleWarrantyExpiry, kFieldWarrantyExpiry, 100, kNoMinWidth, kRight, SortKind::kDate, kShown,
     kMovable},
    {kTitleSerialNumber, kFieldSerialNumber, 100, kNoMinWidth, kLeft, SortKind::kText, kShown,
     kMovable},
    {wxTRANSLATE(L"Website"), kFieldWebsite, 100, kNoMinWidth, kLeft, SortKind::kText, kShown,
     kMovable},
    {kTitleQuantity, kFieldQuantity, 100, kNoMinWidth, kRight, SortKind::kWholeNumber, kShown,
     kMovable},
    {kTitleCostPerItem, kFieldCostPerItem, 100, kNoMinWidth, kRight, SortKind::kNumber, kShown,
     kMovable},
    {kTitleTotalCost, kNoField, 100, kNoMinWidth, kRight, SortKind::kTotal, kShown, kMovable},
    {wxTRANSLATE(L"Image File 1"), kFieldImageFile1, 100, kNoMinWidth, kLeft, SortKind::kText,
     kShown, kMovable},
    {wxTRANSLATE(L"Image File 2"), kFieldImageFile2, 100, kNoMinWidth, kLeft, SortKind::kText,
     kShown, kMovable},
    {wxTRANSLATE(L"Image File 3"), kFieldImageFile3, 100, kNoMinWidth, kLeft, SortKind::kText,
     kShown, kMovable},
};
