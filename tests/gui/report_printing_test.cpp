// Printing the report the toolkit's way: the pages the program's printout renders, the
// print dialog data it hands over, and the report file print and preview use.
#include "report_support.h"

#include "core/document/regular_file.h"
#include "core/model/field_texts.h"
#include "core/report/html_report.h"
#include "gui/report/report_printout.h"
#include "real_dialogs.h"
#include "support/pictures.h"

#include <memory>

#include <gtk/gtk.h>

#include <wx/dcmemory.h>
#include <wx/dir.h>
#include <wx/mstream.h>
#include <wx/print.h>
#include <wx/printdlg.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/timer.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

constexpr int kPpi = 96;
const wxSize kPagePixels(1056, 816);  // 11 x 8.5 inches
const wxSize kPageMillimetres(279, 216);

// The program's printout of a report, paginated for a white landscape letter page at
// screen resolution, as print and preview would.
class PrintedReport {
public:
    PrintedReport(wxHtmlEasyPrinting& printer, const wxString& file)
        : m_printout(dynamic_cast<ReportPrintout*>(
              dynamic_cast<ReportEasyPrinting&>(printer).NewPrintout(file))) {
        EXPECT_NE(nullptr, m_printout);
        wxBitmap page(kPagePixels);
        wxMemoryDC dc(page);
        SetUp(dc);
        m_printout->OnPreparePrinting();
        m_printout->SetDC(nullptr);
    }

    ReportPrintout& Printout() { return *m_printout; }
    int PageCount() {
        int min_page = 0;
        int max_page = 0;
        int from = 0;
        int to = 0;
        m_printout->GetPageInfo(&min_page, &max_page, &from, &to);
        return max_page;
    }

    wxImage Render(int number) {
        wxBitmap page(kPagePixels);
        wxMemoryDC dc(page);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        SetUp(dc);
        EXPECT_TRUE(m_printout->OnBeginDocument(number, number));
        EXPECT_TRUE(m_printout->OnPrintPage(number));
        m_printout->OnEndDocument();
        m_printout->SetDC(nullptr);
        dc.SelectObject(wxNullBitmap);
        return page.ConvertToImage();
    }

private:
    void SetUp(wxDC& dc) {
        m_printout->SetDC(&dc);
        m_printout->SetPPIScreen(kPpi, kPpi);
        m_printout->SetPPIPrinter(kPpi, kPpi);
        m_printout->SetPageSizePixels(kPagePixels.x, kPagePixels.y);
        m_printout->SetPageSizeMM(kPageMillimetres.x, kPageMillimetres.y);
        m_printout->SetPaperRectPixels(wxRect(kPagePixels));
    }

    std::unique_ptr<ReportPrintout> m_printout;
};

// Page 1 of a report as the program's printout renders it.
wxImage RenderFirstPage(wxHtmlEasyPrinting& printer, const wxString& file) {
    return PrintedReport(printer, file).Render(1);
}

enum class Hue { kRed, kBlue };

// Rows of the image that hold a pixel of the hue (strong in one channel, weak in the others).
std::vector<int> RowsWith(const wxImage& image, Hue hue) {
    std::vector<int> rows;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            const int r = image.GetRed(x, y);
            const int g = image.GetGreen(x, y);
            const int b = image.GetBlue(x, y);
            const bool match =
                hue == Hue::kRed ? (r > 160 && g < 90 && b < 90) : (b > 160 && r < 90 && g < 90);
            if (match) {
                rows.push_back(y);
                break;
            }
        }
    }
    return rows;
}

bool IsPrintDialog(gpointer window) {
    return g_strcmp0(G_OBJECT_TYPE_NAME(window), "GtkPrintUnixDialog") == 0;
}

// The GTK print dialog on screen, once it has the focus and can print; null before.
GtkDialog* ReadyPrintDialog() {
    GList* const windows = gtk_window_list_toplevels();
    GtkDialog* ready = nullptr;
    for (GList* window = windows; window; window = window->next) {
        if (IsPrintDialog(window->data) && gtk_widget_get_visible(GTK_WIDGET(window->data))) {
            // Its Print button stays insensitive until a printer is listed and selected.
            GtkWidget* const print =
                gtk_dialog_get_widget_for_response(GTK_DIALOG(window->data), GTK_RESPONSE_OK);
            if (print && gtk_widget_is_sensitive(print) &&
                gtk_window_is_active(GTK_WINDOW(window->data))) {
                ready = GTK_DIALOG(window->data);
            }
        }
    }
    g_list_free(windows);
    return ready;
}

