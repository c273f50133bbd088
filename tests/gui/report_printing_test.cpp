// Printing the report the toolkit's way: the pages the program's printout renders, the
// print dialog data it hands over, and the report file print and preview use.
#include "report_support.h"

#include <memory>

#include <wx/dcmemory.h>
#include <wx/printdlg.h>

#include "model/field_texts.h"
#include "report/html_report.h"

namespace {

// Page 1 of a report as the program's printout renders it, on a white landscape letter
// page at screen resolution.
wxImage RenderFirstPage(wxHtmlEasyPrinting& printer, const wxString& file) {
    constexpr int kPpi = 96;
    const wxSize kPagePixels(1056, 816);  // 11 x 8.5 inches
    const wxSize kPageMillimetres(279, 216);
    std::unique_ptr<wxHtmlPrintout> printout(
        dynamic_cast<ReportEasyPrinting&>(printer).NewPrintout(file));
    wxBitmap page(kPagePixels);
    wxMemoryDC dc(page);
    dc.SetBackground(*wxWHITE_BRUSH);
    dc.Clear();
    printout->SetDC(&dc);
    printout->SetPPIScreen(kPpi, kPpi);
    printout->SetPPIPrinter(kPpi, kPpi);
    printout->SetPageSizePixels(kPagePixels.x, kPagePixels.y);
    printout->SetPageSizeMM(kPageMillimetres.x, kPageMillimetres.y);
    printout->SetPaperRectPixels(wxRect(kPagePixels));
    printout->OnPreparePrinting();
    EXPECT_TRUE(printout->OnBeginDocument(1, 1));
    EXPECT_TRUE(printout->OnPrintPage(1));
    printout->OnEndDocument();
    dc.SelectObject(wxNullBitmap);
    return page.ConvertToImage();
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

class ReportPrinting : public FrameTest {
protected:
    ScratchFolder scratch;
};

TEST_F(ReportPrinting, PrintedPagesShowTheTitleInBlueAndExpiredDatesAndWarningsInRed) {
    AssetFieldValues expired = NamedAsset("Old radio");
    expired[kFieldInsuranceExpiry] = "01/01/2001";
    AddAssetTo(Model(), 3, expired);
    const wxString file = frame->WriteHtmlReport(1);
    ASSERT_FALSE(file.empty());
    const wxImage page = RenderFirstPage(*frame->m_printer, file);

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
    AddAssetTo(Model(), 3, NamedAsset("New radio"));
    const wxString current = frame->WriteHtmlReport(1);
    EXPECT_TRUE(RowsWith(RenderFirstPage(*frame->m_printer, current), Hue::kRed).empty());
}

TEST_F(ReportPrinting, ThePrintDialogOffersAllPagesEveryTime) {
    for (int i = 0; i < 3; ++i) {
        AddAssetTo(Model(), i, NamedAsset(wxString::Format("Asset %d", i)));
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

}  // namespace
