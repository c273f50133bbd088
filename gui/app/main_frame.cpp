// The main frame: construction of its menus, pages and controls, its command table, and the
// handlers that hand each command to its area over the frame context.
#include "gui/app/main_frame.h"

#include "core/document/private_folder.h"
#include "core/document/safe_save.h"
#include "gui/app/status_line.h"
#include "gui/app/utility_commands.h"
#include "gui/app/view_controls.h"
#include "gui/document/document_commands.h"
#include "gui/document/exchange_commands.h"
#include "gui/document/my_document.h"
#include "gui/editing/asset_commands.h"
#include "gui/editing/image_area.h"
#include "gui/editing/picture_cache.h"
#include "gui/report/printing.h"
#include "gui/report/report_commands.h"

#include <algorithm>

#include <gtk/gtk.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/docview.h>
#include <wx/html/htmprint.h>
#include <wx/log.h>
#include <wx/menu.h>
#include <wx/notebook.h>
#include <wx/panel.h>
#include <wx/scrolwin.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/splitter.h>
#include <wx/srchctrl.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

const char kMakerName[] = "Bramblewick";
const char kUntitled[] = wxTRANSLATE("untitled");
const char kMessageCaption[] = wxTRANSLATE("Message");
const char kSaveQuestionCaption[] = wxTRANSLATE("Save current document");

namespace {

const char kSearchHint[] = wxTRANSLATE("Find assets");
const char kSearchTip[] = wxTRANSLATE("Find assets (Ctrl+K)");
// Wide enough for a few words; the tree below takes the rest of the width.
constexpr int kSearchFieldWidth = 320;

// The tree's size when the window is fitted to its contents at start.
const wxSize kAssetTreeMinSize(1060, 250);
const wxSize kLogWindowMinSize(-1, 12);
const wxPoint kPrintMargin(15, 15);  // millimetres, top-left and bottom-right
// How small the user may make the window, and what its parts may shrink to then: the views
// and the picture area scroll what no longer fits.
const wxSize kSmallestWindow(800, 600);
const wxSize kSmallestTree(200, 100);
constexpr int kSmallestPane = 40;  // about one caption line of pictures
constexpr int kSmallestWidth = 100;
// A mouse wheel notch's worth of pixels.
constexpr int kPictureScrollStep = 10;

// The asset page split between the tree with its hint and buttons (top) and the pictures
// (bottom). The pictures keep the height they need, or the height the user dragged them to;
// the tree takes the rest. On a small window the pictures give way first, down to a line,
// and then the tree. Neither pane can be closed.
class AssetSplitter : public wxSplitterWindow {
public:
    explicit AssetSplitter(wxWindow* parent)
        : wxSplitterWindow(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSP_LIVE_UPDATE | wxSP_3D) {
        SetMinimumPaneSize(kSmallestPane);
        Bind(wxEVT_SIZE, &AssetSplitter::OnResize, this);
    }

    // picture_height: what the picture area needs; top_height: what the top pane keeps
    // before the pictures give way, its height as fitted.
    void Split(wxWindow* top, wxWindow* pictures, int picture_height, int top_height) {
        m_picture_height = picture_height;
        m_top_height = top_height;
        SplitHorizontally(top, pictures, -picture_height);
    }
    // The user's choice wins over what the panes would take by themselves.
    bool OnSashPositionChange(int position) override {
        m_picture_height = GetClientSize().GetHeight() - position - GetSashSize();
        m_top_height = std::min(m_top_height, position);
        return true;
    }

private:
    void OnResize(wxSizeEvent& event) {
        wxSplitterWindow::OnSize(event);
        PlaceSash();
    }
    void PlaceSash() {
        const int height = GetClientSize().GetHeight();
        if (!IsSplit() || height <= 0) {
            return;
        }
        const int room = height - GetSashSize();
        const int pictures =
            std::max(kSmallestPane, std::min(m_picture_height, room - m_top_height));
        SetSashPosition(std::max(kSmallestPane, room - pictures));
    }

