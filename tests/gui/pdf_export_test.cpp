// File > Export... "Report as PDF" through the real frame: the file read back with the
// poppler tools (text, page count and paper, colours), the paper of the locale, Cancel
// pressed in the progress dialog, and files that cannot be written.
#include "document_support.h"
#include "report_support.h"

#include "core/document/safe_save.h"
#include "core/model/field_texts.h"
#include "gui/report/pdf_report.h"
#include "support/pictures.h"

#include <algorithm>
#include <clocale>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <wx/button.h>
#include <wx/dir.h>
#include <wx/image.h>
#include <wx/progdlg.h>
#include <wx/toplevel.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

constexpr int kPdfFilter = 4;  // the last filter of File > Export...
const char kExportCaption[] = "File Export Error";
// A colour nothing else on the pages has, for the picture.
const wxColour kPictureColour(230, 30, 190);
// The picture is 400 by 100 pixels, a ratio of 4, which the landscape test expects back from the
// rendered page within 0.5; this shows the picture is not stretched.
constexpr int kPictureWidth = 400;
constexpr int kPictureHeight = 100;

// One value of pdfinfo's output, e.g. "Pages" or "Page size".
std::string PdfInfo(const wxString& pdf, const std::string& key) {
    // The path is wrapped in single quotes so that spaces in the scratch folder reach pdfinfo as
    // one argument.
    std::istringstream info(CommandOutput("pdfinfo '" + pdf + "'"));
    std::string line;
    while (std::getline(info, line)) {
        // rfind at position 0 is a prefix test: only a line that starts with the key and a colon
        // counts. For example, "Pages:          3" with key "Pages" yields "3" once the leading
        // spaces are stripped.
        if (line.rfind(key + ":", 0) == 0) {
            return std::regex_replace(line.substr(key.size() + 1), std::regex("^\\s+"), "");
        }
    }
    // This failure is non-fatal, so the test goes on and its caller compares against the empty
    // string.
    ADD_FAILURE() << "pdfinfo gave no " << key;
    return "";
}

std::string PageText(const wxString& pdf, int page) {
    // The -f and -l options name the same page, so only that page is extracted. -layout keeps a
    // table row on one line, which lets WordsAfter read a category's cells. "-" sends the text to
    // stdout.
    return CommandOutput(wxString::Format("pdftotext -layout -f %d -l %d '%s' -", page, page, pdf));
}

// The text of every page in the order it was drawn, each run of white space one space: a line
// that wraps in a table cell reads as one.
std::string DrawnText(const wxString& pdf) {
    // -raw keeps the order in which the text was drawn. Collapsing white space afterwards makes a
    // message that wraps inside a table cell match with one find.
    const std::string raw = CommandOutput("pdftotext -raw '" + pdf + "' -");
    return std::regex_replace(raw, std::regex("\\s+"), " ");
}

// The words on the first line of the text that holds `start`, after it.
std::vector<std::string> WordsAfter(const std::string& text, const std::string& start) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // Only the first line containing start is used, and words are split on white space. For
        // example, "Antiques     1     80" with start "Antiques" gives {"1", "80"}.
        const size_t at = line.find(start);
        if (at != std::string::npos) {
            std::istringstream rest(line.substr(at + start.size()));
            std::vector<std::string> words;
            for (std::string word; rest >> word;) {
                words.push_back(word);
            }
            return words;
        }
    }
    // When start is on no line, the result is empty, and it compares unequal to any expected pair.
    return {};
}

// Whether a pixel of the page is near the colour.
bool HasColour(const wxImage& image, const wxColour& colour, int tolerance) {
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            // All three channels must be within tolerance. With kRed and tolerance 60, a pixel
            // (200, 40, 40) counts, but (200, 100, 40) does not.
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance) {
                return true;
            }
        }
    }
    return false;
}

