// How a column's texts order the assets when the user sorts by it: dates by day, amounts by
// value, other texts ignoring letter case. The tree view sorts by these.
#pragma once

#include <wx/string.h>

enum class SortKind { kText, kDate, kWholeNumber, kNumber, kTotal };

// Texts ignoring letter case; texts that differ only in case still get a fixed order.
int CompareTexts(const wxString& a, const wxString& b);

// Calendar dates by day, earliest first, before every text that is no date ("Not
// insured", "Has no warranty", 31/02/2020), which follow as texts.
int CompareDateTexts(const wxString& a, const wxString& b);

// Amounts by value; something that is not a number (never expected) goes last, so the
// order stays a strict one.
int CompareAmounts(double a, double b);

// Two texts of a column of the kind: amounts as the total reads them, equal amounts written
// differently ("2", "2 pcs") then by their texts. A total is compared by its value, which
// the caller works out (a total is compared many times in one sort): `value1` and `value2`
// are used for SortKind::kTotal only.
int CompareColumnTexts(SortKind kind, const wxString& text1, const wxString& text2,
                       double value1 = 0, double value2 = 0);