    int m_picture_height = 0;
    int m_top_height = 0;
};

// The hide switches of the report list in the order they are laid out, with their border.
struct HideSwitch {
    int id;
    const char* label;
    int border;
};
const HideSwitch kFirstBoxSwitches[] = {
    {ID_HIDE_PURCHASE_DATE, wxTRANSLATE("Hide Purchase Date"), 5},
    {ID_HIDE_LOCATION, wxTRANSLATE("Hide Location"), 20},
    {ID_HIDE_INSURANCE_EXPIRY, wxTRANSLATE("Hide Insurance Expiry Date"), 5},
    {ID_HIDE_PURCHASED_AT, wxTRANSLATE("Hide Purchase Location"), 5},
    {ID_HIDE_MANUFACTURER, wxTRANSLATE("Hide Manufacturer"), 5},
    {ID_HIDE_MODEL, wxTRANSLATE("Hide Model"), 5},
    {ID_HIDE_WARRANTY_EXPIRY, wxTRANSLATE("Hide Warranty Expiry Date"), 5},
};
const HideSwitch kSecondBoxSwitches[] = {
    {ID_HIDE_SERIAL_NUMBER, wxTRANSLATE("Hide Serial Number"), 5},
    {ID_HIDE_WEBSITE, wxTRANSLATE("Hide Web site"), 20},
    {ID_HIDE_QUANTITY, wxTRANSLATE("Hide Quantity"), 5},
    {ID_HIDE_COST_PER_ITEM, wxTRANSLATE("Hide Cost/item"), 15},
    {ID_HIDE_TOTAL_COST, wxTRANSLATE("Hide Total Cost"), 5},
    {ID_HIDE_IMAGE_FILE1, wxTRANSLATE("Hide Image File1"), 5},
    {ID_HIDE_IMAGE_FILE2, wxTRANSLATE("Hide Image File2"), 5},
    {ID_HIDE_IMAGE_FILE3, wxTRANSLATE("Hide Image File3"), 5},
};

template <size_t N>
void AddHideSwitches(wxWindow* parent, wxSizer* sizer, const HideSwitch (&switches)[N]) {
    for (const HideSwitch& entry : switches) {
        auto* box = new wxCheckBox(parent, entry.id, wxGetTranslation(entry.label));
        box->SetValue(false);
        sizer->Add(box, 0, wxLEFT | wxRIGHT, entry.border);
    }
}

}  // namespace

FrameGeometry FitFrameToWorkArea(const wxRect& fitted, const wxRect& work_area,
                                 const wxSize& smallest) {
    wxRect rect = fitted;
    if (!work_area.Contains(fitted)) {
        const wxSize size(std::min(fitted.width, work_area.width),
                          std::min(fitted.height, work_area.height));
        const wxPoint position(
            std::clamp(fitted.x, work_area.x, work_area.GetRight() + 1 - size.x),
            std::clamp(fitted.y, work_area.y, work_area.GetBottom() + 1 - size.y));
        rect = wxRect(position, size);
    }
    return {rect, wxSize(std::min(smallest.x, rect.width), std::min(smallest.y, rect.height))};
}

wxString ShownDocumentName(const wxString& document_name) {
    return document_name == kUntitled ? wxGetTranslation(kUntitled) : document_name;
}

wxString FormatFrameTitle(const wxString& document_name, bool modified) {
    return wxString::Format(modified ? _("%s by %s - %s*") : _("%s by %s - %s"), kProductName,
                            kMakerName, ShownDocumentName(document_name));
}