class ReportPrinting : public FrameTest {
protected:
    ScratchFolder scratch;
};

TEST_F(ReportPrinting, PrintedPagesShowTheTitleInBlueAndExpiredDatesAndWarningsInRed) {
    AssetFieldValues expired = NamedAsset("Old radio");
    expired[kFieldInsuranceExpiry] = "01/01/2001";
    AppendAssetTo(Model(), 3, expired);
    const wxString file = frame->WriteHtmlReport(MyFrame::kSilentReport);
    ASSERT_FALSE(file.empty());
    const wxImage page = RenderFirstPage(*frame->Printer(), file);

    const std::vector<int> blue = RowsWith(page, Hue::kBlue);
    const std::vector<int> red = RowsWith(page, Hue::kRed);
    ASSERT_FALSE(blue.empty()) << "no blue title";
    ASSERT_FALSE(red.empty()) << "no red text";
    // The title is the page's first line; the red date and the warning lie below it, in
    // two bands (the details table, then the warning table).
    EXPECT_LT(blue.front(), page.GetHeight() / 4);
    EXPECT_GT(red.front(), blue.back());
    EXPECT_GT(red.back() - red.front(), 10);

    // Nothing expired: no red on the page.
    Model().Delete(wxDataViewItem(Category(3)->m_children[0]));
    AppendAssetTo(Model(), 3, NamedAsset("New radio"));
    const wxString current = frame->WriteHtmlReport(MyFrame::kSilentReport);
    EXPECT_TRUE(RowsWith(RenderFirstPage(*frame->Printer(), current), Hue::kRed).empty());
}

TEST_F(ReportPrinting, ThePrintDialogOffersAllPagesEveryTime) {
    for (int i = 0; i < 3; ++i) {
        AppendAssetTo(Model(), i, NamedAsset(wxString::Format("Asset %d", i)));
    }
    for (int round = 0; round < 2; ++round) {
        wxPrintDialogData offered;
        wxTEST_DIALOG(SendButton(ID_PRINT_REPORT),
                      ExpectDialog<wxPrintDialogBase>([&](wxPrintDialogBase& dialog) {
                          offered = dialog.GetPrintDialogData();
                          return wxID_CANCEL;
                      }));
        EXPECT_TRUE(offered.GetAllPages())
            << "from page " << offered.GetFromPage() << " to " << offered.GetToPage();
        EXPECT_FALSE(offered.GetSelection());
        // The paper the frame set up reaches the dialog.
        EXPECT_EQ(wxLANDSCAPE, offered.GetPrintData().GetOrientation());
    }
}

