// Reading quantities, costs and dates from field texts, and writing totals and dates.
#include "model/field_texts.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cwchar>
#include <string>

#include <wx/datetime.h>
#include <wx/tokenzr.h>

namespace {

constexpr int kTotalSignificantDigits = 15;
constexpr double kExponentFormFrom = 1e15;
const wxString kDateSeparator = "/";

}  // namespace

long ReadLeadingLong(const wxString& text) {
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    errno = 0;
    const long value = std::wcstol(start, &end, 10);
    if (end == start || errno == ERANGE) {
        return 0;
    }
    return value;
}

double ReadLeadingDouble(const wxString& text) {
    const wchar_t* start = text.wc_str();
    wchar_t* end = nullptr;
    errno = 0;
    const double value = std::wcstod(start, &end);
    if (end == start || errno == ERANGE) {
        return 0;
    }
    return value;
}

wxString FormatAmount(double value) {
    char buffer[512];
    const double magnitude = std::fabs(value);
    if (!std::isfinite(value) || magnitude == 0 || magnitude >= kExponentFormFrom ||
        magnitude >= 1e-4) {
        // %.15g writes no exponent for 1e-4 <= |v| < 1e15 and drops trailing zeros.
        std::snprintf(buffer, sizeof buffer, "%.*g", kTotalSignificantDigits, value);
        // A product such as -1 x 0 is no negative amount.
        return std::string(buffer) == "-0" ? wxString("0") : wxString(buffer);
    }
    // Small amounts: fixed notation with as many decimals as 15 significant digits need.
    const int leading_zeros = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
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

wxString FormatTotalCost(const wxString& quantity, const wxString& cost_per_item) {
    return FormatAmount(static_cast<double>(ReadLeadingLong(quantity)) *
                        ReadLeadingDouble(cost_per_item));
}

DateTextPieces SplitDateText(const wxString& text) {
    DateTextPieces pieces;
    wxStringTokenizer tokenizer(text, kDateSeparator);
    pieces.count = static_cast<int>(tokenizer.CountTokens());
    if (pieces.count != 3) {
        return pieces;
    }
    long* values[] = {&pieces.day, &pieces.month, &pieces.year};
    pieces.numeric = true;
    for (long* value : values) {
        const wxString piece = tokenizer.GetNextToken();
        const wchar_t* start = piece.wc_str();
        wchar_t* end = nullptr;
        errno = 0;
        *value = std::wcstol(start, &end, 10);
        if (end == start || errno == ERANGE) {
            pieces.numeric = false;
            *value = 0;
        }
    }
    return pieces;
}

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
    return date.Format("%d/%m/%Y");
}