wxBEGIN_EVENT_TABLE(MyFrame, wxFrame)
    EVT_MENU(ID_FILE_NEW, MyFrame::OnFileNew)
    EVT_MENU(ID_FILE_OPEN, MyFrame::OnFileOpen)
    EVT_MENU(ID_FILE_SAVE, MyFrame::OnFileSave)
    EVT_MENU(ID_FILE_SAVE_AS, MyFrame::OnFileSaveAs)
    EVT_MENU(ID_FILE_PRINT, MyFrame::OnPrintReport)
    EVT_MENU(ID_FILE_PREVIEW, MyFrame::OnPreviewReport)
    EVT_MENU(ID_FILE_PAGE_SETUP, MyFrame::OnPageSetup)
    EVT_MENU(ID_FILE_IMPORT, MyFrame::OnFileImport)
    EVT_MENU(ID_FILE_EXPORT, MyFrame::OnFileExport)
    EVT_MENU(wxID_EXIT, MyFrame::OnFileExit)
    EVT_MENU(wxID_ABOUT, MyFrame::OnShowAbout)
    EVT_MENU(wxID_HELP, MyFrame::OnShowHelp)
    EVT_MENU(ID_CLEAR_LOG, MyFrame::OnClearLogWindow)
    EVT_MENU(ID_FOREGROUND_COLOUR, MyFrame::OnChooseForegroundColour)
    EVT_MENU(ID_BACKGROUND_COLOUR, MyFrame::OnChooseBackgroundColour)
    EVT_BUTTON(ID_ADD_ASSET, MyFrame::OnAddAsset)
    EVT_BUTTON(ID_DELETE_ASSET, MyFrame::OnDeleteAsset)
    EVT_BUTTON(ID_DISPLAY_REPORT, MyFrame::OnDisplayReport)
    EVT_BUTTON(ID_CREATE_HTML_REPORT, MyFrame::OnCreateReport)
    EVT_BUTTON(ID_PRINT_REPORT, MyFrame::OnPrintReport)
    EVT_CHECKBOX(ID_HIDE_PURCHASE_DATE, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_LOCATION, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_INSURANCE_EXPIRY, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_PURCHASED_AT, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_MANUFACTURER, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_MODEL, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_WARRANTY_EXPIRY, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_SERIAL_NUMBER, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_WEBSITE, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_COST_PER_ITEM, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_QUANTITY, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_TOTAL_COST, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_IMAGE_FILE1, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_IMAGE_FILE2, MyFrame::OnToggleListColumn)
    EVT_CHECKBOX(ID_HIDE_IMAGE_FILE3, MyFrame::OnToggleListColumn)
    EVT_DATAVIEW_ITEM_ACTIVATED(ID_ASSET_TREE, MyFrame::OnItemActivated)
    EVT_DATAVIEW_SELECTION_CHANGED(ID_ASSET_TREE, MyFrame::OnSelectionChanged)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_ASSET_TREE, MyFrame::OnColumnHeaderClick)
    EVT_DATAVIEW_ITEM_BEGIN_DRAG(ID_ASSET_TREE, MyFrame::OnAssetDragStart)
    EVT_DATAVIEW_ITEM_DROP_POSSIBLE(ID_ASSET_TREE, MyFrame::OnAssetDragOver)
    EVT_DATAVIEW_ITEM_DROP(ID_ASSET_TREE, MyFrame::OnAssetDrop)
    EVT_DATAVIEW_COLUMN_HEADER_CLICK(ID_REPORT_LIST, MyFrame::OnColumnHeaderClick)
    EVT_MENU(ID_FIND_ASSETS, MyFrame::OnFindAssets)
    EVT_CLOSE(MyFrame::OnClose)
    EVT_SIZE(MyFrame::OnFrameSize)
wxEND_EVENT_TABLE()

