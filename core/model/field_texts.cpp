// Reading quantities, costs and dates from field texts, and writing totals and dates.
#include "core/model/field_texts.h"

#include <charconv>
#include <cmath>
#include <string>

#include <wx/arrstr.h>
#include <wx/datetime.h>
#include <wx/tokenzr.h>

namespace {

constexpr int kTotalSignificantDigits = 15;
constexpr double kExponentFormFrom = 1e15;
const wxString kDateSeparator = "/";
constexpr char kDecimalPoint = '.';
constexpr size_t kTypedYearDigits = 4;
constexpr size_t kMostDayOrMonthDigits = 2;
// The first is the one an address without a scheme gets.
const char* const kWebLinkSchemes[] = {"http://", "https://"};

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

// The blanks before a number, the same in every locale: those of the C locale's isspace.
size_t SkipBlanks(const wxString& text, size_t at) {
    static const wxString kBlanks = " \t\n\v\f\r";
    while (at < text.length() && kBlanks.find(text[at]) != wxString::npos) {
        ++at;
    }
    return at;
}

// Takes the sign at `at`, if there is one, into `number` (a "+" adds nothing); returns where
// the digits start.
size_t TakeSign(const wxString& text, size_t at, std::string& number) {
    if (at < text.length() && (text[at] == '-' || text[at] == '+')) {
        if (text[at] == '-') {
            number += '-';
        }
        ++at;
    }
    return at;
}

// The whole number that starts at `at` (a sign, then digits), read without the C library,
// whose conversions follow the locale. False when no digit follows or it is out of range.
bool ReadSignedLong(const wxString& text, size_t at, long& value) {
    std::string number;
    at = TakeSign(text, at, number);
    const size_t sign_length = number.length();
    TakeDigits(text, at, number);
    if (number.length() == sign_length) {
        return false;
    }
    return std::from_chars(number.data(), number.data() + number.size(), value).ec == std::errc();
}

}  // namespace

bool IsWebLink(const wxString& site) {
    static const wxString schemes[] = {kWebLinkSchemes[0], kWebLinkSchemes[1]};
    for (const wxString& scheme : schemes) {
        if (site.Left(scheme.length()).IsSameAs(scheme, false)) {
            return true;
        }
    }
    return false;
}

wxString WebsiteWithScheme(const wxString& website) {
    if (website.empty() || IsWebLink(website)) {
        return website;
    }
    return kWebLinkSchemes[0] + website;
}

long ReadLeadingLong(const wxString& text) {
    long value = 0;
    return ReadSignedLong(text, SkipBlanks(text, 0), value) ? value : 0;
}