TEST_F(ReportPrinting, PrintingWithTheDialogsDefaultsPutsEveryPageInColourIntoAPdf) {
    for (int i = 0; i < 3; ++i) {
        AssetFieldValues values = NamedAsset(wxString::Format("Asset %d", i));
        values[kFieldInsuranceExpiry] = "01/01/2001";
        AppendAssetTo(Model(), i, values);
    }
    // Only what a person chooses: GTK's "Print to File" printer, which writes output.pdf
    // in the working folder unless told otherwise.
    frame->Printer()->GetPrintData()->SetPrinterName("Print to File");
    const wxString pdf = scratch.File("output.pdf");

    // The dialog is answered with the Return key once it can print, or given up on.
    constexpr int kPollMilliseconds = 100;
    constexpr int kGiveUpPolls = 300;
    int polls = 0;
    bool pressed = false;
    wxTimer poll;
    poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
        GtkDialog* const dialog = ReadyPrintDialog();
        if (dialog && !pressed) {
            pressed = true;

            wxUIActionSimulator().Char(WXK_RETURN);
        } else if (++polls > kGiveUpPolls) {
            poll.Stop();
            GList* const windows = gtk_window_list_toplevels();
            for (GList* window = windows; window; window = window->next) {
                if (IsPrintDialog(window->data)) {
                    gtk_dialog_response(GTK_DIALOG(window->data), GTK_RESPONSE_CANCEL);
                }
            }
            g_list_free(windows);
        }
    });
    poll.Start(kPollMilliseconds);
    {
        ScopedRealDialogs real;
        SendButton(ID_PRINT_REPORT);
    }
    poll.Stop();
    ASSERT_TRUE(pressed) << "the print dialog did not become ready";
    ASSERT_TRUE(wxFileExists(pdf));

    const std::string info = CommandOutput("pdfinfo '" + pdf + "'");
    int pages = 0;
    const size_t at = info.find("Pages:");
    ASSERT_NE(std::string::npos, at) << info;
    pages = std::stoi(info.substr(at + 6));
    EXPECT_GT(pages, 1) << "three assets fill more than one page";
    const std::string text = CommandOutput("pdftotext -layout '" + pdf + "' -");
    for (int page = 1; page <= pages; ++page) {
        EXPECT_NE(std::string::npos,
                  text.find("(" + std::to_string(page) + "/" + std::to_string(pages) + ")"))
            << "no footer of page " << page;
    }
    EXPECT_NE(std::string::npos, text.find("Asset 2"));
    EXPECT_NE(std::string::npos, text.find("Warning: Insurance has expired"));
    // As rendered from the file: the blue title on the first page, and the first asset's red
    // warning on its page (the title and a block with pictures need not fit on one page).
    const wxString picture = scratch.File("page");
    CommandOutput("pdftoppm -r 50 -f 1 -l 2 -png '" + pdf + "' '" + picture + "'");
    wxArrayString pngs;
    wxDir::GetAllFiles(scratch.path.string(), &pngs, "page*.png");
    ASSERT_EQ(2u, pngs.size());
    pngs.Sort();
    const wxImage first_page(pngs[0], wxBITMAP_TYPE_PNG);
    const wxImage second_page(pngs[1], wxBITMAP_TYPE_PNG);
    EXPECT_FALSE(RowsWith(first_page, Hue::kBlue).empty());
    EXPECT_FALSE(RowsWith(first_page, Hue::kRed).empty() &&
                 RowsWith(second_page, Hue::kRed).empty());
}

TEST_F(ReportPrinting, AWidePicturePrintsWithItsProportionsAndALinkAsColouredText) {
    // A colour nothing else on the page has.
    const wxColour kPictureColour(230, 30, 190);
    constexpr int kWide = 400;
    constexpr int kLow = 100;
    wxImage picture(kWide, kLow);
    picture.SetRGB(wxRect(0, 0, kWide, kLow), kPictureColour.Red(), kPictureColour.Green(),
                   kPictureColour.Blue());
    const wxString picture_file = scratch.File("wide.png");
    ASSERT_TRUE(picture.SaveFile(picture_file, wxBITMAP_TYPE_PNG));
    AssetFieldValues values = NamedAsset("Wide view");
    values[kFieldImageFile1] = picture_file;
    values[kFieldImageFile2].clear();
    values[kFieldImageFile3].clear();
    values[kFieldWebsite] = "http://example.com/wide";
    AppendAssetTo(Model(), 0, values);
    const wxString file = frame->WriteHtmlReport(MyFrame::kSilentReport);
    ASSERT_FALSE(file.empty());

    PrintedReport report(*frame->Printer(), file);
    ASSERT_EQ(1, report.PageCount());
    const wxImage page = report.Render(1);
    // Fitted into the 300 x 300 box at this resolution: 300 x 75.
    const wxRect shown = BoundsNear(page, kPictureColour);
    EXPECT_EQ(wxSize(300, 75), shown.GetSize());

    // The link, below the blue title: text in the link colour on the white page, with as
    // much white between its letters as text has, not drawn over a bar.
    const wxColour kLinkColour(0, 0, 255);
    constexpr int kBelowTitle = 150;
    const wxImage lower =
        page.GetSubImage(wxRect(0, kBelowTitle, page.GetWidth(), page.GetHeight() - kBelowTitle));
    const wxRect link = BoundsNear(lower, kLinkColour);
    ASSERT_FALSE(link.IsEmpty()) << "no link colour below the title";
    int white = 0;
    for (int y = link.GetTop(); y <= link.GetBottom(); ++y) {
        for (int x = link.GetLeft(); x <= link.GetRight(); ++x) {
            white += lower.GetRed(x, y) == 255 && lower.GetGreen(x, y) == 255 &&
                             lower.GetBlue(x, y) == 255
                         ? 1
                         : 0;
        }
    }
    EXPECT_GT(white, link.GetWidth() * link.GetHeight() / 3);
    // The file itself is as it was written.
    std::string bytes;
    wxString error;
    ASSERT_TRUE(ReadRegularFile(file, 1 << 20, bytes, error));
    EXPECT_NE(std::string::npos, bytes.find("WIDTH=300 HEIGHT=300>"));
}

