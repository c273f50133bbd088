// The HTML report page built from the tree for a fixed day: head, categories, the asset
// tables, warnings, the expiry test, escaping and links.
#include "core/model/asset_tree.h"
#include "core/model/cover_rules.h"
#include "core/report/html_report.h"
#include "support/model.h"

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/filefn.h>

namespace {

// A fixed day keeps the expiry results the same on any run date. Here, any date up to and
// including 15/06/2026 counts as expired.
const wxDateTime kToday(15, wxDateTime::Jun, 2026);

// The lines every report starts with. A tree with no assets gives exactly these lines plus
// kNoAssets.
const std::vector<wxString> kHead = {
    "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0 Transitional//EN\">",
    "<HTML>",
    "<HEAD>",
    "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=UTF-8\">",
    "<META NAME=\"Chattelbook\" CONTENT=\"Mozilla/4.06 [en] (X11; I; Linux 2.0.35 i686) "
    "[Netscape]\">",
    "<style type=\"text/css\">",
    "REDTEXT {color:red;}",
    "BLUETEXT {color:blue;}",
    "IMG {object-fit:contain;}",
    "</style>",
    "</HEAD>",
    "<BODY TEXT=\"#000000\" BGCOLOR=\"#FFFFFF\" LINK=\"#0h000EF\" VLINK=\"#51188E\" "
    "ALINK=\"#FF0000\">",
    "<h2><BLUETEXT><CENTER>ASSET REPORT</CENTER></BLUETEXT></h2>",
};
// The closing line of a report with no assets, whether or not the tree has categories.
const wxString kNoAssets =
    "<h2><REDTEXT><CENTER>There are no asset items to show on the report!</CENTER></REDTEXT></h2>";
// Opens the expiry row. The tests read the three lines after it: the insurance cell, the warranty
// label and the warranty cell.
const wxString kInsuranceLabel = "<TD WIDTH=\"13%\" > <B>Insurance expiry date</B></TD>";
// The prefix of every warning line; collecting the lines that start with it finds all the warnings
// in the page.
const wxString kWarningStart = "<TD WIDTH=\"100%\" ><REDTEXT><B><I>";

// An insured asset with a warranty, both running well past kToday, and no other texts.
AssetFieldValues PlainAsset(const wxString& name) {
    // Dates in 2040 are never expired on kToday, and 1 at 10 gives a numeric total, so this asset
    // adds no warning and no red cell.
    return AssetValues(name).Insured("01/01/2040").Warranty("01/01/2040").Amount("1", "10");
}

// The index of the first such line at or after start; lines.size() when there is none.
size_t IndexOf(const std::vector<wxString>& lines, const wxString& line, size_t start = 0) {
    // start is clamped to lines.size(), so passing back an index that was not found searches
    // nothing. For example, IndexOf(lines, x, lines.size()) returns lines.size() instead of
    // reading past the end.
    return std::find(lines.begin() + std::min(start, lines.size()), lines.end(), line) -
           lines.begin();
}

// The report of a tree holding one asset.
std::vector<wxString> LinesOfOne(const AssetFieldValues& values) {
    auto model = NewModel();
    // Category 0 is the first category of a new model, which the report names Antiques.
    AppendAssetTo(*model, 0, values);
    return BuildReportLines(*model, kToday);
}

TEST(ReportLines, TreeWithoutAssetsIsTheHeadAndTheNoAssetsLine) {
    std::vector<wxString> expected = kHead;
    expected.push_back(kNoAssets);

    // NewModel gives a tree that already has categories but no assets.
    auto with_categories = NewModel();
    EXPECT_EQ(expected, BuildReportLines(*with_categories, kToday));

    auto without_categories = NewModel();
    MyAssetTreeModelNode* root = without_categories->GetRootNode();
    // Each category node is deleted before the vector is cleared; clearing alone would drop the
    // pointers without freeing the nodes.
    for (MyAssetTreeModelNode* category : root->GetChildren()) {
        delete category;
    }
    root->GetChildren().clear();
    // Both the tree with categories and the tree without them must give the same lines.
    EXPECT_EQ(expected, BuildReportLines(*without_categories, kToday));
}

TEST(ReportLines, CategoriesWithAssetsFollowTheTreeOrderAndEmptyOnesWriteNothing) {
    auto model = NewModel();
    // The assets are added in reverse of tree order, category 14 before category 0, yet the report
    // must list category 0 first.
    AppendAssetTo(*model, 14, PlainAsset("Bicycle"));
    AppendAssetTo(*model, 0, PlainAsset("Clock"));
    const std::vector<wxString> lines = BuildReportLines(*model, kToday);

    std::vector<wxString> categories;
    for (const wxString& line : lines) {
        if (line.Contains("Category: ")) {
            categories.push_back(line);
        }
    }
    // The name of category 14 is read from the model, so the test checks order without fixing that
    // label's text.
    const wxString last_name = model->GetRootNode()->GetChildren()[14]->m_asset_name;
    EXPECT_EQ(
        (std::vector<wxString>{"<CENTER><H3><B>Category: Antiques</B></H3></CENTER>",
                               "<CENTER><H3><B>Category: " + last_name + "</B></H3></CENTER>"}),
        categories);
    EXPECT_LT(IndexOf(lines, "<TD > Clock </TD>"), IndexOf(lines, "<TD > Bicycle </TD>"));
    // Once any asset exists, the no-assets line must not appear.
    EXPECT_EQ(lines.end(), std::find(lines.begin(), lines.end(), kNoAssets));
}

// One expiry case. The flags and dates are stored on the asset exactly as given, and the two cells
// are the exact lines expected after their labels.
struct ExpiryCase {
    const char* what;
    const char* insured;
    const char* insurance_expiry;
    const char* has_warranty;
    const char* warranty_expiry;
    const char* insurance_cell;
    const char* warranty_cell;
    const char* warning;  // empty: no warning table
};

TEST(ReportLines, ExpiryCellsAndWarningsFollowTheFlagsAndDates) {
    // 15/06/2026 is kToday itself and counts as expired, while 16/06/2026 does not. Lower-case
    // "yes" still counts as insured. A flag of "No" or "no" shows the no-insurance or no-warranty
    // text whatever its date holds.
    const ExpiryCase cases[] = {
        {"insurance expired today", "Yes", "15/06/2026", "Yes", "16/06/2026",
         "<TD WIDTH=\"20%\"><REDTEXT>15/06/2026</REDTEXT></TD>",
         "<TD WIDTH=\"20%\">16/06/2026</TD>", "Warning: Insurance has expired for this asset item"},
        {"both expired", "Yes", "01/01/2020", "Yes", "14/06/2026",
         "<TD WIDTH=\"20%\"><REDTEXT>01/01/2020</REDTEXT></TD>",
         "<TD WIDTH=\"20%\"><REDTEXT>14/06/2026</REDTEXT></TD>",
         "Warning: Insurance and Warranty have expired for this asset item"},
        {"lower-case yes counts as insured", "yes", "01/01/2020", "No", "",
         "<TD WIDTH=\"20%\"><REDTEXT>01/01/2020</REDTEXT></TD>", "<td>Asset has no warranty</td>",
         "Warning: Insurance has expired for this asset item"},
        {"a date not split by / is never expired", "Yes", "2011-05-12", "Yes", "2011-05-12",
         "<TD WIDTH=\"20%\">2011-05-12</TD>", "<TD WIDTH=\"20%\">2011-05-12</TD>", ""},
        {"31/02 is no date and counts as expired", "Yes", "31/02/2020", "No", "",
         "<TD WIDTH=\"20%\"><REDTEXT>31/02/2020</REDTEXT></TD>", "<td>Asset has no warranty</td>",
         "Warning: Insurance has expired for this asset item"},
        {"an expired date without the flag warns of nothing", "No", "01/01/2020", "no",
         "01/01/2020", "<td>Asset has no insurance</td>", "<td>Asset has no warranty</td>", ""},
    };
    for (const ExpiryCase& c : cases) {
        SCOPED_TRACE(c.what);
        auto model = NewModel();
        MyAssetTreeModelNode* asset = AppendAssetTo(*model, 0, PlainAsset("Item"));
        // Set after construction: the constructor would replace the dates of a flag that
        // is not exactly "Yes", as the asset dialog does.
        asset->m_insured = c.insured;
        asset->m_insurance_expiry = c.insurance_expiry;
        asset->m_has_warranty = c.has_warranty;
        asset->m_warranty_expiry = c.warranty_expiry;
        const std::vector<wxString> lines = BuildReportLines(*model, kToday);

        const size_t label = IndexOf(lines, kInsuranceLabel);
        // Also fails when the label is absent, because IndexOf then returns lines.size().
        ASSERT_LT(label + 3, lines.size());
        EXPECT_EQ(c.insurance_cell, lines[label + 1]);
        EXPECT_EQ("<TD WIDTH=\"13%\" ><B>Warranty expiry date</B></TD>", lines[label + 2]);
        EXPECT_EQ(c.warranty_cell, lines[label + 3]);

        std::vector<wxString> warnings;
        for (const wxString& line : lines) {
            if (line.StartsWith(kWarningStart)) {
                warnings.push_back(line);
            }
        }
        if (*c.warning == '\0') {
            EXPECT_TRUE(warnings.empty());
            // Without a warning the image table follows the detail table at once.
            EXPECT_EQ("<CENTER><TABLE CELLSPACING=1 BORDER COLS=1 WIDTH=\"90%\">",
                      lines[IndexOf(lines, "</TR>", label) + 2]);
        } else {
            // Exactly one warning line, naming insurance alone or insurance and warranty together.
            EXPECT_EQ(std::vector<wxString>{kWarningStart + c.warning + "</I></B></REDTEXT></TD>"},
                      warnings);
        }
    }
}

TEST(IsExpired, ComparesWholeDaysWithTodayAndFlagsImpossibleDates) {
    // The dates are split on '/'. Unpadded 5/6/2026 is still read as a date before kToday. Two
    // pieces, or a leading empty piece, are never expired. Impossible days or months count as
    // expired even far in the future: 31/02/2099 and 15/13/2099 are expired, while the leap day
    // 29/02/2028 is not.
    const std::pair<const char*, bool> cases[] =
        {
            {"15/06/2026", true},  {"14/06/2026", true},   {"16/06/2026", false},
            {"31/12/2025", true},  {"01/07/2026", false},  {"01/01/2027", false},
            {"5/6/2026", true},    {"2011-05-12", false},  {"", false},
            {"15/06", false},      {"/15/06/2026", false},  // a leading empty piece counts
            {"15/06/2026/", true},                          // a trailing empty piece does not
            {"31/02/2020", true},  {"31/02/2099", true},   {"00/05/2099", true},
            {"15/00/2099", true},  {"15/13/2099", true},   {"29/02/2028", false},
            {"29/02/2027", true},  {"01/01/0000", true},   {"aa/bb/cccc", true},
            {"15//2099", true},    {"10/10/2099 ", false},
        };
    for (const auto& [text, expired] : cases) {
        EXPECT_EQ(expired, IsExpired(text, kToday)) << '"' << text << '"';
    }
}

TEST(ReportLines, TotalCostIsTheTreesText) {
    // The total is quantity times cost per item, as the tree writes it. A cost of abc gives 0, 3 x
    // 19.99 gives 59.97, and 1000 x 1999.99 gives 1999990, with no decimals.
    const std::pair<std::pair<const char*, const char*>, const char*> cases[] = {
        {{"2", "abc"}, "0"},
        {{"3", "19.99"}, "59.97"},
        {{"1000", "1999.99"}, "1999990"},
    };
    for (const auto& [input, total] : cases) {
        AssetFieldValues values = PlainAsset("Item");
        values[kFieldQuantity] = input.first;
        values[kFieldCostPerItem] = input.second;
        const std::vector<wxString> lines = LinesOfOne(values);
        const size_t label = IndexOf(lines, "<TD WIDTH=\"13%\" ><B>Total Cost</B></TD>");
        ASSERT_LT(label + 1, lines.size());
        EXPECT_EQ(wxString("<TD WIDTH=\"20%\" >") + total + "</TD>", lines[label + 1])
            << input.first << " x " << input.second;
    }
}

TEST(ReportLines, EveryValueIsEscapedInTextAndAttributes) {
    // Ampersand, less-than, greater-than, the double quote and the single quote each become an
    // entity; the single quote becomes &#39;.
    EXPECT_EQ("Tom &amp; Jerry &lt;DVD&gt; &quot;boxed&quot; &#39;93",
              EscapeHtml("Tom & Jerry <DVD> "
                         "\"boxed\" '93"));

    auto model = NewModel();
    // The category name is escaped in its heading just as the asset fields are.
    model->GetRootNode()->GetChildren()[0]->m_asset_name = "Art <b>&</b>";
    AssetFieldValues values;
    // If written raw, this value would close a quoted attribute and open a script. Every field of
    // the asset gets it.
    const wxString hostile = "x\" onerror=\"alert(1)\"><script>alert('1')</script>";
    for (wxString& value : values) {
        value = hostile;
    }
    // The name, the insured flag and the warranty flag are set so that the expiry cells show the
    // hostile dates, escaped, instead of the no-insurance text.
    values[kFieldAssetName] = "Tom & Jerry <DVD>";
    values[kFieldInsured] = "Yes";
    values[kFieldHasWarranty] = "Yes";
    AppendAssetTo(*model, 0, values);
    const std::vector<wxString> lines = BuildReportLines(*model, kToday);

    const wxString escaped = EscapeHtml(hostile);
    EXPECT_NE(lines.size(), IndexOf(lines, "<TD > Tom &amp; Jerry &lt;DVD&gt; </TD>"));
    EXPECT_NE(lines.size(), IndexOf(lines,
                                    "<CENTER><H3><B>Category: Art &lt;b&gt;&amp;&lt;/b&gt;</B></H3>"
                                    "</CENTER>"));
    EXPECT_NE(lines.size(), IndexOf(lines, "<TD > " + escaped + " </TD>"));
    EXPECT_NE(lines.size(), IndexOf(lines, "<TD WIDTH=\"20%\">" + escaped + "</TD>"));
    // The hostile website does not start with http or https, so it is shown as escaped text and
    // not as a link.
    EXPECT_NE(lines.size(), IndexOf(lines, "<td>" + escaped + "</td>"));  // no link
    // The image path is relative, so it is taken in the current folder first.
    const wxString source = EscapeHtml(ResolvePictureSource(hostile, wxGetCwd()).source);
    // The resolved source ends with the escaped value after a slash, because the relative value is
    // joined to the current folder.
    EXPECT_TRUE(source.EndsWith("/" + escaped));
    EXPECT_NE(lines.size(), IndexOf(lines, "<TD WIDTH=\"33%\"><IMG SRC=\"" + source +
                                               "\" ALT=\"image1\" WIDTH=300 HEIGHT=300></TD>"));
    // Checks every line: none may open a script tag or close an attribute before onerror.
    for (const wxString& line : lines) {
        EXPECT_FALSE(line.Lower().Contains("<script")) << line;
        EXPECT_FALSE(line.Contains("\" onerror")) << line;
    }
}

TEST(ReportLines, OnlyHttpAndHttpsSitesBecomeLinks) {
    const std::pair<const char*, const char*> cases[] = {
        {"http://example.com/a?b=1&c=2",
         "<td><a href=\"http://example.com/a?b=1&amp;c=2\">http://example.com/a?b=1&amp;c=2</a>"
         "</td>"},
        {"HTTPS://Example.com", "<td><a href=\"HTTPS://Example.com\">HTTPS://Example.com</a></td>"},
        {"javascript:alert(1)", "<td>javascript:alert(1)</td>"},
        {"JavaScript:alert(\"x\")", "<td>JavaScript:alert(&quot;x&quot;)</td>"},
        {"www.example.com", "<td>www.example.com</td>"},
        {"ftp://example.com", "<td>ftp://example.com</td>"},
        {" http://example.com", "<td> http://example.com</td>"},
        {"", "<td> </td>"},
    };
    for (const auto& [site, cell] : cases) {
        AssetFieldValues values = PlainAsset("Item");
        values[kFieldWebsite] = site;
        const std::vector<wxString> lines = LinesOfOne(values);
        const size_t label =
            IndexOf(lines, "<TD WIDTH=\"13%\" ><B>Store / Manufacturer Website</B></TD>");
        ASSERT_LT(label + 1, lines.size());
        EXPECT_EQ(cell, lines[label + 1]) << site;
    }
}

// Picture sources: local paths made absolute and written so that a URL reads them back as
// the same path; anything naming a URL scheme shown as text in the cell instead.
TEST(ReportLines, PicturesAreLocalFilesWrittenAsTheirURLPaths) {
    // A folder with a space in its name; relative picture paths are joined to it.
    const wxString folder = "/home/ann/My Pictures";
    // Each pair holds a stored path and its expected source. #, ?, %, backslash, tab and newline
    // are percent-encoded. A leading double slash becomes one slash. Relative paths, including ../
    // and ./ forms and names with a colon, are joined to the folder with no other change. Spaces
    // and UTF-8 letters stay as they are.
    const std::pair<const char*, const char*> files[] = {
        {"/home/ann/clock.jpg", "/home/ann/clock.jpg"},
        {"/home/ann/no #1.jpg", "/home/ann/no %231.jpg"},
        {"/home/ann/what?.jpg", "/home/ann/what%3F.jpg"},
        {"/home/ann/100%.jpg", "/home/ann/100%25.jpg"},
        {"/home/ann/back\\slash.jpg", "/home/ann/back%5Cslash.jpg"},
        {"/home/ann/tab\there\n.jpg", "/home/ann/tab%09here%0A.jpg"},
        {"//home/ann/clock.jpg", "/home/ann/clock.jpg"},
        {"clock.jpg", "/home/ann/My Pictures/clock.jpg"},
        {"../ring #2.png", "/home/ann/My Pictures/../ring %232.png"},
        {" javascript:alert(1)", "/home/ann/My Pictures/ javascript:alert(1)"},
        {"./photo:1.png", "/home/ann/My Pictures/./photo:1.png"},
        {"2020:summer.png", "/home/ann/My Pictures/2020:summer.png"},
        {"\xc3\xa9t\xc3\xa9.png", "/home/ann/My Pictures/\xc3\xa9t\xc3\xa9.png"},
    };
    for (const auto& [path, source] : files) {
        const PictureSource picture = ResolvePictureSource(wxString::FromUTF8(path), folder);
        EXPECT_TRUE(picture.is_file) << path;
        EXPECT_EQ(wxString::FromUTF8(source), picture.source) << path;
    }
    // With / as the folder, the result starts with a single slash, not two.
    EXPECT_EQ("/clock.jpg", ResolvePictureSource("clock.jpg", "/").source);

    // URL schemes, a data: value and a drive-letter path are all treated as something other than a
    // local file.
    for (const char* value : {"http://example.com/x.png", "HTTPS://example.com/x.png",
                              "data:image/png;base64,AAAA", "javascript:alert(1)",
                              "file:///etc/passwd", "ftp://example.com/x.png", "C:\\pics\\x.png"}) {
        EXPECT_FALSE(ResolvePictureSource(value, folder).is_file) << value;
    }

    // In the page: a text cell for a fetched source, an IMG for a file.
    AssetFieldValues values = PlainAsset("Ring");
    // Slot 1 names a scheme, so its value is shown escaped as text; slot 2 is a file whose # must
    // be encoded in the IMG source.
    values[kFieldImageFile1] = "javascript:alert(\"x\")<b>";
    values[kFieldImageFile2] = "/pics/ring #2.png";
    const std::vector<wxString> lines = LinesOfOne(values);
    const size_t first =
        IndexOf(lines, "<TD WIDTH=\"33%\">javascript:alert(&quot;x&quot;)&lt;b&gt;</TD>");
    ASSERT_LT(first + 2, lines.size());
    EXPECT_EQ(
        "<TD WIDTH=\"33%\"><IMG SRC=\"/pics/ring %232.png\" ALT=\"image2\" WIDTH=300 "
        "HEIGHT=300></TD>",
        lines[first + 1]);
    // The empty third slot shows the placeholder text for its position.
    EXPECT_EQ("<TD WIDTH=\"33%\">Space for image 3</TD>", lines[first + 2]);
}

}  // namespace