double ReadLeadingDouble(const wxString& text) {
    // The decimal number at the start, taken by hand: wcstod would also read "inf", "nan"
    // and hexadecimal forms, and expects the locale's decimal separator.
    std::string number;
    size_t at = TakeSign(text, SkipBlanks(text, 0), number);
    const size_t sign_length = number.length();
    at = TakeDigits(text, at, number);
    if (at < text.length() && text[at] == kDecimalPoint) {
        number += '.';
        at = TakeDigits(text, at + 1, number);
    }
    const size_t mantissa_digits =
        number.length() - sign_length - (number.find('.') == std::string::npos ? 0 : 1);
    if (mantissa_digits == 0) {
        return 0;
    }
    // An exponent counts only when digits follow its "e" and sign.
    if (at < text.length() && (text[at] == 'e' || text[at] == 'E')) {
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
    if (read.ec != std::errc() || !std::isfinite(value)) {
        return 0;
    }
    return value;
}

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
    // std::to_chars writes as printf does in the C locale, whatever locale the process has:
    // snprintf would write "1299,99" under a German one.
    char buffer[512];
    const double magnitude = std::fabs(value);
    if (magnitude == 0 || magnitude >= kExponentFormFrom || magnitude >= 1e-4) {
        // General form: no exponent for 1e-4 <= |v| < 1e15, no trailing zeros, as %.15g.
        const std::to_chars_result written =
            std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general,
                          kTotalSignificantDigits);
        const std::string text(buffer, written.ptr);
        // A product such as -1 x 0 is no negative amount.
        return text == "-0" ? wxString("0") : wxString(text);
    }
    // Small amounts: fixed notation with as many decimals as 15 significant digits need.
    const int leading_zeros = -static_cast<int>(std::floor(std::log10(magnitude))) - 1;
    const std::to_chars_result written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed,
                      leading_zeros + kTotalSignificantDigits);
    std::string text(buffer, written.ptr);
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
        if (!ReadSignedLong(piece, SkipBlanks(piece, 0), *value)) {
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

namespace {

// The three numbers of a date text, in the order the text has them, each piece all digits
// and of the given lengths; false for any other text. `least` and `most` count the digits of
// each piece.
bool ReadDatePieces(const wxString& text, wxUniChar separator, const size_t (&least)[3],
                    const size_t (&most)[3], long* (&values)[3]) {
    const wxArrayString pieces = wxSplit(text, separator, '\0');
    if (pieces.size() != 3) {
        return false;
    }
    for (size_t k = 0; k < 3; ++k) {
        std::string digits;
        const wxString& piece = pieces[k];
        if (TakeDigits(piece, 0, digits) != piece.length() || digits.length() < least[k] ||
            digits.length() > most[k]) {
            return false;
        }
        *values[k] = std::stol(digits);
    }
    return true;
}

// A day of the calendar typed as the form takes it: day first, "/" between the pieces.
bool ReadTypedDatePieces(const wxString& text, DateTextPieces& date) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    static const size_t kLeast[] = {1, 1, kTypedYearDigits};
    static const size_t kMost[] = {kMostDayOrMonthDigits, kMostDayOrMonthDigits, kTypedYearDigits};
    long* values[] = {&date.day, &date.month, &date.year};
    date.count = 3;
    date.numeric = true;
    return ReadDatePieces(trimmed, kDateSeparator[0], kLeast, kMost, values) &&
           IsCalendarDate(date);
}

}  // namespace

wxDateTime ReadTypedDate(const wxString& text) {
    DateTextPieces date;
    if (!ReadTypedDatePieces(text, date)) {
        return wxDateTime();
    }
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date.day),
                      static_cast<wxDateTime::Month>(date.month - 1), static_cast<int>(date.year));
}

wxString StoredDateText(const wxString& text) {
    DateTextPieces date;
    bool read = ReadTypedDatePieces(text, date);
    if (!read) {
        // Year, month and day in full, as ISO 8601 writes a day: never read month first.
        constexpr char kIsoSeparator = '-';
        static const size_t kIsoDigits[] = {kTypedYearDigits, kMostDayOrMonthDigits,
                                            kMostDayOrMonthDigits};
        wxString trimmed = text;
        trimmed.Trim(true).Trim(false);
        long* values[] = {&date.year, &date.month, &date.day};
        date.count = 3;
        date.numeric = true;
        read = ReadDatePieces(trimmed, kIsoSeparator, kIsoDigits, kIsoDigits, values) &&
               IsCalendarDate(date);
    }
    if (!read) {
        return wxString();
    }
    return wxString::Format("%02ld/%02ld/%04ld", date.day, date.month, date.year);
}

namespace {

// The largest power of ten an amount text may carry; doubles end near 1e308 and 1e-324.
constexpr long kMaxAmountExponent = 400;

// |value| = digits (least significant first) x 10^-scale.
struct DecimalAmount {
    bool negative = false;
    std::string digits;
    int scale = 0;
};

// A decimal number with optional sign, fraction and exponent, and nothing else.
bool ParseDecimalAmount(const std::string& text, DecimalAmount& amount) {
    size_t pos = 0;
    if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
        amount.negative = text[pos++] == '-';
    }
    std::string most_first;
    int fraction_digits = 0;
    bool point = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (c >= '0' && c <= '9') {
            most_first += c;
            fraction_digits += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (most_first.empty()) {
        return false;
    }
    long exponent = 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        bool exponent_negative = false;
        if (pos < text.size() && (text[pos] == '-' || text[pos] == '+')) {
            exponent_negative = text[pos++] == '-';
        }
        const size_t exponent_start = pos;
        for (; pos < text.size() && text[pos] >= '0' && text[pos] <= '9'; ++pos) {
            exponent = exponent * 10 + (text[pos] - '0');
            if (exponent > kMaxAmountExponent) {
                return false;
            }
        }
        if (pos == exponent_start) {
            return false;
        }
        exponent = exponent_negative ? -exponent : exponent;
    }
    if (pos != text.size()) {
        return false;
    }
    amount.digits.assign(most_first.rbegin(), most_first.rend());
    long scale = fraction_digits - exponent;
    if (scale < 0) {
        amount.digits.insert(0, static_cast<size_t>(-scale), '0');
        scale = 0;
    }
    amount.scale = static_cast<int>(scale);
    return true;
}

