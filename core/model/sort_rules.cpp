// The order of assets by a column's texts.
#include "core/model/sort_rules.h"

#include "core/model/field_texts.h"

#include <cmath>
#include <utility>

namespace {

// Three-way result from operator< alone: -1, 0 or 1. For bools, false sorts before true.
template <typename Number>
int CompareValues(Number a, Number b) {
    return a < b ? -1 : (b < a ? 1 : 0);
}

}  // namespace

int CompareAmounts(double a, double b) {
    const bool a_nan = std::isnan(a);
    const bool b_nan = std::isnan(b);
    // With a NaN, only the NaN flags are compared. For a = NaN and b = 3, CompareValues(true,
    // false) gives 1, so NaN goes last; two NaNs compare equal.
    if (a_nan || b_nan) {
        return CompareValues(a_nan, b_nan);
    }
    return CompareValues(a, b);
}

int CompareTexts(const wxString& a, const wxString& b) {
    const int ignoring_case = a.CmpNoCase(b);
    // A case-insensitive tie falls back to the case-sensitive Cmp, so "Apple" and "apple" still
    // get a fixed order.
    return ignoring_case != 0 ? ignoring_case : a.Cmp(b);
}

int CompareDateTexts(const wxString& a, const wxString& b) {
    const DateTextPieces date_a = SplitDateText(a);
    const DateTextPieces date_b = SplitDateText(b);
    const bool a_is_date = IsCalendarDate(date_a);
    const bool b_is_date = IsCalendarDate(date_b);
    // A calendar date sorts before any text that is not one.
    if (a_is_date != b_is_date) {
        return a_is_date ? -1 : 1;
    }
    if (a_is_date) {
        // Year, then month, then day; the first part that differs decides.
        for (const auto& [part_a, part_b] :
             {std::pair(date_a.year, date_b.year), std::pair(date_a.month, date_b.month),
              std::pair(date_a.day, date_b.day)}) {
            if (const int by_part = CompareValues(part_a, part_b); by_part != 0) {
                return by_part;
            }
        }
    }
    // Equal dates and pairs of non-dates are ordered by their texts.
    return CompareTexts(a, b);
}

int CompareColumnTexts(SortKind kind, const wxString& text1, const wxString& text2, double value1,
                       double value2) {
    int by_value = 0;
    switch (kind) {
        case SortKind::kDate:
            return CompareDateTexts(text1, text2);
        case SortKind::kText:
            return CompareTexts(text1, text2);
        case SortKind::kWholeNumber:
            by_value = CompareValues(ReadLeadingLong(text1), ReadLeadingLong(text2));
            break;
        case SortKind::kNumber:
            by_value = CompareAmounts(ReadLeadingDouble(text1), ReadLeadingDouble(text2));
            break;
        case SortKind::kTotal:
            by_value = CompareAmounts(value1, value2);
            break;
    }
    // Equal values fall back to the texts. An unlisted kind leaves by_value at 0, so its texts
    // decide too.
    return by_value != 0 ? by_value : CompareTexts(text1, text2);
}
