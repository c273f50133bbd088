// Reading quantities, costs and dates from field texts, and writing totals and dates.
#include "model/field_texts.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/wxcrt.h>
#include <wx/tokenzr.h>

namespace {

// Significant digits FormatAmount writes, as many decimal digits as a double carries.
constexpr int kTotalSignificantDigits = 15;
// From this magnitude up, %.15g writes an exponent, so 1e15 comes out as "1e+15".
constexpr double kExponentFormFrom = 1e15;
const wxString kDateSeparator = "/";
constexpr char kDecimalPoint = '.';
// A typed date needs a four-digit year and one or two digits for day and month.
constexpr size_t kTypedYearDigits = 4;
constexpr size_t kMostDayOrMonthDigits = 2;

// Only ASCII digits count, so a run taken by TakeDigits never holds a sign, a space or another
// script's digits.
bool IsDigit(wxUniChar c) {
    return c >= '0' && c <= '9';
}

// Appends the run of ASCII digits that starts at `at` to `out`; the position after it.
size_t TakeDigits(const wxString& text, size_t at, std::string& out) {
    while (at < text.length() && IsDigit(text[at])) {
        out += static_cast<char>(text[at].GetValue());
        ++at;
    }
    return at;
}

}  // namespace

long ReadLeadingLong(const wxString& text) {
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    // wcstol sets errno only on failure, so a value left from an earlier call would be read as an
    // overflow.
    errno = 0;
    const long value = std::wcstol(start, &end, 10);
    // No digits ("", "abc") and overflow both give 0 rather than a clamped value, while "12 pcs"
    // gives 12; leading whitespace and a sign are accepted.
    if (end == start || errno == ERANGE) {
        return 0;
    }
    return value;
}