MyFrame::MyFrame(wxFrame* parent, const wxString& title, int x, int y, int w, int h)
    : wxFrame(parent, wxID_ANY, title, wxPoint(x, y), wxSize(w, h), wxDEFAULT_FRAME_STYLE),
      m_picture_cache(std::make_unique<PictureCache>()),
      m_report_stamp(std::make_unique<FileStamp>()),
      m_report_folder(std::make_unique<PrivateFolder>()) {
    m_document = new MyDocument();
    m_report_stale = true;

    m_doc_manager = std::make_unique<wxDocManager>(0, true);
    new wxDocTemplate(m_doc_manager.get(), kProductName, "*.cbk", wxString(), "cbk",
                      "Chattelbook Doc", "Chattelbook View", wxCLASSINFO(wxDocument), nullptr,
                      wxTEMPLATE_VISIBLE);

    CreateMenus();
    CreateStatusBar();
    CreatePrinter();

    m_notebook = new wxNotebook(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0);
    wxPanel* asset_page = CreateAssetPage();
    wxPanel* report_page = CreateReportPage();
    m_notebook->AddPage(asset_page, _("My Assets"));
    m_notebook->AddPage(report_page, _("Display Report"));
    WatchAssetTree(*m_asset_model, GetStatusBar(), m_ctrl[0]);
    m_search = std::make_unique<AssetSearch>(*m_search_field, m_context);
    // A key of its own rather than a menu item, so that the menus stay as they are.
    wxAcceleratorEntry find_key(wxACCEL_CTRL, 'K', ID_FIND_ASSETS);
    SetAcceleratorTable(wxAcceleratorTable(1, &find_key));
    // The field stands first on the page, but the window opens with the keyboard in the
    // tree: arrows and Enter work on the rows at once.
    m_ctrl[0]->SetFocus();

    CreateLogWindow();

    auto* frame_sizer = new wxBoxSizer(wxVERTICAL);
    frame_sizer->Add(m_notebook, 1, wxEXPAND, 0);
    frame_sizer->Add(m_log_window, 0, wxEXPAND, 0);
    SetSizerAndFit(frame_sizer);
    m_fitted_size = GetSize();
    m_frame_extra = GetSize() - GetClientSize();
    LetPagesShrink();

    const int display = wxDisplay::GetFromWindow(this);
    FitIntoWorkArea(wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea());
    g_signal_connect(GetHandle(), "map-event",
                     G_CALLBACK(+[](GtkWidget*, GdkEvent*, gpointer frame) -> gboolean {
                         static_cast<MyFrame*>(frame)->OnMapped();
                         return FALSE;
                     }),
                     this);
}

void MyFrame::OnMapped() {
    if (m_on_screen) {
        return;
    }
    // On screen at its size: from now on the user may make it smaller.
    m_on_screen = true;
    CallAfter([this] { SetMinSize(m_smallest_size); });
}

void MyFrame::FitIntoWorkArea(const wxRect& work_area) {
    m_work_area = work_area;
    const FrameGeometry geometry =
        FitFrameToWorkArea(wxRect(GetPosition(), m_fitted_size), work_area, kSmallestWindow);
    m_smallest_size = geometry.min_size;
    // Until the window is on screen it may not be smaller than it is meant to open: GTK would
    // map it at its smallest size.
    SetMinSize(m_on_screen ? m_smallest_size : geometry.rect.GetSize());
    SetSize(geometry.rect);
    Layout();
}

void MyFrame::OnFrameSize(wxSizeEvent& event) {
    event.Skip();
    if (m_work_area.IsEmpty()) {
        return;
    }
    const wxSize extra = GetSize() - GetClientSize();
    if (extra == m_frame_extra) {
        return;
    }
    m_fitted_size += extra - m_frame_extra;
    m_frame_extra = extra;
    // After the toolkit has finished adjusting to the new frame, or it undoes the fit.
    CallAfter([this] { FitIntoWorkArea(m_work_area); });
}

void MyFrame::LetPagesShrink() {
    // Fitted, the window showed everything whole; from now on its parts may shrink, and the
    // views and the picture area scroll.
    m_ctrl[0]->SetMinSize(kSmallestTree);
    m_asset_splitter->SetMinSize(wxSize(kSmallestWidth, kSmallestPane));
    m_picture_area->SetMinSize(wxSize(kSmallestWidth, kSmallestPane));
    m_report_options->SetMinSize(wxSize(kSmallestWidth, m_report_options->GetMinSize().y));
    for (size_t i = 0; i < m_notebook->GetPageCount(); ++i) {
        wxWindow* page = m_notebook->GetPage(i);
        page->SetMinSize(wxDefaultSize);
        page->SetMinSize(page->GetSizer()->GetMinSize());
    }
    m_notebook->SetMinSize(wxSize(kSmallestWidth, kSmallestPane));
    GetSizer()->Layout();
}