// While one lives, LC_PAPER is the given locale, as a user's environment sets it.
class ScopedPaperLocale {
public:
    // The current LC_PAPER name is copied into a string before the change. setlocale's returned
    // pointer may be overwritten by the next call, so it cannot be kept as is.
    explicit ScopedPaperLocale(const char* name) : m_saved(std::setlocale(LC_PAPER, nullptr)) {
        // This is EXPECT rather than ASSERT: a missing locale is reported, and the export then
        // runs under the previous paper locale.
        EXPECT_NE(nullptr, std::setlocale(LC_PAPER, name)) << name << " is not installed";
    }
    ~ScopedPaperLocale() { std::setlocale(LC_PAPER, m_saved.c_str()); }

private:
    std::string m_saved;
};

class PdfExport : public DocumentTest {
protected:
    // File > Export... with the PDF filter chosen and the path typed.
    void Export(const wxString& path) {
        FileChoiceScript files;
        // The scripted file dialog answers with this path and the PDF filter index, as if the user
        // had typed and chosen them.
        files.Answer(path, kPdfFilter);
        SendMenu(ID_FILE_EXPORT);
        // Exactly one file dialog must have been shown for the export.
        ASSERT_EQ(1u, files.requests.size());
        // The save dialog must ask before overwriting an existing file.
        EXPECT_EQ(wxFD_SAVE | wxFD_OVERWRITE_PROMPT, files.requests[0].style);
    }

    // Names of the files in the test's folder, sorted.
    std::vector<std::string> FolderFiles() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            names.push_back(entry.path().filename().string());
        }
        // directory_iterator gives no fixed order, so sorting makes the before and after lists
        // compare equal when the folder is unchanged.
        std::sort(names.begin(), names.end());
        return names;
    }

    ScratchFolder scratch;  // the print report's temporary folder
};

TEST_F(PdfExport, TwoWindowsAtOnceEachWriteTheirOwnInventory) {
    AppendAssetTo(Model(), 0, AssetValues("First window's clock").Amount("1", "10"));
    // A second main window is created with its own tree model, so the two inventories differ by
    // one asset each.
    MyFrame* const second = CreateMainFrame();
    second->Show();
    AppendAssetTo(*second->TreeModel(), 0, AssetValues("Second window's radio").Amount("1", "20"));
    // Each window in turn, twice, so that a report the other wrote meanwhile would show.
    for (int round = 0; round < 2; ++round) {
        Export(Path("first.pdf"));
        FileChoiceScript files;
        files.Answer(Path("second.pdf"), kPdfFilter);
        // The second window's export is driven by a menu event sent to that window, with its own
        // scripted answer.
        wxCommandEvent export_command(wxEVT_MENU, ID_FILE_EXPORT);
        second->ProcessWindowEvent(export_command);
        ASSERT_EQ(1u, files.requests.size());
    }
    const std::string first = CommandOutput("pdftotext '" + Path("first.pdf") + "' -");
    const std::string other = CommandOutput("pdftotext '" + Path("second.pdf") + "' -");
    // Each file must hold its own window's asset and not the other's.
    EXPECT_NE(std::string::npos, first.find("First window's clock"));
    EXPECT_EQ(std::string::npos, first.find("Second window's radio"));
    EXPECT_NE(std::string::npos, other.find("Second window's radio"));
    EXPECT_EQ(std::string::npos, other.find("First window's clock"));
    delete second;
}

