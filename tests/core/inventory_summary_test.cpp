// Expired and soon-expiring cover on the days around the edges, and the exact totals.
#include "core/report/inventory_summary.h"

#include "core/model/asset_tree.h"
#include "core/model/cover_rules.h"
#include "support/model.h"

#include <gtest/gtest.h>

namespace {

// Quantity and cost default to "1" and "0", so assets in the expiry cases add nothing to any
// total.
AssetFieldValues Asset(const wxString& name, const wxString& insured,
                       const wxString& insurance_expiry, const wxString& has_warranty,
                       const wxString& warranty_expiry, const wxString& quantity = "1",
                       const wxString& cost = "0") {
    AssetFieldValues values;
    values[kFieldAssetName] = name;
    values[kFieldInsured] = insured;
    values[kFieldInsuranceExpiry] = insurance_expiry;
    values[kFieldHasWarranty] = has_warranty;
    values[kFieldWarrantyExpiry] = warranty_expiry;
    values[kFieldQuantity] = quantity;
    values[kFieldCostPerItem] = cost;
    return values;
}

// A fixed day, so that no result depends on the clock.
const wxDateTime kToday(15, wxDateTime::Jun, 2026);

TEST(ExpiryState, TheEdgesOfExpiredAndExpiringSoon) {
    const struct {
        const char* date;
        long within;
        ExpiryState expected;
    } cases[] = {
        {"15/06/2026", 30, ExpiryState::kExpired},  // today: the report warns
        {"14/06/2026", 30, ExpiryState::kExpired},
        {"16/06/2026", 30, ExpiryState::kExpiringSoon},   // tomorrow
        {"15/07/2026", 30, ExpiryState::kExpiringSoon},   // the 30th day
        {"16/07/2026", 30, ExpiryState::kNone},           // the 31st day
        {"16/06/2026", 0, ExpiryState::kNone},            // no window at all
        {"31/12/2026", 365, ExpiryState::kExpiringSoon},  // across a year end
        {"31/02/2027", 365, ExpiryState::kExpired},       // no calendar date: the report flags it
        {"someday", 30, ExpiryState::kNone},
        {"", 30, ExpiryState::kNone},
    };
    // Each case appends a new asset to category 0 with both covers set to "Yes" and the same date,
    // so insurance and warranty must agree.
    ModelPtr model = NewModel();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.date);
        MyAssetTreeModelNode* asset =
            AppendAssetTo(*model, 0, Asset("a", kYes, c.date, kYes, c.date));
        EXPECT_EQ(InsuranceExpiryState(*asset, kToday, c.within), c.expected);
        EXPECT_EQ(WarrantyExpiryState(*asset, kToday, c.within), c.expected);
    }
}

TEST(ExpiryState, UncoveredAssetsNeverExpire) {
    ModelPtr model = NewModel();
    MyAssetTreeModelNode* asset =
        AppendAssetTo(*model, 0, Asset("a", kNo, "01/01/2000", kNo, "01/01/2000"));
    // The date is set on the node after appending, so only the "No" keeps this long-past date from
    // counting as expired.
    asset->m_insurance_expiry = "01/01/2000";  // even a stale date behind a "No"
    EXPECT_EQ(InsuranceExpiryState(*asset, kToday, 30), ExpiryState::kNone);
    EXPECT_EQ(WarrantyExpiryState(*asset, kToday, 30), ExpiryState::kNone);
}

TEST(InventorySummary, CountsTotalsAndCoverPerCategoryExactly) {
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 0, Asset("vase", kYes, "01/06/2026", kNo, "", "1", "0.1"));
    AppendAssetTo(*model, 0, Asset("clock", kYes, "20/06/2026", kYes, "10/06/2026", "1", "0.2"));
    AppendAssetTo(*model, 11, Asset("car", kNo, "", kYes, "01/01/2030", "2", "1000.05"));

    const InventorySummary summary = SummariseInventory(*model, kToday);
    EXPECT_EQ(summary.assets, 3u);
    // 2000.4 is 0.1 + 0.2 + 2 × 1000.05, compared as text; category 0 sums to "0.3" and category
    // 11 to "2000.1".
    EXPECT_EQ(summary.total, "2000.4");
    // Every default category is listed, even an empty one such as category 1, whose total is "0".
    ASSERT_EQ(summary.categories.size(), static_cast<size_t>(kDefaultCategoryCount));
    EXPECT_EQ(summary.categories[0].name, "Antiques");
    EXPECT_EQ(summary.categories[0].assets, 2u);
    EXPECT_EQ(summary.categories[0].total, "0.3");
    EXPECT_EQ(summary.categories[1].total, "0");
    EXPECT_EQ(summary.categories[11].total, "2000.1");

    // Vase insurance ended on 01/06 and clock warranty on 10/06, so both are expired; clock
    // insurance ends on 20/06, 5 days ahead, so it is expiring; the car's 2030 warranty is
    // neither.
    ASSERT_EQ(summary.expired.size(), 2u);
    // Expired entries come in the order the assets were appended.
    EXPECT_EQ(summary.expired[0].asset, "vase");
    EXPECT_EQ(summary.expired[1].asset, "clock");
    EXPECT_EQ(summary.expired[1].cover, ExpiryEntry::Cover::kWarranty);
    ASSERT_EQ(summary.expiring.size(), 1u);
    EXPECT_EQ(summary.expiring[0].category, "Antiques");
    EXPECT_EQ(summary.expiring[0].cover, ExpiryEntry::Cover::kInsurance);
    EXPECT_EQ(summary.expiring[0].date, "20/06/2026");
    EXPECT_EQ(summary.expired_assets, 2u);
    EXPECT_EQ(summary.expiring_assets, 1u);
    // The root node's total agrees with the summary total.
    EXPECT_EQ(TotalCostOfNode(*model->GetRootNode()), "2000.4");
}

}  // namespace