MyFrame::~MyFrame() {
    m_search.reset();  // before the controls and the model it follows
    delete wxLog::SetActiveTarget(m_previous_log);
    delete m_document;
    delete m_printer;
}

void MyFrame::CreateMenus() {
    auto* file_menu = new wxMenu(0);
    file_menu->Append(ID_FILE_NEW, _("&New"));
    file_menu->Append(ID_FILE_OPEN, _("Open..."));
    file_menu->Append(ID_FILE_SAVE, _("Save..."));
    file_menu->Append(ID_FILE_SAVE_AS, _("Save as..."));
    file_menu->AppendSeparator();
    file_menu->Append(ID_FILE_PAGE_SETUP, _("Page Setup..."));
    file_menu->Append(ID_FILE_PRINT, _("Print..."));
    file_menu->Append(ID_FILE_PREVIEW, _("Preview..."));
    file_menu->AppendSeparator();
    file_menu->Append(wxID_EXIT, _("E&xit"));
    // After the long-standing items, so that their order and places stay as users know them.
    file_menu->AppendSeparator();
    file_menu->Append(ID_FILE_IMPORT, _("Import..."));
    file_menu->Append(ID_FILE_EXPORT, _("Export..."));

    auto* settings_menu = new wxMenu(0);
    settings_menu->Append(ID_CLEAR_LOG, _("&Clear log") + "\tCtrl-L");
    settings_menu->Append(ID_FOREGROUND_COLOUR, _("Set &foreground colour...") + "\tCtrl-F");
    settings_menu->Append(ID_BACKGROUND_COLOUR, _("Set &background colour...") + "\tCtrl-B");

    auto* about_menu = new wxMenu(0);
    about_menu->Append(wxID_HELP, _("&Help"));
    about_menu->Append(wxID_ABOUT, _("&About"));

    auto* menu_bar = new wxMenuBar();
    menu_bar->Append(file_menu, _("&File"));
    menu_bar->Append(settings_menu, _("&Settings"));
    menu_bar->Append(about_menu, _("&About"));
    SetMenuBar(menu_bar);
    // The toolkit gives Exit and About stock help texts; menu help never goes to the
    // status bar all the same.
    SetStatusBarPane(-1);
}

void MyFrame::CreatePrinter() {
    m_printer = new ReportEasyPrinting(_("Asset Report"), this);
    m_printer->GetPrintData()->SetPaperId(wxPAPER_LETTER);
    m_printer->GetPrintData()->SetOrientation(wxLANDSCAPE);
    m_printer->GetPageSetupData()->SetMarginTopLeft(kPrintMargin);
    m_printer->GetPageSetupData()->SetMarginBottomRight(kPrintMargin);
}

