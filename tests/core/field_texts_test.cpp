// Amounts and typed dates read from field texts: only decimal numbers count, read the same
// under every locale, and a typed date is a day of the calendar written day first.
#include "core/model/field_texts.h"

#include <clocale>
#include <string>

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

// A program running under a German locale once read "7.5" as 7: the decimal separator is a
// point in every locale.
TEST(AmountTexts, ThePointIsTheDecimalSeparatorUnderEveryLocale) {
    const std::string saved = std::setlocale(LC_ALL, nullptr);
    for (const char* locale : {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"}) {
        if (!std::setlocale(LC_ALL, locale)) {
            ADD_FAILURE() << "locale " << locale << " is missing (scripts/install-deps.sh)";
            continue;
        }
        EXPECT_EQ(7.5, ReadLeadingDouble("7.5")) << locale;
        EXPECT_EQ("15", FormatTotalCost("2", "7.5")) << locale;
        EXPECT_EQ(7, ReadLeadingDouble("7,5")) << locale;
    }
    std::setlocale(LC_ALL, saved.c_str());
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