void DropLeadingZeros(std::string& digits) {
    while (!digits.empty() && digits.back() == '0') {
        digits.pop_back();
    }
}

// -1, 0 or 1 as |a| is smaller, equal or larger than |b|; both without leading zeros.
int CompareMagnitudes(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    for (size_t i = a.size(); i-- > 0;) {
        if (a[i] != b[i]) {
            return a[i] < b[i] ? -1 : 1;
        }
    }
    return 0;
}

std::string AddMagnitudes(const std::string& a, const std::string& b) {
    std::string sum;
    int carry = 0;
    for (size_t i = 0; i < a.size() || i < b.size() || carry; ++i) {
        const int digit = carry + (i < a.size() ? a[i] - '0' : 0) + (i < b.size() ? b[i] - '0' : 0);
        sum += static_cast<char>('0' + digit % 10);
        carry = digit / 10;
    }
    return sum;
}

// larger - smaller, where |larger| >= |smaller|.
std::string SubtractMagnitudes(const std::string& larger, const std::string& smaller) {
    std::string difference;
    int borrow = 0;
    for (size_t i = 0; i < larger.size(); ++i) {
        int digit = larger[i] - '0' - borrow - (i < smaller.size() ? smaller[i] - '0' : 0);
        borrow = digit < 0 ? 1 : 0;
        difference += static_cast<char>('0' + digit + 10 * borrow);
    }
    DropLeadingZeros(difference);
    return difference;
}

}  // namespace

void ExactAmountSum::Add(const wxString& amount) {
    const std::string text = amount.ToStdString();
    if (text == "inf" || text == "+inf") {
        m_plus_infinity = true;
        return;
    }
    if (text == "-inf") {
        m_minus_infinity = true;
        return;
    }
    if (text == "nan" || text == "-nan") {
        m_nan = true;
        return;
    }
    DecimalAmount value;
    if (!ParseDecimalAmount(text, value)) {
        return;
    }
    if (value.scale < m_scale) {
        value.digits.insert(0, static_cast<size_t>(m_scale - value.scale), '0');
    } else if (value.scale > m_scale) {
        m_digits.insert(0, static_cast<size_t>(value.scale - m_scale), '0');
        m_scale = value.scale;
    }
    DropLeadingZeros(value.digits);
    DropLeadingZeros(m_digits);
    if (value.negative == m_negative) {
        m_digits = AddMagnitudes(m_digits, value.digits);
    } else if (CompareMagnitudes(m_digits, value.digits) >= 0) {
        m_digits = SubtractMagnitudes(m_digits, value.digits);
    } else {
        m_digits = SubtractMagnitudes(value.digits, m_digits);
        m_negative = value.negative;
    }
}

wxString ExactAmountSum::Total() const {
    if (m_nan || (m_plus_infinity && m_minus_infinity)) {
        return "nan";
    }
    if (m_plus_infinity || m_minus_infinity) {
        return m_plus_infinity ? "inf" : "-inf";
    }
    std::string digits = m_digits;
    if (digits.size() <= static_cast<size_t>(m_scale)) {
        digits.append(static_cast<size_t>(m_scale) - digits.size() + 1, '0');
    }
    // Most significant first, then the point, then the fraction without trailing zeros.
    std::string whole(digits.rbegin(), digits.rend() - m_scale);
    std::string fraction(digits.rend() - m_scale, digits.rend());
    while (!fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    const size_t first = whole.find_first_not_of('0');
    whole = first == std::string::npos ? "0" : whole.substr(first);
    std::string text = whole + (fraction.empty() ? "" : "." + fraction);
    if (m_negative && text != "0") {
        text = "-" + text;
    }
    return wxString(text);
}