wxPanel* MyFrame::CreateAssetPage() {
    auto* page = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    auto* splitter = new AssetSplitter(page);
    m_asset_splitter = splitter;
    auto* top = new wxPanel(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                            wxTAB_TRAVERSAL | wxNO_BORDER);
    BuildDataViewCtrl(top, 0, wxDV_HORIZ_RULES);
    m_search_field = new wxSearchCtrl(top, wxID_ANY);
    m_search_field->ShowCancelButton(true);
    m_search_field->SetDescriptiveText(wxGetTranslation(kSearchHint));
    m_search_field->SetToolTip(wxGetTranslation(kSearchTip));
    m_search_field->SetMinSize(wxSize(kSearchFieldWidth, -1));
    // Above the tree on screen and so before it for Tab.
    m_search_field->MoveBeforeInTabOrder(m_ctrl[0]);

    auto* add_button = new wxButton(top, ID_ADD_ASSET, _("Add new asset"));
    auto* delete_button = new wxButton(top, ID_DELETE_ASSET, _("Delete selected asset"));
    auto* report_button = new wxButton(top, ID_CREATE_HTML_REPORT, _("Create HTML report"));
    auto* print_button = new wxButton(top, ID_PRINT_REPORT, _("Print report"));
    m_picture_area = new wxScrolledWindow(splitter, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                          wxHSCROLL | wxVSCROLL | wxNO_BORDER);
    // Each picture sits in a place of its own that stays shown when the picture is hidden:
    // the toolkit moves every child of a scrolled window as it scrolls, and moving a hidden
    // one makes GTK complain on the terminal.
    std::array<wxPanel*, kImageSlots> places{};
    for (int k = 0; k < kImageSlots; ++k) {
        places[k] =
            new wxPanel(m_picture_area, wxID_ANY, wxDefaultPosition, kImageViewSize, wxNO_BORDER);
        places[k]->SetMinSize(kImageViewSize);
        m_image_buttons[k] =
            new wxBitmapButton(places[k], wxID_ANY, wxBitmap(), wxPoint(0, 0), kImageViewSize,
                               wxBORDER_NONE, wxDefaultValidator, wxString());
    }
    for (wxStaticText*& caption : m_image_captions) {
        caption = new wxStaticText(m_picture_area, wxID_ANY, wxString(), wxDefaultPosition,
                                   wxDefaultSize, 0);
    }
    m_ctrl[0]->SetMinSize(kAssetTreeMinSize);
    auto* hint = new wxStaticText(top, wxID_ANY, _("Double click to edit assets"),
                                  wxDefaultPosition, wxDefaultSize, 0);

    auto* button_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxButton* button : {add_button, delete_button, report_button, print_button}) {
        button_row->Add(button, 0, wxALL, 10);
    }
    auto* top_sizer = new wxBoxSizer(wxVERTICAL);
    top_sizer->Add(m_search_field, 0, wxLEFT | wxRIGHT | wxTOP, 5);
    top_sizer->Add(m_ctrl[0], 1, wxEXPAND | wxALL, 5);
    top_sizer->Add(hint, 0, wxEXPAND | wxALL, 5);
    top_sizer->Add(button_row, 0, 0, 0);
    top->SetSizer(top_sizer);

    auto* image_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxPanel* place : places) {
        image_row->Add(place, 0, wxALL, 5);
    }
    // Each caption as wide as its picture's place and right below it, so that a new layout
    // (a resized window) leaves it where the image area put it.
    auto* caption_row = new wxBoxSizer(wxHORIZONTAL);
    for (wxStaticText* caption : m_image_captions) {
        caption->SetMinSize(wxSize(kImageViewSize.x, -1));
        caption_row->Add(caption, 0, wxLEFT | wxRIGHT | wxBOTTOM, 5);
    }
    // The pictures and their captions scroll together; fitted, the area shows them whole.
    auto* picture_sizer = new wxBoxSizer(wxVERTICAL);
    picture_sizer->Add(image_row, 0, wxEXPAND | wxBOTTOM, 0);
    picture_sizer->Add(caption_row, 0, wxEXPAND, 0);
    m_picture_area->SetSizer(picture_sizer);
    m_picture_area->SetScrollRate(kPictureScrollStep, kPictureScrollStep);
    const wxSize pictures = picture_sizer->GetMinSize();
    m_picture_area->SetMinSize(pictures);

    splitter->SetMinSize(wxSize(std::max(top_sizer->GetMinSize().x, pictures.x),
                                top_sizer->GetMinSize().y + splitter->GetSashSize() + pictures.y));
    splitter->Split(top, m_picture_area, pictures.y, top_sizer->GetMinSize().y);

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(splitter, 1, wxEXPAND, 0);
    page->SetSizerAndFit(sizer);
    return page;
}