TEST_F(ReportPrinting, APhotoStoredSidewaysPrintsUprightInItsProportions) {
    const wxColour kPhotoColour(230, 30, 190);
    wxImage photo(400, 100);
    photo.SetRGB(wxRect(photo.GetSize()), kPhotoColour.Red(), kPhotoColour.Green(),
                 kPhotoColour.Blue());
    wxMemoryOutputStream jpeg;
    ASSERT_TRUE(photo.SaveFile(jpeg, wxBITMAP_TYPE_JPEG));
    std::string bytes(jpeg.GetSize(), '\0');
    jpeg.CopyTo(bytes.data(), bytes.size());
    // Stored 400 x 100, tagged to be turned a quarter clockwise: a tall photo.
    const wxString photo_file = scratch.File("tall.jpg");
    WriteFileBytes(photo_file, test_pictures::WithOrientation(bytes, 6));
    AssetFieldValues values = NamedAsset("Tall vase");
    values[kFieldImageFile1] = photo_file;
    values[kFieldImageFile2].clear();
    values[kFieldImageFile3].clear();
    AppendAssetTo(Model(), 0, values);
    const wxString file = frame->WriteHtmlReport(MyFrame::kSilentReport);
    ASSERT_FALSE(file.empty());

    const wxRect shown = BoundsNear(RenderFirstPage(*frame->Printer(), file), kPhotoColour, 24);
    EXPECT_NEAR(75, shown.width, 2);
    EXPECT_NEAR(300, shown.height, 2);
}

TEST_F(ReportPrinting, APageNotWrittenByTheProgramGetsItsPicturesThroughTheReaderToo) {
    // Laid out by the toolkit, whose TGA decoder faults on the second picture: it is never
    // handed the file, and its place stays blank.
    const wxColour kPictureColour(230, 30, 190);
    wxImage picture(400, 100);
    picture.SetRGB(wxRect(picture.GetSize()), kPictureColour.Red(), kPictureColour.Green(),
                   kPictureColour.Blue());
    ASSERT_TRUE(picture.SaveFile(scratch.File("wide.png"), wxBITMAP_TYPE_PNG));
    WriteFileBytes(
        scratch.File("tga-shaped.jpg"),
        ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / "picture-corpus" / "tga-shaped.jpg"));
    const wxString page = scratch.File("edited.htm");
    WriteFileBytes(page, std::string("<html><body><p>Edited by hand</p>"
                                     "<img src=\"wide.png\" width=200 height=50>"
                                     "<img src=\"tga-shaped.jpg\" width=100 height=100>"
                                     "</body></html>\n"));

    PrintedReport report(*frame->Printer(), page);
    EXPECT_TRUE(report.Printout().Pages().empty()) << "laid out by the toolkit";
    const wxRect shown = BoundsNear(report.Render(1), kPictureColour, 0);
    EXPECT_EQ(wxSize(200, 50), shown.GetSize());
}

// A report of a full inventory, written as print and preview write it.
class FullReportPrinting : public ReportPrinting {
protected:
    void FillInventory() {
        for (int n = 0; n < kMaxAssetsPerDocument; ++n) {
            AssetFieldValues values = NamedAsset(wxString::Format("Item %03d", n));
            // Blocks of different heights: every third without pictures, every fifth expired.
            if (n % 3 == 0) {
                values[kFieldImageFile1].clear();
                values[kFieldImageFile2].clear();
                values[kFieldImageFile3].clear();
            }
            if (n % 5 == 0) {
                values[kFieldInsuranceExpiry] = "01/01/2001";
            }
            AppendAssetTo(Model(), n % kDefaultCategoryCount, values);
        }
    }
};