TEST_F(PdfExport, TheSummaryPageThenThePrintedReportOnLandscapeLetter) {
    const wxDateTime today = wxDateTime::Today();
    // Ten days ahead falls inside the 30-day window, so the Lamp is listed under covers expiring
    // soon.
    const wxString soon = FormatDateText(today + wxDateSpan::Days(10));
    wxImage picture(kPictureWidth, kPictureHeight);
    picture.SetRGB(wxRect(0, 0, kPictureWidth, kPictureHeight), kPictureColour.Red(),
                   kPictureColour.Green(), kPictureColour.Blue());
    const wxString picture_file = Path("wide.png");
    ASSERT_TRUE(picture.SaveFile(picture_file, wxBITMAP_TYPE_PNG));
    // The & and angle brackets check that the category name comes out literally and is not read as
    // markup; see the "Category: Coins & <Medals>" check.
    NameCategory(12, "Coins & <Medals>");
    // An insurance date of 2001 has expired, which gives "Expired covers (1)". A quantity of 2 at
    // 12.5 puts 25 in this category.
    AppendAssetTo(Model(), 3, AssetValues("Old radio").Insured("01/01/2001").Amount("2", "12.5"));
    AppendAssetTo(Model(), 0, AssetValues("Lamp").Warranty(soon).Amount("1", "80"));
    AppendAssetTo(Model(), 12,
                  AssetValues("Sovereign").Amount("3", "410.50").Pictures(picture_file));
    // The document is saved first so that the summary can name its file, home.cbk.
    frame->MarkModified();
    {
        FileChoiceScript files;
        files.Answer(Path("home.cbk"));
        SendMenu(ID_FILE_SAVE_AS);
    }

    {
        ScopedPaperLocale paper("C");
        Export(Path("insurer"));  // the filter's extension is added
    }
    const wxString pdf = Path("insurer.pdf");
    ASSERT_TRUE(wxFileExists(pdf));
    // 792 x 612 is letter size with width and height swapped, that is, landscape.
    EXPECT_EQ("792 x 612 pts (letter)", PdfInfo(pdf, "Page size"));
    const int pages = std::stoi(PdfInfo(pdf, "Pages"));
    ASSERT_GE(pages, 3) << "a summary page and the report's pages";

    // Page 1: the summary, all of it from the tree as the status line counts it.
    const std::string summary = PageText(pdf, 1);
    EXPECT_NE(std::string::npos, summary.find("Inventory Summary"));
    EXPECT_NE(std::string::npos, summary.find(FormatDateText(today).utf8_string()));
    EXPECT_NE(std::string::npos, summary.find("home.cbk"));
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        const std::string name = Category(k)->m_asset_name.utf8_string();
        SCOPED_TRACE(name);
        // Each category shows its count of assets and then its value. Category 3 has one asset
        // worth 2×12.5=25, category 0 has 1×80, and category 12 has 3×410.50=1231.5. Every other
        // category shows 0 and 0.
        const std::vector<std::string> expected = k == 3   ? std::vector<std::string>{"1", "25"}
                                                  : k == 0 ? std::vector<std::string>{"1", "80"}
                                                  : k == 12
                                                      ? std::vector<std::string>{"1", "1231.5"}
                                                      : std::vector<std::string>{"0", "0"};
        EXPECT_EQ(expected, WordsAfter(summary, name));
    }
    // The grand total is the 3 assets, with 25+80+1231.5=1336.5.
    EXPECT_EQ((std::vector<std::string>{"3", "1336.5"}), WordsAfter(summary, "Grand total"));
    EXPECT_NE(std::string::npos, summary.find("Expired covers (1)"));
    EXPECT_TRUE(std::regex_search(summary,
                                  std::regex("Electronic Item +Old radio +Insurance +01/01/2001")));
    EXPECT_NE(std::string::npos, summary.find("Covers expiring within 30 days (1)"));
    EXPECT_TRUE(
        std::regex_search(summary, std::regex("Antiques +Lamp +Warranty +" + soon.utf8_string())));
    EXPECT_EQ(std::string::npos, summary.find("ASSET REPORT")) << "the report starts on page 2";

    // Then the report as Print makes it: title, every asset, the red warning, header and
    // footer with the page numbers of the whole file.
    std::string all = summary;
    for (int page = 1; page <= pages; ++page) {
        // Page 1 is already extracted, so it is reused. Only pages after it are added to all.
        const std::string text = page == 1 ? summary : PageText(pdf, page);
        if (page > 1) {
            all += text;
        }
        EXPECT_NE(std::string::npos, text.find("Asset Report")) << "no header on page " << page;
        // The footer numbers count every page of the file, the summary included. For example, page
        // 2 of 4 reads "(2/4)".
        EXPECT_NE(std::string::npos,
                  text.find("(" + std::to_string(page) + "/" + std::to_string(pages) + ")"))
            << "no footer on page " << page;
    }
    EXPECT_NE(std::string::npos, PageText(pdf, 2).find("ASSET REPORT"));
    for (const char* name : {"Old radio", "Lamp", "Sovereign"}) {
        EXPECT_NE(std::string::npos, all.rfind(name)) << name;
    }
    EXPECT_NE(std::string::npos, all.find("Warning: Insurance has expired for this asset item"));
    EXPECT_NE(std::string::npos, all.find("Category: Coins & <Medals>"));

    // Drawn: no red on the summary, red on the page of the warning, the picture in its colour
    // and proportions.
    CommandOutput("pdftoppm -r 30 -png '" + pdf + "' '" + Path("page") + "'");
    // pdftoppm wrote one PNG per page at 30 dpi. The low resolution keeps the pixel scan below
    // quick, and the PNGs are then read from the test's folder.
    wxArrayString pngs;
    wxDir::GetAllFiles(dir.string(), &pngs, "page*.png");
    ASSERT_EQ(static_cast<size_t>(pages), pngs.size());
    // The names are sorted so that pngs[page - 1] is taken as the image of that page.
    pngs.Sort();
    const wxColour kRed(255, 0, 0);
    // A tolerance of 60 allows for the blended edges of red text at such a low resolution.
    constexpr int kTolerance = 60;
    bool warning_red = false;
    bool picture_seen = false;
    for (int page = 1; page <= pages; ++page) {
        const wxImage image(pngs[page - 1], wxBITMAP_TYPE_PNG);
        ASSERT_GT(image.GetWidth(), image.GetHeight()) << "landscape";
        const bool red = HasColour(image, kRed, kTolerance);
        if (page == 1) {
            EXPECT_FALSE(red);
        }
        // The red result is kept for the page that carries the warning text. If several pages
        // carry it, the last one decides.
        if (PageText(pdf, page).find("Warning: Insurance has expired") != std::string::npos) {
            warning_red = red;
        }
        // This is the box of pixels near the picture colour. It is empty on pages without the
        // picture.
        const wxRect shown = BoundsNear(image, kPictureColour, 20);
        if (!shown.IsEmpty()) {
            picture_seen = true;
            // 400/100 = 4, so a stretched or squeezed picture would fall outside 3.5 to 4.5.
            EXPECT_NEAR(4.0, static_cast<double>(shown.width) / shown.height, 0.5);
        }
    }
    EXPECT_TRUE(warning_red);
    EXPECT_TRUE(picture_seen);
    // No document save, and nothing left beside the file.
    EXPECT_EQ(Title(Path("home.cbk")), frame->GetTitle());
}