wxPanel* MyFrame::CreateReportPage() {
    auto* page = new wxPanel(m_notebook, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                             wxTAB_TRAVERSAL | wxNO_BORDER);
    BuildDataViewCtrl(page, 1, wxDV_HORIZ_RULES);

    // The switches are wider than a small window: they scroll sideways there.
    m_report_options = new wxScrolledWindow(page, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxHSCROLL | wxNO_BORDER);
    wxWindow* options = m_report_options;
    auto* display_button = new wxButton(options, ID_DISPLAY_REPORT, _("Display Report"));
    auto* first_box = new wxStaticBox(options, wxID_ANY, _("Column hide / show options"),
                                      wxDefaultPosition, wxDefaultSize, 0);
    auto* first_sizer = new wxStaticBoxSizer(first_box, wxHORIZONTAL);
    AddHideSwitches(first_box, first_sizer, kFirstBoxSwitches);
    auto* second_box =
        new wxStaticBox(options, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, 0);
    auto* second_sizer = new wxStaticBoxSizer(second_box, wxHORIZONTAL);
    AddHideSwitches(second_box, second_sizer, kSecondBoxSwitches);

    auto* button_row = new wxBoxSizer(wxHORIZONTAL);
    button_row->Add(display_button, 0, wxALL, 10);
    auto* options_sizer = new wxBoxSizer(wxVERTICAL);
    options_sizer->Add(button_row, 0, 0, 0);
    options_sizer->Add(first_sizer, 0, 0, 0);
    options_sizer->Add(second_sizer, 0, 0, 0);
    options_sizer->AddSpacer(10);
    m_report_options->SetSizer(options_sizer);
    m_report_options->SetScrollRate(kPictureScrollStep, 0);
    // Room for the switches and, below them, a scroll bar when the window is narrow.
    m_report_options->SetMinSize(
        options_sizer->GetMinSize() +
        wxSize(0, wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_report_options)));

    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(m_ctrl[1], 1, wxEXPAND | wxALL, 5);
    sizer->Add(m_report_options, 0, wxEXPAND, 0);
    page->SetSizerAndFit(sizer);
    return page;
}

void MyFrame::CreateLogWindow() {
    m_log_window = new wxTextCtrl(this, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize,
                                  wxTE_MULTILINE);
    m_log_window->SetMinSize(kLogWindowMinSize);
    m_previous_log = wxLog::SetActiveTarget(new wxLogTextCtrl(m_log_window));
    m_log_window->Hide();
}

ImageArea MyFrame::Images() {
    return {m_picture_area, m_image_buttons, m_image_captions, *m_picture_cache, m_images_shown};
}

// --- documents

void MyFrame::OnFileNew(wxCommandEvent&) {
    NewDocument(m_context);
}

void MyFrame::OnFileOpen(wxCommandEvent&) {
    OpenDocument(m_context);
}

void MyFrame::OnFileSave(wxCommandEvent&) {
    SaveDocument();
}

void MyFrame::OnFileSaveAs(wxCommandEvent&) {
    SaveDocumentAs();
}

bool MyFrame::SaveDocument() {
    return ::SaveDocument(m_context);
}

bool MyFrame::SaveDocumentAs() {
    return ::SaveDocumentAs(m_context);
}

void MyFrame::UpdateTitle() {
    ::UpdateTitle(m_context);
}

void MyFrame::MarkModified() {
    ::MarkModified(m_context);
}

// --- image area

void MyFrame::ShowSelectedAssetImages() {
    ::ShowSelectedAssetImages(Images(), *m_ctrl[0]);
}

void MyFrame::ClearAssetImages() {
    ::ClearAssetImages(Images());
}

// --- import and export

void MyFrame::OnFileImport(wxCommandEvent&) {
    ImportDocument(m_context);
}

void MyFrame::OnFileExport(wxCommandEvent&) {
    ExportDocument(m_context);
}

// --- asset commands

