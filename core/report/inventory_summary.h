// Where the inventory stands on a day: how many assets, what they are worth, and whose
// cover has run out or is about to, by the cover rules the report and the tree's colours use.
// The status bar and `chattelbook-cli summary` both count by these, so they agree.
#pragma once

#include "core/model/cover_rules.h"

#include <cstddef>
#include <vector>

#include <wx/datetime.h>
#include <wx/string.h>

class AssetTree;
class MyAssetTreeModelNode;

// One expired or soon-expiring cover, for lists a person reads.
struct ExpiryEntry {
    enum class Cover { kInsurance, kWarranty };
    wxString category;
    wxString asset;
    Cover cover;
    wxString date;  // the stored expiry text
};

struct CategorySummary {
    wxString name;
    size_t assets = 0;
    wxString total;  // the exact sum of the assets' total costs, as the tree shows it
};

struct InventorySummary {
    long within_days = kDefaultExpiringWithinDays;  // how far ahead "expiring" looked
    size_t assets = 0;
    wxString total;                           // the grand total, as the tree shows it
    std::vector<CategorySummary> categories;  // the fifteen, in tree order
    std::vector<ExpiryEntry> expired;         // in tree order, insurance before warranty
    std::vector<ExpiryEntry> expiring;
    // Assets with at least one expired cover, and with at least one cover expiring soon.
    size_t expired_assets = 0;
    size_t expiring_assets = 0;
};

InventorySummary SummariseInventory(const AssetTree& tree, const wxDateTime& today,
                                    long within_days = kDefaultExpiringWithinDays);

// The words `summary` counts in; the window's status line says the same in English, and in
// the user's language through its own texts (gui/app/status_line.cpp).
// An asset with both covers run out counts once as an asset and twice as a cover.
// "1 asset", "2 assets": a count and its noun, singular or plural.
wxString CountOf(size_t count, const char* one, const char* many);
// "800 assets, total value 250310.5"
wxString AssetsAndValueText(const InventorySummary& summary);
// "95 assets with expired cover (98 covers)"
wxString ExpiredCoverText(const InventorySummary& summary);
// "48 assets with cover expiring within 30 days (49 covers)"
wxString ExpiringCoverText(const InventorySummary& summary);
// "Antiques: 3 assets, total 5050.5"
wxString CategoryText(const CategorySummary& category);
// The summary of one category, as SummariseInventory makes it.
CategorySummary SummariseCategory(const MyAssetTreeModelNode& category);