TEST_F(PdfExport, PicturesThatCannotBePrintedAreNamedInTheirPlaceAndTheExportCompletes) {
    // Each of them crashed the export or took minutes and gigabytes before.
    const std::string kTooLarge = " is too large: ";
    const std::string kLimit = " pixels, at most 100 megapixels";
    const struct {
        const char* name;
        std::string says;
    } cases[] = {
        {"tga-shaped.jpg", " is not a picture this program can read"},
        {"gif-bomb.gif", kTooLarge + "62733 \u00D7 4557" + kLimit},
        {"png-8000000.png", kTooLarge + "8000000 \u00D7 8000000" + kLimit},
        {"jpeg-26000.jpg", kTooLarge + "26000 \u00D7 26000" + kLimit},
        {"huge.png", kTooLarge + "25000 \u00D7 25000" + kLimit},
        {"gone.png", " does not exist"},
    };
    // huge.png is written here at 25000×25000, which is 625 megapixels and far above the
    // 100-megapixel limit.
    WriteFileBytes(Path("huge.png"), test_pictures::BlackPng(25000, 25000));
    for (const auto& c : cases) {
        const std::filesystem::path corpus =
            std::filesystem::path(TEST_DATA_DIR) / "picture-corpus" / c.name;
        // A file is copied only when the corpus has it. gone.png is never created, which is what
        // gives its "does not exist" text.
        if (std::filesystem::exists(corpus)) {
            WriteFileBytes(Path(c.name), ReadFileBytes(corpus));
        }
        // Each case becomes an asset whose only picture is that file.
        AppendAssetTo(Model(), 1, AssetValues(c.name).Amount("1", "1").Pictures(Path(c.name)));
    }
    const wxString pdf = Path("hostile.pdf");
    Export(pdf);
    ASSERT_TRUE(wxFileExists(pdf));
    const std::string text = DrawnText(pdf);
    for (const auto& c : cases) {
        // Each text must appear in the report after "Image file " and the full path.
        EXPECT_NE(std::string::npos, text.find("Image file " + Path(c.name).utf8_string() + c.says))
            << c.name;
    }
}