TEST_F(FullReportPrinting, EveryBlockIsOnExactlyOnePageAndThePreviewShowsTheCount) {
    FillInventory();
    const wxString file = frame->WriteHtmlReport(MyFrame::kSilentReport);
    ASSERT_FALSE(file.empty());
    PrintedReport report(*frame->Printer(), file);
    ReportPrintout& printout = report.Printout();
    ASSERT_TRUE(printout.Outline().ok);
    const auto& pages = printout.Pages();
    ASSERT_EQ(static_cast<int>(pages.size()), report.PageCount());
    EXPECT_GT(pages.size(), 100u);

    // Each asset's block whole on one page, in order, the headings before their blocks.
    const std::vector<ReportPiece>& pieces = printout.Outline().pieces;
    std::vector<int> page_of(pieces.size(), 0);
    for (size_t page = 0; page < pages.size(); ++page) {
        ASSERT_FALSE(pages[page].empty()) << "page " << page + 1 << " is empty";
        for (const ReportPrintout::Slice& slice : pages[page]) {
            EXPECT_EQ(0, page_of[slice.piece]) << "piece " << slice.piece << " on two pages";
            EXPECT_EQ(0, slice.from);
            page_of[slice.piece] = static_cast<int>(page) + 1;
        }
    }
    int assets = 0;
    for (size_t p = 0; p < pieces.size(); ++p) {
        EXPECT_NE(0, page_of[p]) << "piece " << p << " on no page";
        if (p > 0) {
            EXPECT_LE(page_of[p - 1], page_of[p]);
        }
        if (pieces[p].kind == ReportPiece::kAsset) {
            ++assets;
        }
        if (pieces[p].kind == ReportPiece::kHeading && p + 1 < pieces.size()) {
            EXPECT_EQ(page_of[p], page_of[p + 1]) << "a heading left at the foot of a page";
        }
    }
    EXPECT_EQ(kMaxAssetsPerDocument, assets);
    // Each name is in the piece that prints it.
    for (int n : {0, 1, kMaxAssetsPerDocument / 2, kMaxAssetsPerDocument - 1}) {
        const wxString name = wxString::Format("> Item %03d <", n);
        int found = 0;
        for (size_t p = 0; p < pieces.size(); ++p) {
            found += printout.PieceHtml(p, false).Contains(name) ? 1 : 0;
        }
        EXPECT_EQ(1, found) << name;
    }

    // Page 1 shows the blue title, and the first expired asset's red warning is on its page.
    const wxImage first = report.Render(1);
    EXPECT_FALSE(RowsWith(first, Hue::kBlue).empty());
    size_t first_asset = 0;
    while (pieces[first_asset].kind != ReportPiece::kAsset) {
        ++first_asset;
    }
    EXPECT_FALSE(RowsWith(report.Render(page_of[first_asset]), Hue::kRed).empty());

    // The real preview counts the same pages, and lets them go when it closes.
    SendMenu(ID_FILE_PREVIEW);
    wxPreviewFrame* preview = nullptr;
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* found = dynamic_cast<wxPreviewFrame*>(window)) {
            preview = found;
        }
    }
    ASSERT_NE(nullptr, preview);
    wxPrintPreviewBase* print_preview = preview->GetControlBar()->GetPrintPreview();
    ASSERT_TRUE(print_preview->RenderPage(1));
    auto* shown = dynamic_cast<ReportPrintout*>(print_preview->GetPrintout());
    ASSERT_NE(nullptr, shown);
    // The first page is drawn before the rest is counted, which goes on while the program
    // is idle; the page counter then shows every page.
    EXPECT_FALSE(shown->Paginated());
    // Its status line names no page count before there is one.
    wxTheApp->ProcessIdle();
    ASSERT_FALSE(shown->Paginated());
    EXPECT_EQ("Page 1", preview->GetStatusBar()->GetStatusText());
    for (int idle = 0; idle < 10000 && !shown->Paginated(); ++idle) {
        wxTheApp->ProcessIdle();
    }
    ASSERT_TRUE(shown->Paginated());
    EXPECT_GT(shown->Pages().size(), 100u);
    const int count = static_cast<int>(shown->Pages().size());
    EXPECT_TRUE(shown->HasPage(count));
    EXPECT_FALSE(shown->HasPage(count + 1));
    EXPECT_EQ(count, preview->GetControlBar()->GetPrintPreview()->GetMaxPage());
    wxString counter;
    for (wxWindow* child : preview->GetControlBar()->GetChildren()) {
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            counter += text->GetLabel() + " ";
        }
    }
    EXPECT_TRUE(counter.Contains(wxString::Format("%d", count))) << counter;
    wxTheApp->ProcessIdle();
    EXPECT_EQ(wxString::Format("Page 1 of %d", count), preview->GetStatusBar()->GetStatusText());
    preview->Close(true);
    wxTheApp->ProcessIdle();
}

}  // namespace
