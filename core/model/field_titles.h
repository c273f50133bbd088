// What the asset form, the column headings and the report call the fields, where they call
// them the same. Wide, as the report puts them straight into its lines.
#pragma once

inline constexpr wchar_t kTitleAssetName[] = L"Asset Name";
inline constexpr wchar_t kTitleDescription[] = L"Description";
inline constexpr wchar_t kTitlePurchaseDate[] = L"Purchase date";
inline constexpr wchar_t kTitleLocation[] = L"Asset location";
inline constexpr wchar_t kTitleInsuranceExpiry[] = L"Insurance expiry date";
inline constexpr wchar_t kTitlePurchasedAt[] = L"Item Purchased at";
inline constexpr wchar_t kTitleManufacturer[] = L"Manufacturer";
inline constexpr wchar_t kTitleModel[] = L"Model or make";
inline constexpr wchar_t kTitleWarrantyExpiry[] = L"Warranty expiry date";
inline constexpr wchar_t kTitleSerialNumber[] = L"Serial Number";
// The column heading is the shorter "Website".
inline constexpr wchar_t kTitleWebsite[] = L"Store / Manufacturer Website";
inline constexpr wchar_t kTitleQuantity[] = L"Quantity";
inline constexpr wchar_t kTitleCostPerItem[] = L"Cost/item";
inline constexpr wchar_t kTitleTotalCost[] = L"Total Cost";
