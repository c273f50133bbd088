// Amounts and typed dates read from field texts: only decimal numbers count, read the same
// under every locale, and a typed date is a day of the calendar written day first.
#include "core/model/field_texts.h"

#include <clocale>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace {

struct TotalCase {
    const char* quantity;
    const char* cost;
    const char* total;
};

TEST(AmountTexts, NoInfinityNanOrHexadecimalReachesATotal) {
    const TotalCase cases[] = {
        {"2", "inf", "0"},
        {"2", "-INFINITY", "0"},
        {"0", "inf", "0"},
        {"2", "nan", "0"},
        {"1", "NAN(123)", "0"},
        {"2", "0x10", "0"},
        {"2", "0x1p3", "0"},
        {"0x10", "3", "0"},
        {"2", " +1.5", "3"},
        {"2", "1.5e2", "300"},
        {"2", "1.5e", "3"},
        {"2", "1.5e+x", "3"},
        {"2", ".5", "1"},
        {"2", "5.", "10"},
        {"2", ".", "0"},
        {"2", "-", "0"},
        {"2", "1,250.50", "2"},
        {"1000000000", "1e300", "0"},
        {"9000000000000000000", "1e308", "0"},  // the product is beyond a double
    };
    for (const TotalCase& c : cases) {
        EXPECT_EQ(c.total, FormatTotalCost(c.quantity, c.cost))
            << "quantity \"" << c.quantity << "\" cost \"" << c.cost << "\"";
    }
    EXPECT_EQ("0", FormatAmount(1e308 * 10));
}

// While one lives, the process's numeric locale is the given one, as a program that takes
// up the user's whole locale has it; the C library's conversions then write "1299,99".
class ScopedNumericLocale {
public:
    ScopedNumericLocale(int category, const char* name) : m_saved(std::setlocale(LC_ALL, nullptr)) {
        m_set = std::setlocale(category, name) != nullptr;
    }
    ~ScopedNumericLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    bool Set() const { return m_set; }

private:
    std::string m_saved;
    bool m_set = false;
};

// The figures the program reads and writes, one text each, to be compared across locales.
std::vector<std::string> FiguresRead() {
    std::vector<std::string> figures;
    for (double amount : {1299.99, 8762.99, 6555332.23, 0.5, 1.5e15, 0.000123456789, 1e-7}) {
        figures.push_back(FormatAmount(amount).ToStdString());
    }
    figures.push_back(FormatTotalCost("3", "433.33").ToStdString());
    figures.push_back(FormatTotalCost(" 12", "\t17.75").ToStdString());
    ExactAmountSum sum;
    for (const char* amount : {"1299.99", "7463", "0.01", "1.5e+15"}) {
        sum.Add(amount);
    }
    figures.push_back(sum.Total().ToStdString());
    for (const char* text : {"1299.99", "1299,99", " -7.5e1", "0x10"}) {
        // Hundredths as a whole number: std::to_string of a double follows the locale.
        figures.push_back(std::to_string(std::llround(ReadLeadingDouble(text) * 100)));
    }
    for (const char* text : {" 12", "+7", "-3x", "99999999999999999999"}) {
        figures.push_back(std::to_string(ReadLeadingLong(text)));
    }
    const DateTextPieces date = SplitDateText(" 1/+2/2024");
    figures.push_back(std::to_string(date.day) + "/" + std::to_string(date.month) + "/" +
                      std::to_string(date.year) + (date.numeric ? " numeric" : ""));
    return figures;
}

// A program running under a German locale once wrote 1299.99 as "1299,99" and read it back
// as 1299: the point is the decimal separator in every locale, whole or numeric only.
TEST(AmountTexts, FiguresAreTheSameUnderEveryLocale) {
    const std::vector<std::string> in_c = FiguresRead();
    const std::vector<std::string> expected_start = {
        "1299.99",        "8762.99",   "6555332.23", "0.5", "1.5e+15",
        "0.000123456789", "0.0000001", "1299.99",    "213", "1500000000008763"};
    ASSERT_LE(expected_start.size(), in_c.size());
    EXPECT_EQ(expected_start,
              std::vector<std::string>(in_c.begin(), in_c.begin() + expected_start.size()));
    const struct {
        int category;
        const char* name;
    } locales[] = {{LC_ALL, "en_US.UTF-8"}, {LC_ALL, "en_GB.UTF-8"}, {LC_ALL, "de_DE.UTF-8"},
                   {LC_ALL, "fr_FR.UTF-8"}, {LC_ALL, "es_ES.UTF-8"}, {LC_NUMERIC, "de_DE.UTF-8"}};
    for (const auto& locale : locales) {
        SCOPED_TRACE(std::string(locale.category == LC_ALL ? "LC_ALL=" : "LC_NUMERIC=") +
                     locale.name);
        const ScopedNumericLocale scoped(locale.category, locale.name);
        if (!scoped.Set()) {
            ADD_FAILURE() << "locale " << locale.name << " is missing (scripts/install-deps.sh)";
            continue;
        }
        char probe[16];
        std::snprintf(probe, sizeof probe, "%.2f", 1299.99);
        const bool comma_locale = std::string(locale.name).rfind("en_", 0) != 0;
        // The C library really writes a comma here, so the figures below prove something.
        EXPECT_EQ(comma_locale ? "1299,99" : "1299.99", std::string(probe));
        EXPECT_EQ(in_c, FiguresRead());
    }
}