TEST_F(PdfExport, ThePaperIsTheLocalesTurnedLandscape) {
    AppendAssetTo(Model(), 0, AssetValues("Clock").Amount("1", "10"));
    const struct {
        const char* locale;
        const char* paper;
        const char* size;
    } cases[] = {
        {"C", "na_letter", "792 x 612 pts (letter)"},
        {"en_US.UTF-8", "na_letter", "792 x 612 pts (letter)"},
        {"de_DE.UTF-8", "iso_a4", "841.89 x 595.276 pts (A4)"},
        {"en_GB.UTF-8", "iso_a4", "841.89 x 595.276 pts (A4)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        const wxString pdf = Path(std::string(c.locale) + ".pdf");
        {
            ScopedPaperLocale paper(c.locale);
            // LocalePaper reads the LC_PAPER just set, before the export uses it.
            EXPECT_EQ(c.paper, LocalePaper().name);
            Export(pdf);
        }
        // The file was written while the locale was in force. A4 landscape is 841.89 x 595.276
        // points.
        EXPECT_EQ(c.size, PdfInfo(pdf, "Page size"));
    }
}

TEST_F(PdfExport, AnEmptyInventoryAndAReportChangedByHandStillGiveSummaryAndReport) {
    const wxString empty = Path("empty.pdf");
    Export(empty);
    // Even with no assets, the export writes a summary page and a report page.
    ASSERT_EQ("2", PdfInfo(empty, "Pages"));
    EXPECT_EQ((std::vector<std::string>{"0", "0"}), WordsAfter(PageText(empty, 1), "Grand total"));
    EXPECT_NE(std::string::npos,
              PageText(empty, 2).find("There are no asset items to show on the report!"));

    // The report Print would reuse, changed since by hand: not the program's page any more.
    AppendAssetTo(Model(), 0, AssetValues("Clock").Amount("1", "10"));
    // This writes the HTML report as Print would, without showing it, and returns its path.
    const wxString report = frame->WriteHtmlReport(MyFrame::kSilentReport);
    ASSERT_FALSE(report.empty());
    // The report file is replaced by hand. The export must build its own page and not reuse this
    // one.
    WriteFileBytes(report, "<html><body>Edited by hand</body></html>\n");
    const wxString pdf = Path("clock.pdf");
    Export(pdf);
    ASSERT_EQ("2", PdfInfo(pdf, "Pages"));
    const std::string page2 = PageText(pdf, 2);
    EXPECT_NE(std::string::npos, page2.find("ASSET REPORT"));
    EXPECT_NE(std::string::npos, page2.find("Clock"));
    EXPECT_EQ(std::string::npos, page2.find("Edited by hand"));
}

TEST_F(PdfExport, CancelInTheProgressDialogLeavesNoFileAndAnEarlierOneAsItWas) {
    for (int i = 0; i < 6; ++i) {
        AppendAssetTo(Model(), i, AssetValues(wxString::Format("Asset %d", i)).Amount("1", "5"));
    }
    // This content is not a real PDF. It is compared byte for byte after the cancelled export.
    const std::string earlier = "%PDF an earlier export\n";
    WriteFileBytes(dir / "earlier.pdf", earlier);
    const struct {
        const char* name;
        bool existed;
    } cases[] = {{"fresh.pdf", false}, {"earlier.pdf", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A snapshot of the folder is taken so that any leftover temporary or partial file shows
        // up as a difference.
        const std::vector<std::string> before = FolderFiles();
        int observed = 0;
        bool clicked = false;
        // The observer is called with each page number as it is drawn. On page 1 it finds the
        // progress dialog and clicks Cancel.
        ScopedRedirect<PdfPageObserver> observer(PdfPageObserverSlot(), [&](int page) {
            ++observed;
            if (page != 1) {
                return;
            }
            // The progress dialog once it is on screen, its Cancel clicked with the mouse.
            wxGenericProgressDialog* progress = nullptr;
            wxButton* cancel = nullptr;
            // A five-second deadline bounds both waits below.
            const wxLongLong give_up = wxGetLocalTimeMillis() + 5000;
            while (wxGetLocalTimeMillis() < give_up && !(cancel && cancel->IsShownOnScreen())) {
                // Yielding lets the progress dialog be shown and laid out before its button is
                // looked for.
                wxTheApp->Yield(true);
                for (wxWindow* window : wxTopLevelWindows) {
                    if ((progress = dynamic_cast<wxGenericProgressDialog*>(window))) {
                        cancel = dynamic_cast<wxButton*>(progress->FindWindow(wxID_CANCEL));
                        break;
                    }
                }
            }
            // An ASSERT inside the lambda only returns from the lambda. The export then goes on,
            // and the checks after Export report it.
            ASSERT_NE(nullptr, cancel) << "no progress dialog with a Cancel button";
            wxUIActionSimulator mouse;
            // The pointer is moved to the centre of the button's screen rectangle before clicking.
            mouse.MouseMove(cancel->GetScreenRect().GetPosition() +
                            cancel->GetScreenRect().GetSize() / 2);
            mouse.MouseClick();
            // This waits until the dialog has taken the click, so that clicked reflects it.
            while (wxGetLocalTimeMillis() < give_up && !progress->WasCancelled()) {
                wxTheApp->Yield(true);
            }
            clicked = progress->WasCancelled();
        });
        Export(Path(c.name));  // no message follows a cancel
        EXPECT_TRUE(clicked) << "the click did not reach Cancel";
        // One call means no page after the first was drawn once Cancel was pressed.
        EXPECT_EQ(1, observed) << "pages were drawn after Cancel";
        EXPECT_EQ(before, FolderFiles()) << "a file was made or left behind";
        if (c.existed) {
            // An earlier file of the same name keeps its exact bytes.
            EXPECT_EQ(earlier, ReadFileBytes(dir / c.name));
        }
    }
}

TEST_F(PdfExport, AFileThatCannotBeWrittenSaysWhereAndWhyAndLeavesNone) {
    AppendAssetTo(Model(), 0, AssetValues("Clock").Amount("1", "10"));
    // A folder named like the target makes the second path impossible to write as a file.
    std::filesystem::create_directory(dir / "folder.pdf");
    // The two paths fail in different ways: one has a parent folder that does not exist, and the
    // other is a folder.
    for (const wxString& path : {Path("no such folder/cover.pdf"), Path("folder.pdf")}) {
        SCOPED_TRACE(path);
        // A writer that writes nothing yields the error text the system gives for this path. The
        // expected notice then uses that text instead of fixing it in the test.
        const SaveResult expected = SaveFileSafely(path, [](std::ostream&) { return true; });
        ASSERT_FALSE(expected.ok);
        wxTEST_DIALOG(Export(path), ExpectNotice(path + ": could not be written: " + expected.error,
                                                 kExportCaption));
        // After the failure no file exists at the path.
        EXPECT_FALSE(wxFileExists(path));
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder.pdf"));
    // The folder must stay a folder and stay empty, so no temporary file was left inside it.
    EXPECT_TRUE(std::filesystem::is_empty(dir / "folder.pdf"));
}

}  // namespace
