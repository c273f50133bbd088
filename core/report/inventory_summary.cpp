/*
 * Walks the tree's categories and their assets once: it sums each asset's total cost into exact
 * per-category and grand sums, counts assets, and files each asset's insurance and warranty state
 * under expired or expiring. The text helpers turn the result into the English count lines.
 * SummariseCategory builds one category's entry from its node alone, with no cover checks.
 */
#include "core/report/inventory_summary.h"

#include "core/model/asset_tree.h"
#include "core/model/field_texts.h"

InventorySummary SummariseInventory(const AssetTree& tree, const wxDateTime& today,
                                    long within_days) {
    InventorySummary summary;
    summary.within_days = within_days;
    ExactAmountSum grand_total;
    for (const MyAssetTreeModelNode* category : tree.GetRootNode()->GetChildren()) {
        // A null category is skipped, so it adds neither an entry nor assets.
        if (category == nullptr) {
            continue;
        }
        CategorySummary entry;
        entry.name = category->m_asset_name;
        ExactAmountSum category_total;
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            // The same formatted total goes into both sums, so the category totals and the grand
            // total are built from identical values.
            const wxString total = FormatTotalCost(asset->m_quantity, asset->m_cost_per_item);
            category_total.Add(total);
            grand_total.Add(total);
            ++entry.assets;
            bool any_expired = false;
            bool any_expiring = false;
            // Insurance is listed before warranty, which puts an asset's insurance entry ahead of
            // its warranty entry in each list; `date` refers to the asset's stored text and is
            // copied into each entry.
            const struct {
                ExpiryEntry::Cover cover;
                ExpiryState state;
                const wxString& date;
            } covers[] = {
                {ExpiryEntry::Cover::kInsurance, InsuranceExpiryState(*asset, today, within_days),
                 asset->m_insurance_expiry},
                {ExpiryEntry::Cover::kWarranty, WarrantyExpiryState(*asset, today, within_days),
                 asset->m_warranty_expiry},
            };
            for (const auto& cover : covers) {
                if (cover.state == ExpiryState::kNone) {
                    continue;
                }
                const bool expired = cover.state == ExpiryState::kExpired;
                (expired ? summary.expired : summary.expiring)
                    .push_back(
                        {category->m_asset_name, asset->m_asset_name, cover.cover, cover.date});
                (expired ? any_expired : any_expiring) = true;
            }
            summary.expired_assets += any_expired ? 1 : 0;
            summary.expiring_assets += any_expiring ? 1 : 0;
        }
        entry.total = category_total.Total();
        summary.assets += entry.assets;
        summary.categories.push_back(entry);
    }
    summary.total = grand_total.Total();
    return summary;
}

wxString CountOf(size_t count, const char* one, const char* many) {
    // Only a count of exactly 1 takes the singular: 0 gives "0 assets".
    return wxString::Format("%zu %s", count, count == 1 ? one : many);
}

wxString AssetsAndValueText(const InventorySummary& summary) {
    return CountOf(summary.assets, "asset", "assets") + ", total value " + summary.total;
}

wxString ExpiredCoverText(const InventorySummary& summary) {
    return CountOf(summary.expired_assets, "asset", "assets") + " with expired cover (" +
           CountOf(summary.expired.size(), "cover", "covers") + ")";
}

wxString ExpiringCoverText(const InventorySummary& summary) {
    return CountOf(summary.expiring_assets, "asset", "assets") + " with cover expiring within " +
           CountOf(static_cast<size_t>(summary.within_days), "day", "days") + " (" +
           CountOf(summary.expiring.size(), "cover", "covers") + ")";
}

wxString CategoryText(const CategorySummary& category) {
    return category.name + ": " + CountOf(category.assets, "asset", "assets") + ", total " +
           category.total;
}

// The asset count is the node's child count, and the total comes from TotalCostOfNode instead of
// an ExactAmountSum.
CategorySummary SummariseCategory(const MyAssetTreeModelNode& category) {
    CategorySummary summary;
    summary.name = category.m_asset_name;
    summary.assets = category.GetChildren().size();
    summary.total = TotalCostOfNode(category);
    return summary;
}
