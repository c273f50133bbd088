// The exact sum of amount texts, which totals of totals are made with.
#include "core/model/field_texts.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Each case adds its texts in order to a fresh ExactAmountSum and compares the total text. The
// cases show that texts which do not read wholly as numbers are skipped, so "3abc" adds nothing
// and the total is 2. They also show that infinities pass through, and that +inf with -inf, or any
// nan, gives "nan".
TEST(ExactAmountSum, AddsShownAmountsWithoutBinaryRounding) {
    struct Case {
        std::vector<const char*> amounts;
        const char* total;
    };
    // One hundred copies of "0.1", whose exact sum is 10.
    const std::vector<const char*> hundred_tenths(100, "0.1");
    const Case cases[] = {
        {{}, "0"},
        {hundred_tenths, "10"},  // a binary sum shows 9.99999999999998
        {{"999.99", "0.01"}, "1000"},
        {{"-20", "7.5"}, "-12.5"},
        {{"-0.5", "0.25"}, "-0.25"},
        {{"5", "-5"}, "0"},
        {{"1.5e+15", "1"}, "1500000000000001"},
        {{"0.000123456789012345", "2"}, "2.000123456789012345"},
        {{"1e+300", "-1e+300", "0.5"}, "0.5"},
        {{"not a number", "2", "3abc"}, "2"},
        {{"inf", "1"}, "inf"},
        {{"-inf", "1"}, "-inf"},
        {{"inf", "-inf"}, "nan"},
        {{"nan", "1"}, "nan"},
    };
    for (const Case& c : cases) {
        ExactAmountSum sum;
        for (const char* amount : c.amounts) {
            sum.Add(amount);
        }
        EXPECT_EQ(c.total, sum.Total().ToStdString())
            << c.amounts.size() << " amounts, first " << (c.amounts.empty() ? "" : c.amounts[0]);
    }
}

// FormatTotalCost shows 3 × 0.1 as "0.3". Three hundred such texts summed exactly give 90, while
// the same products added as doubles drift away from 90. The second check proves that the drift is
// real, so the first one means something.
TEST(ExactAmountSum, SumsWhatFormatTotalCostShows) {
    // Totals that only look exact: 3 x 0.1 is 0.30000000000000004 in binary, shown "0.3".
    ExactAmountSum sum;
    double binary = 0;
    for (int i = 0; i < 300; ++i) {
        const wxString total = FormatTotalCost("3", "0.1");
        ASSERT_EQ("0.3", total);
        sum.Add(total);
        binary += 3 * 0.1;
    }
    EXPECT_EQ("90", sum.Total());
    EXPECT_NE("90", FormatAmount(binary));
}

}  // namespace