void MyFrame::OnAddAsset(wxCommandEvent&) {
    AddAssetToSelection(m_context);
}

void MyFrame::OnDeleteAsset(wxCommandEvent&) {
    DeleteSelectedAssets();
}

void MyFrame::OnTreeChar(wxKeyEvent& event) {
    DeleteOnDeleteKey(m_context, event);
}

void MyFrame::OnItemActivated(wxDataViewEvent& event) {
    ActivateTreeItem(m_context, event);
}

void MyFrame::OnSelectionChanged(wxDataViewEvent&) {
    FollowTreeSelection(m_context);
}

void MyFrame::DeleteSelectedAssets() {
    ::DeleteSelectedAssets(m_context);
}

void MyFrame::RenameCategory(wxString& name) {
    ::RenameCategory(m_context, name);
}

// --- reports

void MyFrame::OnCreateReport(wxCommandEvent&) {
    WriteHtmlReport(kInteractiveReport);
}

void MyFrame::OnDisplayReport(wxCommandEvent&) {
    DisplayReport(m_context);
}

void MyFrame::OnPrintReport(wxCommandEvent&) {
    PrintReport(m_context);
}

void MyFrame::OnPreviewReport(wxCommandEvent&) {
    PreviewReport(m_context);
}

void MyFrame::OnPageSetup(wxCommandEvent&) {
    SetUpReportPages(m_context);
}

wxString MyFrame::WriteHtmlReport(int mode) {
    return ::WriteHtmlReport(m_context, mode);
}

wxString MyFrame::GetReportFile() {
    return ::GetReportFile(m_context);
}

// --- utility commands

void MyFrame::OnChooseForegroundColour(wxCommandEvent&) {
    ChooseForegroundColour(m_context);
}

void MyFrame::OnChooseBackgroundColour(wxCommandEvent&) {
    ChooseBackgroundColour(m_context);
}

void MyFrame::OnClearLogWindow(wxCommandEvent&) {
    ClearLogWindow(m_context);
}

void MyFrame::OnShowAbout(wxCommandEvent&) {
    ShowAbout();
}

void MyFrame::OnShowHelp(wxCommandEvent&) {
    ShowHelp();
}

void MyFrame::OnFileExit(wxCommandEvent&) {
    // The close handler asks the save question, for Exit and the close control alike.
    Close();
}

void MyFrame::OnClose(wxCloseEvent& event) {
    CloseFrame(m_context, event);
}

// --- view controls

void MyFrame::BuildDataViewCtrl(wxPanel* parent, unsigned int nPanel, unsigned long style) {
    if (nPanel == 0) {
        m_ctrl[0] = BuildAssetTree(parent, style, *m_notebook, *m_document, m_asset_model);
        m_ctrl[0]->Connect(wxEVT_CHAR, wxKeyEventHandler(MyFrame::OnTreeChar), nullptr, this);
    } else if (nPanel == 1) {
        m_ctrl[1] = BuildReportList(parent, style, *m_notebook, m_list_model,
                                    {m_list_columns, m_list_column_shown});
    }
}

void MyFrame::ClearAssetTree() {
    ::ClearAssetTree(*m_asset_model);
}

void MyFrame::OnToggleListColumn(wxCommandEvent& event) {
    ToggleListColumn({m_list_columns, m_list_column_shown}, event.GetId());
}

void MyFrame::OnColumnHeaderClick(wxDataViewEvent& event) {
    // Sorting (and its direction) is the control's own header handling.
    event.Skip();
}

void MyFrame::OnAssetDragStart(wxDataViewEvent& event) {
    StartAssetDrag(*m_asset_model, event);
}

void MyFrame::OnAssetDragOver(wxDataViewEvent& event) {
    CheckAssetDrop(*m_asset_model, event);
}

void MyFrame::OnAssetDrop(wxDataViewEvent& event) {
    TakeAssetDrop(*m_asset_model, event);
}

void MyFrame::OnFindAssets(wxCommandEvent&) {
    m_search->Focus();
}
