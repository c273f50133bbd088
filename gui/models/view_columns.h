// The columns of the two views, one table each: what a column is called, which field it
// shows, how wide it starts, how it aligns and how its values sort. The view controls, the
// tree model, its sort and the report list all read their columns from these tables.
#pragma once

#include "core/model/asset_tree.h"
#include "core/model/sort_rules.h"

#include <wx/defs.h>

// The tree model's read numbering: as the fields, except that column 3 is the insurance
// expiry (shown "Not insured" when not insured), 4 the location and 14 the computed total
// cost; 15 to 17 are the image files.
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

// The report list's numbering: as the fields but for the insured flag, which has no column,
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

// Where a minimum width is not set: the control's own.
constexpr int kNoMinWidth = -1;

struct ViewColumn {
    const wchar_t* title;
    int field;  // an AssetField, or kNoField for the computed total cost
    int width;
    int min_width;
    wxAlignment align;
    SortKind kind;
    bool hidden;   // shown by neither view (the warranty flag: its date says it)
    bool movable;  // the user may drag it elsewhere among the columns
};

// Entry c describes tree model column c; in the control's display order.
extern const ViewColumn kTreeViewColumns[kTreeColBlank];
// Entry c describes report list column c; in the control's display order.
extern const ViewColumn kListViewColumns[kListColumnCount];
