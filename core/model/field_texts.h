// How the text fields of an asset are read as numbers and dates, and how the total
// cost is written. Every value is held as text; these are the one place that reads it.
#pragma once

#include <wx/string.h>

class wxDateTime;

// The number at the start of the text, after blanks, as wcstol/wcstod read it in the C
// locale; 0 when the text starts with no number or the number is out of range. Only decimal
// numbers count, written with a point: "inf", "nan" and hexadecimal forms are no numbers.
// These and the writers below never look at the process's locale: a German LC_NUMERIC
// would otherwise read "7.5" as 7 and write "7,5".
long ReadLeadingLong(const wxString& text);
double ReadLeadingDouble(const wxString& text);

// Whether the text is a whole number of 0 or more as a quantity is typed: digits only, within
// the range of a long.
bool IsPlainWholeNumber(const wxString& text);
// Whether the text is a decimal number of 0 or more as an amount is typed: digits with at most
// one decimal point ("1250.50", "3", ".5"); no sign, exponent, separator or blank.
bool IsPlainDecimalNumber(const wxString& text);

// The total cost of quantity x cost per item, exact up to 15 significant digits, without
// exponent form below 1e15 and without trailing zeros ("7.5", "20", "1234567"). An amount
// too large for a double is out of range and, like a text out of range, counts as 0.
wxString FormatTotalCost(const wxString& quantity, const wxString& cost_per_item);
wxString FormatAmount(double value);

// Whether a web site may become a link: it begins with "http://" or "https://", in any
// letter case. Anything else (a javascript: address) must never be one.
bool IsWebLink(const wxString& site);
// A web site address as the asset stores it: a web link stays as typed; anything else that
// is not empty gets "http://" in front.
wxString WebsiteWithScheme(const wxString& website);

// A date text split at "/" the way wxStringTokenizer counts its pieces: empty pieces at
// the start or between separators count when text follows, empty pieces at the end don't.
struct DateTextPieces {
    int count = 0;         // number of pieces
    bool numeric = false;  // all three pieces begin with a number (only set for three)
    long day = 0;
    long month = 0;
    long year = 0;
};
DateTextPieces SplitDateText(const wxString& text);
// Whether the pieces are three numbers that make a day of the (Gregorian) calendar, in a
// year from 1 on.
bool IsCalendarDate(const DateTextPieces& pieces);

// "dd/mm/yyyy" for a date.
wxString FormatDateText(const wxDateTime& date);
// The date a typed text stands for when it is a day of the calendar written day first as
// "dd/mm/yyyy" (one or two digits for day and month, four for the year, blanks around it
// allowed); an invalid wxDateTime otherwise. Read the same under every locale.
wxDateTime ReadTypedDate(const wxString& text);
// A date text as the asset stores it, "dd/mm/yyyy" with two digits for day and month, for a
// text that is a day of the calendar typed as the form takes it (see ReadTypedDate) or
// written "yyyy-mm-dd", which no one reads two ways; empty for any other text.
wxString StoredDateText(const wxString& text);

// Adds amounts written as FormatTotalCost writes them ("7.5", "-20", "1.5e+15", "inf")
// exactly, in decimal, so that a total of totals is what adding up the shown texts by
// hand gives, not a binary sum with its rounding ("5937176", never "5937176.00000002").
// A text that is no such number counts as 0.
class ExactAmountSum {
public:
    void Add(const wxString& amount);
    // The sum without exponent form and trailing zeros ("0" for none); "inf", "-inf" or
    // "nan" when an added amount was not finite.
    wxString Total() const;

private:
    // The finite part: digits least significant first, m_scale of them after the point.
    std::string m_digits;
    int m_scale = 0;
    bool m_negative = false;
    bool m_plus_infinity = false;
    bool m_minus_infinity = false;
    bool m_nan = false;
};
