// Takes PNG screenshots of the real main window and of the add and edit forms of the
// asset dialog, so that their layout can be looked at: chattelbook_screenshots OUTDIR.
// With "totals" after OUTDIR it takes only the main window with category totals, expiry
// dates in colour and the status line (dates around today, so that they are coloured), in
// the default column order. With "pdf" after OUTDIR it exports the report of a sample
// inventory as PDF through File > Export..., to OUTDIR/pdf-sample.pdf. With "search" it
// takes the main window with a search typed in the field over the tree.
#include "core/model/field_texts.h"
#include "gui/app/main_frame.h"
#include "gui/app/status_line.h"
#include "gui/app/user_choices.h"
#include "gui/editing/asset_dialog.h"

#include <cstdio>

#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/srchctrl.h>
#include <wx/utils.h>

namespace {

constexpr int kDialogX = 400;
constexpr int kDialogY = 10;
constexpr int kSettleRounds = 20;
constexpr int kSettleMilliseconds = 50;
const wxSize kPictureSize(160, 120);

// Lets the windows map and draw before they are captured.
void Settle() {
    for (int i = 0; i < kSettleRounds; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(kSettleMilliseconds);
    }
}

// The window as it appears, saved as PNG. A frame is read from the screen, menu bar
// included, while it is the only window up; a dialog is read through its own DC, since
// on GTK 3 a screen DC does not see a second top-level window.
enum class Source { kScreen, kWindow };
bool Capture(wxWindow* window, const wxString& path, Source source) {
    Settle();
    const wxRect rect = window->GetScreenRect();
    wxBitmap bitmap(rect.GetSize());
    wxMemoryDC memory(bitmap);
    if (source == Source::kScreen) {
        wxScreenDC screen;
        memory.Blit(0, 0, rect.width, rect.height, &screen, rect.x, rect.y);
    } else {
        wxWindowDC drawn(window);
        memory.Blit(0, 0, rect.width, rect.height, &drawn, 0, 0);
    }
    memory.SelectObject(wxNullBitmap);
    if (!bitmap.SaveFile(path, wxBITMAP_TYPE_PNG)) {
        std::fprintf(stderr, "cannot write %s\n", static_cast<const char*>(path.utf8_str()));
        return false;
    }
    std::printf("%s\n", static_cast<const char*>(path.utf8_str()));
    return true;
}

// A picture of two colours so that the image area shows something.
wxString MakePicture(const wxString& folder, const wxString& name, unsigned char red,
                     unsigned char green, unsigned char blue) {
    wxImage image(kPictureSize);
    image.SetRGB(wxRect(kPictureSize), red, green, blue);
    image.SetRGB(wxRect(wxPoint(kPictureSize.x / 4, kPictureSize.y / 4), kPictureSize / 2), 250,
                 250, 240);
    const wxString path = wxFileName(folder, name).GetFullPath();
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

AssetFieldValues SampleAsset(const wxString& name, const wxString& description,
                             const wxString& purchase_date, const wxString& location,
                             const wxString& insurance_expiry, const wxString& warranty_expiry,
                             const wxString& quantity, const wxString& cost) {
    AssetFieldValues fields;
    fields[kFieldAssetName] = name;
    fields[kFieldDescription] = description;
    fields[kFieldPurchaseDate] = purchase_date;
    fields[kFieldLocation] = location;
    fields[kFieldInsured] = insurance_expiry.empty() ? kNo : kYes;
    fields[kFieldInsuranceExpiry] = insurance_expiry;
    fields[kFieldHasWarranty] = warranty_expiry.empty() ? kNo : kYes;
    fields[kFieldWarrantyExpiry] = warranty_expiry;
    fields[kFieldQuantity] = quantity;
    fields[kFieldCostPerItem] = cost;
    return fields;
}

MyAssetTreeModelNode* Put(MyFrame* frame, int category_index, const AssetFieldValues& fields) {
    MyAssetTreeModel& model = *frame->TreeModel();
    MyAssetTreeModelNode* category = model.GetRootNode()->m_children[category_index];
    MyAssetTreeModelNode* asset = AppendAsset(category, fields);
    model.ItemAdded(wxDataViewItem(category), wxDataViewItem(asset));
    frame->TreeView()->Expand(wxDataViewItem(category));
    return asset;
}

class ScreenshotApp : public wxApp {
public:
    bool OnInit() override {
        if (argc < 2) {
            std::fprintf(stderr, "usage: chattelbook_screenshots OUTDIR\n");
            return false;
        }
        m_out = argv[1];
        m_totals = argc > 2 && argv[2] == wxString(kTotalsMode);
        m_pdf = argc > 2 && argv[2] == wxString(kPdfMode);
        m_search = argc > 2 && argv[2] == wxString(kSearchMode);
        wxInitAllImageHandlers();
        CallAfter([this] {
            const bool ok = m_pdf      ? ExportSamplePdf()
                            : m_search ? TakeSearchScreenshot()
                            : m_totals ? TakeTotalsScreenshot()
                                       : TakeScreenshots();
            m_result = ok ? 0 : 1;
            ExitMainLoop();
        });
        return true;
    }
    int OnRun() override {
        wxApp::OnRun();
        return m_result;
    }

private:
    bool TakeScreenshots() {
        MyFrame* frame = CreateMainFrame();
        frame->Show();
        const wxString pictures = wxFileName::GetTempDir();
        AssetFieldValues clock = SampleAsset("Grandfather clock", "Oak long-case clock, 1890",
                                             "14/06/2009", "Hall", "30/06/2027", "", "1", "4200");
        clock[kFieldManufacturer] = "Harwood & Sons";
        clock[kFieldImageFile1] = MakePicture(pictures, "chattelbook-clock-front.png", 120, 80, 40);
        clock[kFieldImageFile2] = MakePicture(pictures, "chattelbook-clock-face.png", 90, 60, 30);
        MyAssetTreeModelNode* shown = Put(frame, 0, clock);
        AssetFieldValues laptop = SampleAsset("Laptop", "14 inch, 16 GB", "02/09/2023", "Study",
                                              "01/09/2026", "02/09/2026", "1", "1249.99");
        laptop[kFieldPurchasedAt] = "Corner computer shop";
        laptop[kFieldManufacturer] = "Northwind";
        laptop[kFieldModel] = "NW-14";
        laptop[kFieldSerialNumber] = "NW14-558210";
        laptop[kFieldWebsite] = "http://example.com/nw-14";
        laptop[kFieldImageFile1] = clock[kFieldImageFile1];
        Put(frame, 3, laptop);
        Put(frame, 4,
            SampleAsset("Dining chairs", "Set of six", "20/03/2015", "Dining room", "", "", "6",
                        "85"));
        frame->TreeView()->Select(wxDataViewItem(shown));
        frame->ShowSelectedAssetImages();

        bool ok = Capture(frame, m_out + "/main-window.png", Source::kScreen);

        {
            AddAssetModalDialog add(frame);
            add.Move(kDialogX, kDialogY);
            add.Show();
            ok = Capture(&add, m_out + "/add-asset-dialog.png", Source::kWindow) && ok;
        }
        {
            AddAssetModalDialog edit(frame, laptop);
            edit.Move(kDialogX, kDialogY);
            edit.Show();
            ok = Capture(&edit, m_out + "/edit-asset-dialog.png", Source::kWindow) && ok;
        }
        frame->Destroy();
        for (int k = kFieldImageFile1; k <= kFieldImageFile2; ++k) {
            wxRemoveFile(clock[k]);
        }
        return ok;
    }

    bool TakeTotalsScreenshot() {
        MyFrame* frame = CreateMainFrame();
        frame->Show();
        const wxDateTime today = wxDateTime::Today();
        const auto days_on = [&today](int days) {
            return FormatDateText(today + wxDateSpan::Days(days));
        };
        constexpr int kExpiredDaysAgo = -61;
        constexpr int kWarrantyDaysLeft = 12;
        constexpr int kInsuranceDaysLeft = 200;
        constexpr int kFarAhead = 900;
        Put(frame, 0,
            SampleAsset("Grandfather clock", "Oak long-case clock, 1890", "14/06/2009", "Hall",
                        days_on(kExpiredDaysAgo), "", "1", "4200"));
        Put(frame, 0,
            SampleAsset("Writing desk", "Walnut bureau", "02/05/2012", "Study", days_on(kFarAhead),
                        "", "1", "850.5"));
        Put(frame, 3,
            SampleAsset("Laptop", "14 inch, 16 GB", "02/09/2023", "Study",
                        days_on(kInsuranceDaysLeft), days_on(kWarrantyDaysLeft), "1", "1249.99"));
        Put(frame, 3,
            SampleAsset("Television", "55 inch", "20/11/2021", "Living room", "",
                        days_on(kFarAhead), "1", "699"));
        Put(frame, 4,
            SampleAsset("Dining chairs", "Set of six", "20/03/2015", "Dining room", "", "", "6",
                        "85.25"));
        // The columns stay in their default order, unscrolled. On a laptop screen the totals
        // column lies beyond the window's right edge: the status line names the selected
        // category with its count and total.
        MyAssetTreeModelNode* antiques = frame->TreeModel()->GetRootNode()->m_children[0];
        frame->TreeView()->Select(wxDataViewItem(antiques));
        RewriteStatusLine(frame->GetStatusBar());
        const bool ok = Capture(frame, m_out + "/main-window-totals.png", Source::kScreen);
        frame->Destroy();
        return ok;
    }

    // The sample of the totals screenshot with pictures, exported as the user would: only
    // the file and the filter are chosen for them.
    bool ExportSamplePdf() {
        MyFrame* frame = CreateMainFrame();
        frame->Show();
        const wxString pictures = wxFileName::GetTempDir();
        const wxDateTime today = wxDateTime::Today();
        const auto days_on = [&today](int days) {
            return FormatDateText(today + wxDateSpan::Days(days));
        };
        constexpr int kExpiredDaysAgo = -61;
        constexpr int kWarrantyDaysLeft = 12;
        constexpr int kFarAhead = 900;
        AssetFieldValues clock =
            SampleAsset("Grandfather clock", "Oak long-case clock, 1890", "14/06/2009", "Hall",
                        days_on(kExpiredDaysAgo), "", "1", "4200");
        clock[kFieldImageFile1] = MakePicture(pictures, "chattelbook-pdf-clock.png", 120, 80, 40);
        Put(frame, 0, clock);
        Put(frame, 3,
            SampleAsset("Laptop", "14 inch, 16 GB", "02/09/2023", "Study", days_on(kFarAhead),
                        days_on(kWarrantyDaysLeft), "1", "1249.99"));
        Put(frame, 4,
            SampleAsset("Dining chairs", "Set of six", "20/03/2015", "Dining room", "", "", "6",
                        "85.25"));
        frame->MarkModified();
        const wxString pdf = m_out + "/pdf-sample.pdf";
        constexpr int kPdfFilter = 4;
        bool ok = false;
        {
            ScopedRedirect<FileChooser> choose(FileChooserSlot(),
                                               [&pdf](const FileChoiceRequest& request) {
                                                   *request.chosen_filter = kPdfFilter;
                                                   return std::optional<wxString>(pdf);
                                               });
            wxCommandEvent event(wxEVT_MENU, ID_FILE_EXPORT);
            frame->ProcessWindowEvent(event);
            ok = wxFileExists(pdf);
        }
        std::printf("%s\n", static_cast<const char*>(pdf.utf8_str()));
        wxRemoveFile(clock[kFieldImageFile1]);
        frame->Destroy();
        return ok;
    }

    // A household's things over several categories, then "oak" typed into the search field:
    // the tree shows the oak pieces under their categories, the count in the status line.
    bool TakeSearchScreenshot() {
        MyFrame* frame = CreateMainFrame();
        frame->Show();
        struct Sample {
            int category;
            const char* name;
            const char* description;
            const char* location;
            const char* cost;
        };
        const Sample samples[] = {
            {0, "Grandfather clock", "Oak long-case clock, 1890", "Hall", "4200"},
            {0, "Writing desk", "Walnut bureau", "Study", "850.5"},
            {0, "Blanket chest", "Carved OAK, 17th century", "Landing", "1300"},
            {3, "Laptop", "14 inch, 16 GB", "Study", "1249.99"},
            {3, "Television", "55 inch", "Living room", "699"},
            {4, "Dining table", "Solid oak, seats eight", "Dining room", "980"},
            {4, "Dining chairs", "Set of six", "Dining room", "85.25"},
            {6, "Bicycle", "Touring bike", "Shed", "640"},
            {9, "Garden bench", "Teak", "Garden", "320"},
            {9, "Planters", "Oak barrels, halved", "Garden", "45"},
        };
        for (const Sample& sample : samples) {
            Put(frame, sample.category,
                SampleAsset(sample.name, sample.description, "14/06/2015", sample.location, "", "",
                            "1", sample.cost));
        }
        frame->SearchField()->SetFocus();
        frame->SearchField()->SetValue("oak");  // as typed: the text event filters the tree
        const bool ok = Capture(frame, m_out + "/search.png", Source::kScreen);
        frame->Destroy();
        return ok;
    }

    static constexpr char kTotalsMode[] = "totals";
    static constexpr char kPdfMode[] = "pdf";
    static constexpr char kSearchMode[] = "search";
    wxString m_out;
    bool m_totals = false;
    bool m_pdf = false;
    bool m_search = false;
    int m_result = 1;
};

}  // namespace

wxIMPLEMENT_APP(ScreenshotApp);