double ReadLeadingDouble(const wxString& text) {
    // The decimal number at the start, taken by hand: wcstod would also read "inf", "nan"
    // and hexadecimal forms, and expects the locale's decimal separator.
    size_t at = 0;
    while (at < text.length() && wxIsspace(text[at])) {
        ++at;
    }
    std::string number;
    // A '+' is dropped because from_chars rejects a leading plus sign.
    if (at < text.length() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') {
            number += '-';
        }
        ++at;
    }
    const size_t sign_length = number.length();
    at = TakeDigits(text, at, number);
    if (at < text.length() && text[at] == kDecimalPoint) {
        number += '.';
        at = TakeDigits(text, at + 1, number);
    }
    // Digits without sign or point: "." gives 0 and reads as 0, while "-.5" gives 1 and reads as
    // -0.5.
    const size_t mantissa_digits =
        number.length() - sign_length - (number.find('.') == std::string::npos ? 0 : 1);
    if (mantissa_digits == 0) {
        return 0;
    }
    // An exponent counts only when digits follow its "e" and sign.
    if (at < text.length() && (text[at] == 'e' || text[at] == 'E')) {
        // "3e" or "3e+" leave the exponent off, so they read as 3.
        size_t digits_at = at + 1;
        std::string exponent = "e";
        if (digits_at < text.length() && (text[digits_at] == '-' || text[digits_at] == '+')) {
            exponent += static_cast<char>(text[digits_at].GetValue());
            ++digits_at;
        }
        if (TakeDigits(text, digits_at, exponent) > digits_at) {
            number += exponent;
        }
    }
    double value = 0;
    const std::from_chars_result read =
        std::from_chars(number.data(), number.data() + number.size(), value);
    // "1e999" is out of range for from_chars and reads as 0, as does any result that is not
    // finite.
    if (read.ec != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

// Only unsigned digits to the end that fit in a long: "007" passes, while "", "-1", " 7" and a
// twenty-digit run do not.
bool IsPlainWholeNumber(const wxString& text) {
    std::string digits;
    if (text.empty() || TakeDigits(text, 0, digits) != text.length()) {
        return false;
    }
    long value = 0;
    const std::from_chars_result read =
        std::from_chars(digits.data(), digits.data() + digits.size(), value);
    return read.ec == std::errc();
}

// Digits with at most one point: "3." and ".5" pass, "." and "" fail; there is no range check.
bool IsPlainDecimalNumber(const wxString& text) {
    std::string digits;
    size_t at = TakeDigits(text, 0, digits);
    if (at < text.length() && text[at] == kDecimalPoint) {
        at = TakeDigits(text, at + 1, digits);
    }
    return at == text.length() && !digits.empty();
}

wxString FormatAmount(double value) {
    // A sum or product beyond the range of a double counts as 0, like an amount out of range.
    if (!std::isfinite(value)) {
        value = 0;
    }
    // Enough room: the fixed branch runs only below 1e-4, and even the smallest double needs 323
    // leading zeros plus 15 digits, about 341 characters with sign and point.
    char buffer[512];
    const double magnitude = std::fabs(value);
    // Zero and every magnitude from 1e-4 up take %g, so 2 x 1.5 gives "3".
    if (magnitude == 0 || magnitude >= kExponentFormFrom || magnitude >= 1e-4) {
        // %.15g writes no exponent for 1e-4 <= |v| < 1e15 and drops trailing zeros.
        std::snprintf(buffer, sizeof buffer, "%.*g", kTotalSignificantDigits, value);
        // A product such as -1 x 0 is no negative amount.
        return std::string(buffer) == "-0" ? wxString("0") : wxString(buffer);
    }
    // Small amounts: fixed notation with as many decimals as 15 significant digits need.
    const int leading_zeros = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
    // For 0.00001234, log10 is about -4.9, so leading_zeros is 4 and 19 decimals give
    // "0.0000123400000000000", which is trimmed below to "0.00001234".
    std::snprintf(buffer, sizeof buffer, "%.*f", leading_zeros + kTotalSignificantDigits, value);
    std::string text(buffer);
    while (!text.empty() && text.back() == '0') {
        text.pop_back();
    }
    if (!text.empty() && text.back() == '.') {
        text.pop_back();
    }
    return wxString(text);
}

// Only the whole part of the quantity counts: "2.5" x "3" is "6". An unreadable text makes its
// factor 0 and the total "0".
wxString FormatTotalCost(const wxString& quantity, const wxString& cost_per_item) {
    return FormatAmount(static_cast<double>(ReadLeadingLong(quantity)) *
                        ReadLeadingDouble(cost_per_item));
}

DateTextPieces SplitDateText(const wxString& text) {
    DateTextPieces pieces;
    wxStringTokenizer tokenizer(text, kDateSeparator);
    // count keeps the real number of pieces, so callers can tell a text that is no date from a bad
    // date.
    pieces.count = static_cast<int>(tokenizer.CountTokens());
    if (pieces.count != 3) {
        return pieces;
    }
    // Pieces are read in day, month, year order.
    long* values[] = {&pieces.day, &pieces.month, &pieces.year};
    pieces.numeric = true;
    for (long* value : values) {
        const wxString piece = tokenizer.GetNextToken();
        const wchar_t* start = piece.wc_str();
        wchar_t* end = nullptr;
        // wcstol stops at the first non-digit, so "12a/05/2020" still counts as numeric with day
        // 12.
        errno = 0;
        *value = std::wcstol(start, &end, 10);
        if (end == start || errno == ERANGE) {
            pieces.numeric = false;
            *value = 0;
        }
    }
    return pieces;
}

// The month is checked against 1..12 before it indexes kDaysInMonth. 29/02/2000 passes, and
// 29/02/1900 fails by the century rule.
bool IsCalendarDate(const DateTextPieces& pieces) {
    static const long kDaysInMonth[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    constexpr long kMonthsPerYear = 12;
    constexpr long kFebruary = 2;
    if (pieces.count != 3 || !pieces.numeric || pieces.year < 1 || pieces.month < 1 ||
        pieces.month > kMonthsPerYear || pieces.day < 1) {
        return false;
    }
    const long year = pieces.year;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const long days = pieces.month == kFebruary && leap ? 29 : kDaysInMonth[pieces.month - 1];
    return pieces.day <= days;
}

wxString FormatDateText(const wxDateTime& date) {
    // Day and month are zero-padded, so 5 March 2024 is "05/03/2024".
    return date.Format("%d/%m/%Y");
}

// Stricter than SplitDateText: trimming applies only to the whole text, and every piece must be
// all digits, so " 5/3/2024 " is read but "5 /3/2024" and "+5/3/2024" are not.
wxDateTime ReadTypedDate(const wxString& text) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    // '\0' as the escape character means no character escapes a "/".
    const wxArrayString pieces = wxSplit(trimmed, kDateSeparator[0], '\0');
    if (pieces.size() != 3) {
        return wxDateTime();
    }
    const size_t most_digits[] = {kMostDayOrMonthDigits, kMostDayOrMonthDigits, kTypedYearDigits};
    const size_t least_digits[] = {1, 1, kTypedYearDigits};
    DateTextPieces date;
    date.count = 3;
    date.numeric = true;
    long* values[] = {&date.day, &date.month, &date.year};
    for (size_t k = 0; k < 3; ++k) {
        std::string digits;
        const wxString& piece = pieces[k];
        // "5/12/2024" passes, "05/12/24" fails on the year's length and "5/123/2024" on the
        // month's. At most four digits also keeps stol in range.
        if (TakeDigits(piece, 0, digits) != piece.length() || digits.length() < least_digits[k] ||
            digits.length() > most_digits[k]) {
            return wxDateTime();
        }
        *values[k] = std::stol(digits);
    }
    if (!IsCalendarDate(date)) {
        return wxDateTime();
    }
    // wxDateTime::Month counts January as 0.
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day),
                      static_cast<wxDateTime::Month>(date.month - 1), static_cast<int>(date.year));
}