TEST(AmountTexts, PlainNumbersAsTyped) {
    struct Case {
        const char* text;
        bool whole;
        bool decimal;
    };
    const Case cases[] = {
        {"0", true, true},
        {"12", true, true},
        {"007", true, true},
        {"1250.50", false, true},
        {".5", false, true},
        {"5.", false, true},
        {"", false, false},
        {".", false, false},
        {"1,250.50", false, false},
        {"1 250", false, false},
        {"-2", false, false},
        {"+2", false, false},
        {" 2", false, false},
        {"2.5.1", false, false},
        {"1e3", false, false},
        {"inf", false, false},
        {"nan", false, false},
        {"0x10", false, false},
        {"abc", false, false},
        {"\xd9\xa3", false, false},             // an Arabic-Indic digit three, as UTF-8
        {"99999999999999999999", false, true},  // beyond a long, but a fine amount
    };
    for (const Case& c : cases) {
        const wxString text = wxString::FromUTF8(c.text);
        EXPECT_EQ(c.whole, IsPlainWholeNumber(text)) << c.text;
        EXPECT_EQ(c.decimal, IsPlainDecimalNumber(text)) << c.text;
    }
}

TEST(DateTexts, ATypedDateIsDayMonthAndAFourDigitYear) {
    const std::pair<const char*, wxDateTime> dates[] = {
        {"15/06/2024", wxDateTime(15, wxDateTime::Jun, 2024)},
        {"03/10/2021", wxDateTime(3, wxDateTime::Oct, 2021)},
        {"3/4/2011", wxDateTime(3, wxDateTime::Apr, 2011)},
        {" 29/02/2024 ", wxDateTime(29, wxDateTime::Feb, 2024)},
        {"02/02/1650", wxDateTime(2, wxDateTime::Feb, 1650)},
    };
    for (const auto& [text, date] : dates) {
        EXPECT_EQ(date, ReadTypedDate(text)) << text;
    }
    for (const char* text : {"", "15/06/24", "15/06/02024", "06/15/2024", "29/02/2023",
                             "00/01/2024", "15.06.2024", "15/06/2024/", "/15/06/2024", "15//2024",
                             "1 5/06/2024", "+1/06/2024", "115/06/2024", "today"}) {
        EXPECT_FALSE(ReadTypedDate(text).IsValid()) << text;
    }
}

// Only http and https addresses, in any letter case, are links; the asset form gives any
// other address that is not empty "http://" in front.
TEST(WebsiteTexts, OnlyHttpAndHttpsAreLinksAndOthersGetHttp) {
    struct WebsiteCase {
        const char* typed;
        bool link;
        const char* stored;
    };
    const WebsiteCase cases[] = {
        {"", false, ""},
        {"example.com", false, "http://example.com"},
        {"http://example.com", true, "http://example.com"},
        {"https://example.com", true, "https://example.com"},
        {"HTTPS://Example.com", true, "HTTPS://Example.com"},
        {"Http://example.com", true, "Http://example.com"},
        {"http://", true, "http://"},
        {"http:/example.com", false, "http://http:/example.com"},
        {" http://example.com", false, "http:// http://example.com"},
        {"ftp://example.com", false, "http://ftp://example.com"},
        {"javascript:alert(1)", false, "http://javascript:alert(1)"},
        {"httpexample.com", false, "http://httpexample.com"},
    };
    for (const WebsiteCase& c : cases) {
        EXPECT_EQ(c.link, IsWebLink(c.typed)) << c.typed;
        EXPECT_EQ(c.stored, WebsiteWithScheme(c.typed)) << c.typed;
    }
}

}  // namespace
