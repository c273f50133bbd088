// What the asset form, the column headings and the report call the fields, where they call
// them the same. Wide, as the report puts them straight into its lines.
#pragma once

// Marked for the window's translations; the report and the files keep them as they stand.
#include <wx/translation.h>

inline constexpr wchar_t kTitleAssetName[] = wxTRANSLATE(L"Asset Name");
inline constexpr wchar_t kTitleDescription[] = wxTRANSLATE(L"Description");
inline constexpr wchar_t kTitlePurchaseDate[] = wxTRANSLATE(L"Purchase date");
inline constexpr wchar_t kTitleLocation[] = wxTRANSLATE(L"Asset location");
inline constexpr wchar_t kTitleInsuranceExpiry[] = wxTRANSLATE(L"Insurance expiry date");
inline constexpr wchar_t kTitlePurchasedAt[] = wxTRANSLATE(L"Item Purchased at");
inline constexpr wchar_t kTitleManufacturer[] = wxTRANSLATE(L"Manufacturer");
inline constexpr wchar_t kTitleModel[] = wxTRANSLATE(L"Model or make");
inline constexpr wchar_t kTitleWarrantyExpiry[] = wxTRANSLATE(L"Warranty expiry date");
inline constexpr wchar_t kTitleSerialNumber[] = wxTRANSLATE(L"Serial Number");
// The column heading is the shorter "Website".
inline constexpr wchar_t kTitleWebsite[] = wxTRANSLATE(L"Store / Manufacturer Website");
inline constexpr wchar_t kTitleQuantity[] = wxTRANSLATE(L"Quantity");
inline constexpr wchar_t kTitleCostPerItem[] = wxTRANSLATE(L"Cost/item");
inline constexpr wchar_t kTitleTotalCost[] = wxTRANSLATE(L"Total Cost");
