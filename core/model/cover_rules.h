// When an asset's insurance or warranty counts as set, expired or expiring soon. The report,
// the summary and the tree's colours all judge cover by these, so they always agree.
#pragma once

#include <wx/datetime.h>
#include <wx/string.h>

class MyAssetTreeModelNode;

// How many days ahead "expiring soon" looks unless told otherwise.
constexpr long kDefaultExpiringWithinDays = 30;

// Whether an insured or warranty flag counts as set for the expiry warnings: "Yes" in any
// letter case.
bool IsFlagSet(const wxString& flag);

// Whether an expiry date text ("dd/mm/yyyy") is today or earlier. A text that does not
// split into three pieces at "/" is no date and never expired; three pieces that do not
// make a calendar date (31/02/2020, 00/05/2020, aa/bb/cccc) count as expired, so the
// report flags them for the user to check.
bool IsExpired(const wxString& date_text, const wxDateTime& today);

// A day as the expiry test compares it, months counted from 1: worked out once for a whole
// report rather than for every date in it.
struct CoverDay {
    long year;
    long month;
    long day;
};
CoverDay CoverDayOf(const wxDateTime& date);
// IsExpired for a day already worked out.
bool IsExpiredOn(const wxString& date_text, const CoverDay& today);

enum class ExpiryState {
    kNone,          // no cover, no date, or a date further ahead than the window
    kExpired,       // what the report warns about: today or earlier (or no calendar date)
    kExpiringSoon,  // a calendar date after today and at most within_days after it
};

// The insurance expiry when the asset is insured, and the warranty expiry when it has a
// warranty, judged by the report's rule for `today`.
ExpiryState InsuranceExpiryState(const MyAssetTreeModelNode& asset, const wxDateTime& today,
                                 long within_days);
ExpiryState WarrantyExpiryState(const MyAssetTreeModelNode& asset, const wxDateTime& today,
                                long within_days);
