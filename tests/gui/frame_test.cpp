// The main frame as built: menus, pages, both views' columns, the hide switches and the
// tree as it starts.
#include "gui_test_support.h"

#include "gui/app/resources.h"
#include "support/tree_model.h"

#include <cmath>

#include <gtk/gtk.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/html/htmprint.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/splitter.h>
#include <wx/stattext.h>
#include <wx/statusbr.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

namespace {

using FrameLayout = FrameTest;

// How far two pictures of one size differ: the mean difference of their colour channels
// over white, 0 to 255. The small entries' simpler drawing differs from the reduced large one
// by about 30; the icon drawn as noise differed by over 100.
double PictureDistance(const wxImage& a, const wxImage& b) {
    // Reads one colour channel of pixel (x, y) as if the pixel were laid over white. For example,
    // a channel of 100 at alpha 128 gives 100 * 0.502 + 255 * 0.498, about 177, and a fully
    // transparent pixel reads 255 whatever its colour. Images without alpha are read as they are.
    const auto channel = [](const wxImage& image, int x, int y, int c) {
        const unsigned char* rgb = image.GetData() + 3 * (y * image.GetWidth() + x);
        const double alpha = image.HasAlpha() ? image.GetAlpha(x, y) / 255.0 : 1.0;
        return rgb[c] * alpha + 255 * (1 - alpha);
    };
    // Only a's width and height drive the loops, so the caller must pass b at exactly a's size.
    // Both callers scale the large picture to the other image's size first.
    double total = 0;
    for (int y = 0; y < a.GetHeight(); ++y) {
        for (int x = 0; x < a.GetWidth(); ++x) {
            for (int c = 0; c < 3; ++c) {
                total += std::fabs(channel(a, x, y, c) - channel(b, x, y, c));
            }
        }
    }
    // Divides by the number of channel samples, three per pixel, so the result is the mean
    // difference per channel on the 0 to 255 scale and does not depend on the image size.
    return total / (3.0 * a.GetWidth() * a.GetHeight());
}
// The limit sits between the two distances noted above. A simpler drawing of the same picture
// stays under it, and an unrelated picture goes over it.
constexpr double kSamePicture = 60;

TEST(ProgramIcon, EveryEntryAndTheLoadedIconShowThePicture) {
    const wxString path = FindResource("cbk.ico");
    ASSERT_FALSE(path.empty());
    const int count = wxImage::GetImageCount(path, wxBITMAP_TYPE_ICO);
    ASSERT_EQ(5, count);
    wxImage largest;
    // Walks the entries from the last to the first. The first one loaded is taken as the largest
    // and must be 256 pixels wide. Each later entry is then compared with the largest scaled down
    // to its size, so the file has to keep its largest entry last.
    for (int i = count - 1; i >= 0; --i) {
        wxImage entry;
        ASSERT_TRUE(entry.LoadFile(path, wxBITMAP_TYPE_ICO, i)) << i;
        // Every entry must be square, because the largest is scaled to the entry's own width and
        // height and a non-square entry would distort the comparison.
        ASSERT_EQ(entry.GetWidth(), entry.GetHeight());
        if (!largest.IsOk()) {
            largest = entry;
            ASSERT_EQ(256, largest.GetWidth());
            continue;
        }
        const wxImage reduced =
            largest.Scale(entry.GetWidth(), entry.GetHeight(), wxIMAGE_QUALITY_HIGH);
        EXPECT_LT(PictureDistance(entry, reduced), kSamePicture) << entry.GetWidth() << " px";
    }
    // The window and the about box get the icon through GTK's own reader of the file.
    const wxIcon icon = LoadProgramIcon();
    ASSERT_TRUE(icon.IsOk());
    const wxImage shown = icon.ConvertToImage();
    const wxImage expected =
        largest.Scale(shown.GetWidth(), shown.GetHeight(), wxIMAGE_QUALITY_HIGH);
    EXPECT_LT(PictureDistance(shown, expected), kSamePicture);
}

TEST(WindowSize, FitsTheWorkAreaAndStaysWhereItFits) {
    // One screen layout per case: the rect the window was fitted to, the screen's work area, and
    // the rect and minimum size FitFrameToWorkArea must return.
    struct Case {
        const char* screen;
        wxRect fitted;
        wxRect work_area;
        wxRect rect;
        wxSize min_size;
    };
    const wxRect fitted(40, 2, 1212, 1130);
    const wxSize smallest(800, 600);
    // Traced from the cases: the 1212 x 1130 window is clamped only along the axes that overflow.
    // On the 1366 x 768 laptop just the height becomes 768 and y moves to 0, while x stays 40
    // because 40 + 1212 fits. When it is too wide for a 1024 wide area it moves to x 0. In every
    // case the expected minimum is the smaller of 800 x 600 and the resulting rect, dimension by
    // dimension, for example 640 x 480 on the tiny screen.
    const Case cases[] = {
        {"large", fitted, wxRect(0, 0, 1600, 1200), fitted, smallest},
        {"laptop", fitted, wxRect(0, 0, 1366, 768), wxRect(40, 0, 1212, 768), smallest},
        {"panel at the top", fitted, wxRect(0, 32, 1920, 1048), wxRect(40, 32, 1212, 1048),
         smallest},
        {"narrow", fitted, wxRect(0, 0, 1024, 768), wxRect(0, 0, 1024, 768), smallest},
        {"tiny", fitted, wxRect(0, 0, 640, 480), wxRect(0, 0, 640, 480), wxSize(640, 480)},
        {"second screen", wxRect(1700, 2, 400, 300), wxRect(1600, 0, 1366, 768),
         wxRect(1700, 2, 400, 300), wxSize(400, 300)},
    };
    for (const Case& c : cases) {
        const FrameGeometry geometry = FitFrameToWorkArea(c.fitted, c.work_area, smallest);
        EXPECT_EQ(c.rect, geometry.rect) << c.screen;
        EXPECT_EQ(c.min_size, geometry.min_size) << c.screen;
        // Whatever the case, the returned rect must lie wholly inside the work area it was fitted
        // to.
        EXPECT_TRUE(c.work_area.Contains(geometry.rect)) << c.screen;
    }
}

// Once on screen at its fitted size, the window may be made as small as 800 x 600.
void WaitForSmallestSize(MyFrame* frame) {
    const wxLongLong give_up = wxGetLocalTimeMillis() + 2000;
    // Polls for up to two seconds, letting the toolkit run between checks. Until the minimum drops
    // to 800 x 600, a SetSize below the fitted size would be held above that minimum.
    while (frame->GetMinSize() != wxSize(800, 600) && wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_EQ(wxSize(800, 600), frame->GetMinSize());
}

// The window resized as the user would, waited for until the window manager has done it
// and the status bar has come to the new foot of the window.
void ResizeFrame(MyFrame* frame, wxSize size) {
    // Waits for the small minimum first, so that sizes down to 800 x 600 are not clamped.
    WaitForSmallestSize(frame);
    frame->SetSize(size);
    // The window counts as settled when the status bar lies inside it and its bottom is within 10
    // pixels of the window's bottom, which shows the layout has followed the new size.
    const auto settled = [frame] {
        const wxRect window = frame->GetScreenRect();
        const wxRect status = frame->GetStatusBar()->GetScreenRect();
        constexpr int kFrameBorder = 10;
        return window.Contains(status) && window.GetBottom() - status.GetBottom() < kFrameBorder;
    };
    const wxLongLong give_up = wxGetLocalTimeMillis() + 3000;
    // Waits up to three seconds for both the size and the layout. The window manager applies the
    // size asynchronously.
    while (!(frame->GetSize() == size && settled()) && wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    // A few more short yields after settling, so the layout and repaints that the resize queued
    // have run before the caller measures child windows.
    for (int i = 0; i < 10; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
    EXPECT_EQ(size, frame->GetSize());
    EXPECT_TRUE(settled()) << "the window did not take its new size";
}

// Where a window is, in the frame's client coordinates.
wxRect OnFrame(MyFrame* frame, wxWindow* window) {
    // Only the position is converted, from screen to frame client coordinates. The size is kept,
    // so the rect can be tested against the frame's client rect.
    return wxRect(frame->ScreenToClient(window->GetScreenPosition()), window->GetSize());
}

TEST_F(FrameLayout, OnASmallScreenTheWindowFitsAndThePicturesScroll) {
    // The test screen holds the fitted window: nothing changed there.
    const wxRect work_area = wxDisplay(0u).GetClientArea();
    // Checks that this test starts from an unchanged fitted window on a screen large enough to
    // hold it.
    ASSERT_TRUE(work_area.Contains(frame->GetRect()));
    // Shown, the window takes its fitted size once the window manager's frame is known.
    const wxLongLong fitted_by = wxGetLocalTimeMillis() + 2000;
    wxSize fitted = frame->GetSize();
    // The frame may still be at its pre-show size until the window manager reports its
    // decorations, so the test polls until the width exceeds 800 or two seconds pass.
    while (fitted.x <= 800 && wxGetLocalTimeMillis() < fitted_by) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
        fitted = frame->GetSize();
    }
    EXPECT_GT(fitted.x, 1060);
    WaitForSmallestSize(frame);

    const wxRect laptop(0, 0, 1366, 768);
    // The laptop area is 768 high, less than the fitted height, so only the height has to shrink
    // and the width can stay.
    frame->FitIntoWorkArea(laptop);
    // The window manager resizes the window in its own time.
    wxScrolledWindow* pictures = frame->PictureArea();
    const wxLongLong give_up = wxGetLocalTimeMillis() + 2000;
    // Waits until the picture area's visible height is less than its content height. At that point
    // the shrink has reached the pictures and they scroll.
    while (pictures->GetClientSize().GetHeight() >= pictures->GetVirtualSize().GetHeight() &&
           wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    EXPECT_TRUE(laptop.Contains(frame->GetRect())) << frame->GetRect().height;
    // Width is untouched because the fitted width already fits across 1366, and the minimum stays
    // 800 x 600 after the refit.
    EXPECT_EQ(fitted.GetWidth(), frame->GetSize().GetWidth());
    EXPECT_EQ(wxSize(800, 600), frame->GetMinSize());
    // Buttons and the tree are whole on screen; the pictures scroll in what is left.
    for (int id : {ID_ADD_ASSET, ID_DELETE_ASSET, ID_CREATE_HTML_REPORT, ID_PRINT_REPORT}) {
        EXPECT_TRUE(wxRect(wxPoint(), frame->GetClientSize())
                        .Contains(OnFrame(frame, frame->FindWindow(id))))
            << id;
    }
    EXPECT_GE(frame->TreeView()->GetSize().GetHeight(), 250);
    EXPECT_GT(pictures->GetVirtualSize().GetHeight(), pictures->GetClientSize().GetHeight());
    EXPECT_GT(pictures->GetClientSize().GetHeight(), 0);
}

TEST_F(FrameLayout, TheWindowCanBeMadeSmallWithEverythingInsideIt) {
    // At the smallest allowed size, the status bar must still be visible, non-empty and inside the
    // frame.
    ResizeFrame(frame, wxSize(800, 600));
    EXPECT_LE(frame->GetMinSize().x, 800);
    EXPECT_LE(frame->GetMinSize().y, 600);
    wxStatusBar* status = frame->GetStatusBar();
    ASSERT_NE(nullptr, status);
    EXPECT_TRUE(status->IsShownOnScreen());
    EXPECT_GT(status->GetSize().y, 0);
    EXPECT_TRUE(frame->GetScreenRect().Contains(status->GetScreenRect()));

    const wxRect client(wxPoint(), frame->GetClientSize());
    struct Part {
        const char* what;
        wxWindow* window;
        int least_height;
    };
    // Each part of the asset page with the least height it must keep at 800 x 600. The buttons
    // only need to be visible at all.
    const Part asset_page[] = {
        {"tree", frame->TreeView(), 60},
        {"pictures", frame->PictureArea(), 40},
        {"add button", frame->FindWindow(ID_ADD_ASSET), 1},
        {"print button", frame->FindWindow(ID_PRINT_REPORT), 1},
    };
    for (const Part& part : asset_page) {
        EXPECT_TRUE(client.Contains(OnFrame(frame, part.window))) << part.what;
        EXPECT_GE(part.window->GetSize().y, part.least_height) << part.what;
    }
    // The pictures and the report's switches scroll what does not fit.
    EXPECT_GT(frame->PictureArea()->GetVirtualSize().y, frame->PictureArea()->GetClientSize().y);

    // Switches to the report page and pumps events, so its list and switch panel have been laid
    // out before they are measured.
    frame->Pages()->SetSelection(1);
    Pump();
    for (wxWindow* part : {static_cast<wxWindow*>(frame->ReportList()),
                           static_cast<wxWindow*>(frame->ReportOptions())}) {
        EXPECT_TRUE(client.Contains(OnFrame(frame, part))) << part->GetClassInfo()->GetClassName();
    }
    EXPECT_GT(frame->ReportList()->GetSize().y, 60);
    // At this width the switch panel's content is wider than what it shows, so it scrolls sideways
    // instead of pushing the window wider.
    EXPECT_GT(frame->ReportOptions()->GetVirtualSize().x,
              frame->ReportOptions()->GetClientSize().x);
}

TEST_F(FrameLayout, OnALargeWindowTheTreeTakesWhatThePicturesDoNotNeed) {
    // A new document selects the root, so the picture area has nothing to show and needs little
    // height.
    SendMenu(ID_FILE_NEW);  // the root selected: no pictures
    ResizeFrame(frame, wxSize(1500, 1080));
    wxWindow* page = frame->Pages()->GetPage(0);
    const int tree = frame->TreeView()->GetSize().y;
    const int pictures = frame->PictureArea()->GetSize().y;
    // On a tall window the tree takes more than half of the asset page and more than the pictures.
    EXPECT_GT(tree, page->GetSize().y / 2);
    EXPECT_GT(tree, pictures);
    // The pictures keep what they need, whole.
    EXPECT_GE(pictures, frame->PictureArea()->GetVirtualSize().y);

    // Larger still: the tree alone grows.
    ResizeFrame(frame, wxSize(1500, 1150));
    // The window grew by 70 pixels, from 1080 to 1150 high. All of it must go to the tree, and the
    // pictures keep exactly their height.
    EXPECT_EQ(pictures, frame->PictureArea()->GetSize().y);
    EXPECT_EQ(tree + 70, frame->TreeView()->GetSize().y);
}

TEST_F(FrameLayout, TheLineBetweenTreeAndPicturesCanBeDragged) {
    ResizeFrame(frame, wxSize(1200, 1000));
    wxSplitterWindow* splitter = frame->AssetPageSplitter();
    const int sash = splitter->GetSashPosition();
    const int pictures = frame->PictureArea()->GetSize().y;
    // Grabs the sash at the middle of the splitter's width and at the centre of the sash's
    // thickness.
    const wxPoint grip = splitter->ClientToScreen(
        wxPoint(splitter->GetClientSize().x / 2, sash + splitter->GetSashSize() / 2));
    constexpr int kDrag = 120;
    wxUIActionSimulator mouse;
    mouse.MouseMove(grip);
    Pump();
    mouse.MouseDown();
    Pump();
    // Moves up in four steps of 30, 60, 90 and 120 pixels, with events pumped between them, so the
    // splitter sees a drag and not a single jump.
    for (int step = 1; step <= 4; ++step) {
        mouse.MouseMove(grip - wxPoint(0, kDrag * step / 4));
        Pump();
    }
    mouse.MouseUp();
    Pump();
    // Moving the sash up 120 pixels takes that height from the tree above it and gives it to the
    // pictures below. Two pixels of slack allow for rounding.
    EXPECT_NEAR(sash - kDrag, splitter->GetSashPosition(), 2);
    EXPECT_NEAR(pictures + kDrag, frame->PictureArea()->GetSize().y, 2);

    // The pictures keep the height they were given when the window grows.
    const int given = frame->PictureArea()->GetSize().y;
    // After a manual drag, a taller window must leave the pictures at the height the drag gave
    // them, so the extra height goes elsewhere.
    ResizeFrame(frame, wxSize(1200, 1100));
    EXPECT_EQ(given, frame->PictureArea()->GetSize().y);
}

TEST_F(FrameLayout, StartsUntitledWithRootSelectedAndExpanded) {
    EXPECT_EQ("Chattelbook by Bramblewick - untitled", frame->GetTitle());
    // The start position matches the fitted rect's origin, (40, 2), used in the window size cases.
    EXPECT_EQ(wxPoint(40, 2), frame->GetPosition());
    WaitForSmallestSize(frame);
    EXPECT_EQ("untitled", frame->Document()->m_file_name);
    EXPECT_EQ(frame->TreeModel(), frame->Document()->m_tree_model.get());
    // A new document starts with its report marked stale, with no report file and with no images
    // shown.
    EXPECT_TRUE(frame->IsReportStale());
    EXPECT_TRUE(frame->ReportFile().empty());
    EXPECT_FALSE(frame->ImagesShown());

    wxDataViewCtrl* tree = frame->TreeView();
    const wxDataViewItem root = Model().GetRootItem();
    // At start the root is both expanded and selected.
    EXPECT_TRUE(tree->IsExpanded(root));
    EXPECT_EQ(root, tree->GetSelection());
    // Fitted at start, the tree shows at its full size.
    EXPECT_GE(tree->GetSize().x, 1060);
    EXPECT_GE(tree->GetSize().y, 250);
    EXPECT_EQ(0, frame->Pages()->GetSelection());
    EXPECT_EQ("My Assets", frame->Pages()->GetPageText(0));
    EXPECT_EQ("Display Report", frame->Pages()->GetPageText(1));
    // The log control exists as a multi-line text control but starts hidden.
    EXPECT_FALSE(frame->LogWindow()->IsShown());
    EXPECT_TRUE(frame->LogWindow()->IsMultiLine());
}

TEST_F(FrameLayout, MenusHaveTheirLabelsIdsAndOnlyTheSettingsAccelerators) {
    wxMenuBar* bar = frame->GetMenuBar();
    // Exactly three menus, checked by position, so an added or reordered menu fails here.
    ASSERT_EQ(3u, bar->GetMenuCount());
    EXPECT_EQ("&File", bar->GetMenuLabel(0));
    EXPECT_EQ("&Settings", bar->GetMenuLabel(1));
    EXPECT_EQ("&About", bar->GetMenuLabel(2));

    struct Item {
        int id;
        const char* label;  // without the accelerator
        const char* accel;  // empty: none
    };
    const std::vector<std::vector<Item>> menus = {
        {{ID_FILE_NEW, "&New", ""},
         {ID_FILE_OPEN, "Open...", ""},
         {ID_FILE_SAVE, "Save...", ""},
         {ID_FILE_SAVE_AS, "Save as...", ""},
         {wxID_SEPARATOR, "", ""},
         {ID_FILE_PAGE_SETUP, "Page Setup...", ""},
         {ID_FILE_PRINT, "Print...", ""},
         {ID_FILE_PREVIEW, "Preview...", ""},
         {wxID_SEPARATOR, "", ""},
         {wxID_EXIT, "E&xit", ""},
         {wxID_SEPARATOR, "", ""},
         {ID_FILE_IMPORT, "Import...", ""},
         {ID_FILE_EXPORT, "Export...", ""}},
        {{ID_CLEAR_LOG, "&Clear log", "Ctrl+L"},
         {ID_FOREGROUND_COLOUR, "Set &foreground colour...", "Ctrl+F"},
         {ID_BACKGROUND_COLOUR, "Set &background colour...", "Ctrl+B"}},
        {{wxID_HELP, "&Help", ""}, {wxID_ABOUT, "&About", ""}},
    };
    // A status bar pane of -1 keeps menu help text from being shown in the status bar.
    EXPECT_EQ(-1, frame->GetStatusBarPane());  // menu help never shows in the status bar
    for (size_t m = 0; m < menus.size(); ++m) {
        const wxMenuItemList& items = bar->GetMenu(m)->GetMenuItems();
        // Item counts must match exactly, separators included, before items are paired by
        // position.
        ASSERT_EQ(menus[m].size(), items.size());
        size_t i = 0;
        for (const wxMenuItem* item : items) {
            const Item& want = menus[m][i++];
            SCOPED_TRACE(want.label);
            EXPECT_EQ(want.id, item->GetId());
            if (want.id == wxID_SEPARATOR) {
                EXPECT_TRUE(item->IsSeparator());
                continue;
            }
            // The label is compared up to the first tab, which drops any accelerator text after
            // it.
            EXPECT_EQ(want.label, item->GetItemLabel().BeforeFirst('\t'));
            EXPECT_EQ(wxITEM_NORMAL, item->GetKind());
            // Stock ids are left out of the empty help check. Every other item must carry no help
            // string.
            if (!wxIsStockID(want.id)) {
                EXPECT_TRUE(item->GetHelp().empty());
            }
            // GetAccel returns a new entry that the caller owns, so it is held in a unique_ptr. An
            // item without an accelerator gives null, and that is compared as an empty string.
            std::unique_ptr<wxAcceleratorEntry> accel(item->GetAccel());
            EXPECT_EQ(want.accel, accel ? accel->ToString() : wxString());
        }
    }
}

TEST_F(FrameLayout, AssetPageHasButtonsImageViewsAndCaptions) {
    const std::pair<int, const char*> buttons[] = {{ID_ADD_ASSET, "Add new asset"},
                                                   {ID_DELETE_ASSET, "Delete selected asset"},
                                                   {ID_CREATE_HTML_REPORT, "Create HTML report"},
                                                   {ID_PRINT_REPORT, "Print report"},
                                                   {ID_DISPLAY_REPORT, "Display Report"}};
    // Each button is looked up by id through the frame, so an id missing from the page fails with
    // its label.
    for (const auto& [id, label] : buttons) {
        wxWindow* button = frame->FindWindow(id);
        ASSERT_NE(nullptr, button) << label;
        EXPECT_EQ(label, button->GetLabel());
    }
    // Each image slot starts as a borderless button at the fixed view size, with an empty caption.
    for (int k = 0; k < kImageSlots; ++k) {
        EXPECT_EQ(kImageViewSize, frame->ImageButton(k)->GetSize());
        EXPECT_TRUE(frame->ImageButton(k)->HasFlag(wxBORDER_NONE));
        EXPECT_EQ("", frame->ImageCaption(k)->GetLabel());
    }
}

TEST_F(FrameLayout, PrinterUsesLetterLandscapeWithFifteenMillimetreMargins) {
    wxPrintData* print = frame->Printer()->GetPrintData();
    EXPECT_EQ(wxPAPER_LETTER, print->GetPaperId());
    EXPECT_EQ(wxLANDSCAPE, print->GetOrientation());
    wxPageSetupDialogData* page = frame->Printer()->GetPageSetupData();
    // The page setup margins are in millimetres, 15 on every side.
    EXPECT_EQ(wxPoint(15, 15), page->GetMarginTopLeft());
    EXPECT_EQ(wxPoint(15, 15), page->GetMarginBottomRight());
}

struct ColumnWant {
    const char* title;
    bool reorderable;
    wxAlignment align;
    bool hidden;
};

// The width the column's heading needs to show its title whole, as GTK measures it.
int HeadingWidth(const wxDataViewColumn* column) {
    // Asks GTK for the column's header button and reads its preferred width. The natural width is
    // the one that shows the title without cutting it, and the minimum is ignored.
    GtkWidget* heading =
        gtk_tree_view_column_get_button(GTK_TREE_VIEW_COLUMN(column->GetGtkHandle()));
    int minimum = 0;
    int natural = 0;
    gtk_widget_get_preferred_width(heading, &minimum, &natural);
    return natural;
}

// Every shown column is wide enough for its heading to show the whole title.
void ExpectTitlesShownWhole(wxDataViewCtrl* ctrl) {
    for (unsigned i = 0; i < ctrl->GetColumnCount(); ++i) {
        const wxDataViewColumn* column = ctrl->GetColumn(i);
        // Hidden columns are skipped because GTK reports no width for them, which would fail the
        // comparison.
        if (!column->IsHidden()) {  // a hidden column reports no width on GTK
            EXPECT_GE(column->GetWidth(), HeadingWidth(column))
                << column->GetTitle() << " cut short";
        }
    }
}

// Checks each column in view order against one expected entry. It also requires the view index to
// equal the model column, and every column to be resizeable, inert, string-rendered and not the
// sort key. Sortability is the same for all columns and is given by the caller.
void ExpectColumns(wxDataViewCtrl* ctrl, const std::vector<ColumnWant>& want, bool sortable) {
    // The count must match exactly before columns are compared by index.
    ASSERT_EQ(want.size(), ctrl->GetColumnCount());
    for (unsigned i = 0; i < want.size(); ++i) {
        const wxDataViewColumn* column = ctrl->GetColumn(i);
        SCOPED_TRACE(want[i].title);
        EXPECT_EQ(want[i].title, column->GetTitle());
        EXPECT_EQ(i, column->GetModelColumn());
        EXPECT_EQ(sortable, column->IsSortable());
        EXPECT_TRUE(column->IsResizeable());
        EXPECT_EQ(want[i].reorderable, column->IsReorderable());
        EXPECT_EQ(want[i].align, column->GetAlignment());
        EXPECT_EQ(want[i].hidden, column->IsHidden());
        EXPECT_EQ(wxDATAVIEW_CELL_INERT, column->GetRenderer()->GetMode());
        EXPECT_EQ("string", column->GetRenderer()->GetVariantType());
        EXPECT_FALSE(column->IsSortKey());
    }
}

TEST_F(FrameLayout, AssetTreeColumnsAreTheTreeTable) {
    const wxAlignment l = wxALIGN_LEFT;
    // In the tree every column is sortable and left-aligned. The first column alone cannot be
    // reordered, and only Has Warranty starts hidden.
    ExpectColumns(frame->TreeView(),
                  {{"Asset Name", false, l, false},
                   {"Description", true, l, false},
                   {"Purchase date", true, l, false},
                   {"Insurance expiry date", true, l, false},
                   {"Asset location", true, l, false},
                   {"Item Purchased at", true, l, false},
                   {"Manufacturer", true, l, false},
                   {"Model or make", true, l, false},
                   {"Has Warranty", true, l, true},
                   {"Warranty expiry date", true, l, false},
                   {"Serial Number", true, l, false},
                   {"Website", true, l, false},
                   {"Quantity", true, l, false},
                   {"Cost/item", true, l, false},
                   {"Total Cost", true, l, false},
                   {"Image File 1", true, l, false},
                   {"Image File 2", true, l, false},
                   {"Image File 3", true, l, false}},
                  true);
    ExpectTitlesShownWhole(frame->TreeView());
}

TEST_F(FrameLayout, ReportListColumnsAreTheListTable) {
    const wxAlignment l = wxALIGN_LEFT, r = wxALIGN_RIGHT;
    // In the report list no column is sortable as built, and the alignment varies per column. Has
    // Warranty again starts hidden, and this list orders Asset location before Insurance expiry
    // date, unlike the tree.
    ExpectColumns(frame->ReportList(),
                  {{"Asset Name", true, l, false},
                   {"Description", true, l, false},
                   {"Purchase date", true, r, false},
                   {"Asset location", true, r, false},
                   {"Insurance expiry date", true, r, false},
                   {"Item Purchased at", true, r, false},
                   {"Manufacturer", true, r, false},
                   {"Model or make", true, r, false},
                   {"Has Warranty", true, r, true},
                   {"Warranty expiry date", true, r, false},
                   {"Serial Number", true, l, false},
                   {"Website", true, l, false},
                   {"Quantity", true, r, false},
                   {"Cost/item", true, r, false},
                   {"Total Cost", true, r, false},
                   {"Image File 1", true, l, false},
                   {"Image File 2", true, l, false},
                   {"Image File 3", true, l, false}},
                  false);
    // The headings as a person sees them, on their page. (Once shown, GTK reports the movable
    // columns as sortable: what they are built as is checked above.)
    frame->Pages()->SetSelection(1);
    // The headings are measured only after a real paint of the report page, since before that GTK
    // may not have sized the header buttons.
    WaitForPaint();
    ExpectTitlesShownWhole(frame->ReportList());
    // ListColumn(i) must return the control's own column i, and every column except Has Warranty
    // must count as shown.
    for (unsigned i = 0; i < kListColumnCount; ++i) {
        EXPECT_EQ(frame->ReportList()->GetColumn(i), frame->ListColumn(i));
        EXPECT_EQ(i != kListColHasWarranty, frame->IsListColumnShown(i));
    }
    // Expects the list's model to be a virtual list model holding 1000 rows. Any other model
    // yields 0 here and fails.
    EXPECT_EQ(1000, frame->ReportList()->GetModel()->IsVirtualListModel()
                        ? static_cast<int>(frame->ListModel()->GetRowCount())
                        : 0);
}

TEST_F(FrameLayout, HideSwitchesAreLaidOutInTwoBoxesInTheirOrder) {
    const std::vector<std::pair<int, const char*>> first = {
        {ID_HIDE_PURCHASE_DATE, "Hide Purchase Date"},
        {ID_HIDE_LOCATION, "Hide Location"},
        {ID_HIDE_INSURANCE_EXPIRY, "Hide Insurance Expiry Date"},
        {ID_HIDE_PURCHASED_AT, "Hide Purchase Location"},
        {ID_HIDE_MANUFACTURER, "Hide Manufacturer"},
        {ID_HIDE_MODEL, "Hide Model"},
        {ID_HIDE_WARRANTY_EXPIRY, "Hide Warranty Expiry Date"}};
    const std::vector<std::pair<int, const char*>> second = {
        {ID_HIDE_SERIAL_NUMBER, "Hide Serial Number"}, {ID_HIDE_WEBSITE, "Hide Web site"},
        {ID_HIDE_QUANTITY, "Hide Quantity"},           {ID_HIDE_COST_PER_ITEM, "Hide Cost/item"},
        {ID_HIDE_TOTAL_COST, "Hide Total Cost"},       {ID_HIDE_IMAGE_FILE1, "Hide Image File1"},
        {ID_HIDE_IMAGE_FILE2, "Hide Image File2"},     {ID_HIDE_IMAGE_FILE3, "Hide Image File3"}};
    // Each row of switches must share one parent box and be placed left to right in the listed
    // order, each strictly right of the previous one. All switches start unticked.
    for (const auto* row : {&first, &second}) {
        wxWindow* box = nullptr;
        int previous_x = -1;
        for (const auto& [id, label] : *row) {
            auto* check = wxDynamicCast(frame->FindWindow(id), wxCheckBox);
            ASSERT_NE(nullptr, check) << label;
            EXPECT_EQ(label, check->GetLabel());
            EXPECT_FALSE(check->GetValue());
            if (!box) {
                box = check->GetParent();
            }
            EXPECT_EQ(box, check->GetParent()) << label;
            EXPECT_GT(check->GetPosition().x, previous_x) << label;
            previous_x = check->GetPosition().x;
        }
        // Only the first box carries the heading label. The second is left unlabelled.
        EXPECT_EQ(row == &first ? "Column hide / show options" : "", box->GetLabel());
    }
}

TEST_F(FrameLayout, HideSwitchTogglesOnlyItsListColumnAndBackAgain) {
    wxDataViewColumn* quantity = frame->ListColumn(kListColQuantity);
    auto* check = wxDynamicCast(frame->FindWindow(ID_HIDE_QUANTITY), wxCheckBox);
    ASSERT_TRUE(check);

    // SetValue alone sends no checkbox event, so the test sends the event itself after each
    // change.
    check->SetValue(true);
    SendCommand(wxEVT_CHECKBOX, ID_HIDE_QUANTITY);
    EXPECT_TRUE(quantity->IsHidden());
    EXPECT_FALSE(frame->IsListColumnShown(kListColQuantity));
    // Hiding Quantity must leave the neighbouring Cost/item column and the tree's own Quantity
    // column alone.
    EXPECT_FALSE(frame->ListColumn(kListColCostPerItem)->IsHidden());
    EXPECT_FALSE(frame->TreeView()->GetColumn(kTreeColQuantity)->IsHidden());

    check->SetValue(false);
    SendCommand(wxEVT_CHECKBOX, ID_HIDE_QUANTITY);
    EXPECT_FALSE(quantity->IsHidden());
    EXPECT_TRUE(frame->IsListColumnShown(kListColQuantity));

    // Every switch reaches its own column.
    const std::pair<int, ListColumn> switches[] = {
        {ID_HIDE_PURCHASE_DATE, kListColPurchaseDate},
        {ID_HIDE_LOCATION, kListColLocation},
        {ID_HIDE_INSURANCE_EXPIRY, kListColInsuranceExpiry},
        {ID_HIDE_PURCHASED_AT, kListColPurchasedAt},
        {ID_HIDE_MANUFACTURER, kListColManufacturer},
        {ID_HIDE_MODEL, kListColModel},
        {ID_HIDE_WARRANTY_EXPIRY, kListColWarrantyExpiry},
        {ID_HIDE_SERIAL_NUMBER, kListColSerialNumber},
        {ID_HIDE_WEBSITE, kListColWebsite},
        {ID_HIDE_COST_PER_ITEM, kListColCostPerItem},
        {ID_HIDE_TOTAL_COST, kListColTotalCost},
        {ID_HIDE_IMAGE_FILE1, kListColImageFile1},
        {ID_HIDE_IMAGE_FILE2, kListColImageFile2},
        {ID_HIDE_IMAGE_FILE3, kListColImageFile3}};
    // Each remaining switch, still unticked, gets one event. Afterwards its own column must be
    // hidden, which shows that every id reaches a distinct column.
    for (const auto& [id, column] : switches) {
        SendCommand(wxEVT_CHECKBOX, id);
        EXPECT_TRUE(frame->ListColumn(column)->IsHidden()) << id;
    }
    // Has Warranty was hidden from the start. Name and Description have no switch in these lists
    // and stay shown.
    EXPECT_TRUE(frame->ListColumn(kListColHasWarranty)->IsHidden());
    EXPECT_FALSE(frame->ListColumn(kListColName)->IsHidden());
    EXPECT_FALSE(frame->ListColumn(kListColDescription)->IsHidden());
}

TEST_F(FrameLayout, ClearAssetTreeEmptiesTheRootAndDefaultsRefillIt) {
    // Puts an asset under category 6 and renames category 0, so the clear below has real content
    // to remove.
    AppendAssetTo(Model(), 6, AssetFieldValues{});
    NameCategory(0, "Coins");

    frame->ClearAssetTree();
    // Clearing removes every category and asset under the root, and category lookups then return
    // null.
    EXPECT_TRUE(Model().GetRootNode()->GetChildren().empty());
    EXPECT_EQ(nullptr, Model().GetCategory(0));
    Model().CreateDefaultCategories();
    // The defaults refill the root with 15 categories, the first named Antiques, and no assets.
    ASSERT_EQ(15u, Model().GetRootNode()->GetChildren().size());
    EXPECT_EQ("Antiques", Category(0)->m_asset_name);
    EXPECT_EQ(0u, Model().CountAssets());
}

TEST_F(FrameLayout, DragIsRefusedForCategoriesAndCarriesAnAssetsName) {
    MyAssetTreeModelNode* asset = AppendAssetTo(Model(), 2, AssetValues("Office suite"));

    // Beginning a drag on a category must be vetoed with no data object attached.
    wxDataViewEvent category_drag(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, frame->TreeView(),
                                  wxDataViewItem(Category(2)));
    frame->ProcessWindowEvent(category_drag);
    EXPECT_FALSE(category_drag.IsAllowed());
    EXPECT_EQ(nullptr, category_drag.GetDataObject());

    wxDataViewEvent asset_drag(wxEVT_DATAVIEW_ITEM_BEGIN_DRAG, frame->TreeView(),
                               wxDataViewItem(asset));
    frame->ProcessWindowEvent(asset_drag);
    EXPECT_TRUE(asset_drag.IsAllowed());
    // An asset's drag carries its name as plain text. The object is freed by hand after the check,
    // since no drag operation follows.
    auto* text = dynamic_cast<wxTextDataObject*>(asset_drag.GetDataObject());
    ASSERT_NE(nullptr, text);
    EXPECT_EQ("Office suite", text->GetText());
    delete asset_drag.GetDataObject();

    struct Drop {
        wxDataViewItem target;
        wxDataFormat format;
        bool allowed;
    };
    // Only text dropped onto a category is accepted. The same text onto an asset, or a bitmap onto
    // a category, is refused.
    const Drop drops[] = {{wxDataViewItem(Category(5)), wxDF_UNICODETEXT, true},
                          {wxDataViewItem(asset), wxDF_UNICODETEXT, false},
                          {wxDataViewItem(Category(5)), wxDF_BITMAP, false}};
    for (const Drop& drop : drops) {
        // Both the drop-possible query and the drop itself must give the same answer for each
        // case.
        for (wxEventType type : {wxEVT_DATAVIEW_ITEM_DROP_POSSIBLE, wxEVT_DATAVIEW_ITEM_DROP}) {
            wxDataViewEvent event(type, frame->TreeView(), drop.target);
            event.SetDataFormat(drop.format);
            wxTextDataObject payload("Office suite");
            // Builds the Unicode text payload as raw bytes of the size the data object reports,
            // the way a real drop hands it over in the event buffer.
            wxCharBuffer bytes(payload.GetDataSize(wxDF_UNICODETEXT));
            payload.GetDataHere(wxDF_UNICODETEXT, bytes.data());
            event.SetDataSize(payload.GetDataSize(wxDF_UNICODETEXT));
            event.SetDataBuffer(bytes.data());
            frame->ProcessWindowEvent(event);
            EXPECT_EQ(drop.allowed, event.IsAllowed());
        }
    }
    // A drop moves nothing and changes nothing.
    EXPECT_EQ(1u, Category(2)->GetChildren().size());
    EXPECT_TRUE(Category(5)->GetChildren().empty());
    EXPECT_EQ("Chattelbook by Bramblewick - untitled", frame->GetTitle());
    EXPECT_FALSE(frame->Document()->IsModified());
}

}  // namespace
