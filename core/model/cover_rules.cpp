// The cover rules: flags, the expiry test and the expiring-soon window.
#include "core/model/cover_rules.h"

#include "core/model/asset_tree.h"
#include "core/model/field_texts.h"

#include <tuple>

namespace {

using DayKey = std::tuple<long, long, long>;  // year, month from 1, day

// Returns a tuple so that dates compare by year first, then month, then day, which is the
// comparison StateOf needs.
DayKey KeyOf(const wxDateTime& date) {
    const wxDateTime::Tm tm = date.GetTm();
    return {tm.year, static_cast<long>(tm.mon) + 1, tm.mday};  // wxDateTime counts from 0
}

ExpiryState StateOf(bool covered, const wxString& date_text, const wxDateTime& today,
                    long within_days) {
    if (!covered) {
        return ExpiryState::kNone;
    }
    // The expired test runs first. A three-piece text that is not a calendar date therefore
    // reports kExpired, and only real calendar dates go on to the window test below.
    if (IsExpired(date_text, today)) {
        return ExpiryState::kExpired;
    }
    const DateTextPieces date = SplitDateText(date_text);
    if (date.count != 3 || !IsCalendarDate(date)) {
        return ExpiryState::kNone;
    }
    // With today 10/03/2024 and within_days 30, last_day is 09/04/2024. An expiry of 09/04/2024 is
    // then expiring soon, and 10/04/2024 is kNone.
    const wxDateTime last_day = today.GetDateOnly() + wxDateSpan::Days(within_days);
    return DayKey{date.year, date.month, date.day} <= KeyOf(last_day) ? ExpiryState::kExpiringSoon
                                                                      : ExpiryState::kNone;
}

}  // namespace

bool IsFlagSet(const wxString& flag) {
    static const wxString yes(kYes);  // converted once, not for every comparison
    // The comparison ignores letter case, so "yes" and "YES" count as set, but "Y" does not.
    return flag.IsSameAs(yes, false);
}

CoverDay CoverDayOf(const wxDateTime& date) {
    const wxDateTime::Tm tm = date.GetTm();
    return {tm.year, static_cast<long>(tm.mon) + 1, tm.mday};  // wxDateTime counts from 0
}

bool IsExpiredOn(const wxString& date_text, const CoverDay& today) {
    const DateTextPieces date = SplitDateText(date_text);
    if (date.count != 3) {
        return false;
    }
    if (!IsCalendarDate(date)) {
        return true;
    }
    // Compares the year, then the month, then the day. An equal day counts as expired: with today
    // 10/03/2024, "10/03/2024" is expired and "11/03/2024" is not.
    if (date.year != today.year) {
        return date.year < today.year;
    }
    if (date.month != today.month) {
        return date.month < today.month;
    }
    return date.day <= today.day;
}

bool IsExpired(const wxString& date_text, const wxDateTime& today) {
    return IsExpiredOn(date_text, CoverDayOf(today));
}

ExpiryState InsuranceExpiryState(const MyAssetTreeModelNode& asset, const wxDateTime& today,
                                 long within_days) {
    return StateOf(IsFlagSet(asset.m_insured), asset.m_insurance_expiry, today, within_days);
}

ExpiryState WarrantyExpiryState(const MyAssetTreeModelNode& asset, const wxDateTime& today,
                                long within_days) {
    return StateOf(IsFlagSet(asset.m_has_warranty), asset.m_warranty_expiry, today, within_days);
}
