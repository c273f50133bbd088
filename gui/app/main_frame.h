// The main frame, the window ids of its controls and menu items, and the texts the whole
// window shares.
#pragma once

#include "gui/app/frame_context.h"
#include "gui/editing/image_area.h"
#include "gui/models/asset_tree_model.h"
#include "gui/models/list_model.h"
#include "gui/report/report_commands.h"

#include <array>
#include <memory>

#include <wx/dataview.h>
#include <wx/datetime.h>
#include <wx/frame.h>

class AssetSearch;
struct FileStamp;
class MyDocument;
class MyFrame;
class PictureCache;
class PrivateFolder;
class wxBitmapButton;
class wxDocManager;
class wxHtmlEasyPrinting;
class wxLog;
class wxNotebook;
class wxPanel;
class wxScrolledWindow;
class wxSearchCtrl;
class wxSplitterWindow;
class wxStaticText;
class wxTextCtrl;

// Window ids of the frame's controls and menu items.
enum {
    ID_ASSET_TREE = 50,
    ID_REPORT_LIST = 51,
    ID_ADD_ASSET = 100,
    ID_DELETE_ASSET = 101,
    ID_DISPLAY_REPORT = 202,
    ID_HIDE_PURCHASE_DATE = 204,
    ID_HIDE_LOCATION = 205,
    ID_HIDE_INSURANCE_EXPIRY = 206,
    ID_HIDE_PURCHASED_AT = 207,
    ID_HIDE_MANUFACTURER = 208,
    ID_HIDE_MODEL = 209,
    ID_HIDE_WARRANTY_EXPIRY = 210,
    ID_HIDE_SERIAL_NUMBER = 211,
    ID_HIDE_WEBSITE = 212,
    ID_HIDE_COST_PER_ITEM = 213,
    ID_HIDE_QUANTITY = 214,
    ID_HIDE_TOTAL_COST = 215,
    ID_HIDE_IMAGE_FILE1 = 216,
    ID_HIDE_IMAGE_FILE2 = 217,
    ID_HIDE_IMAGE_FILE3 = 218,
    ID_CREATE_HTML_REPORT = 232,
    ID_PRINT_REPORT = 236,
    ID_FILE_NEW = 6000,
    ID_FILE_OPEN = 6001,
    ID_FILE_SAVE = 6002,
    ID_FILE_SAVE_AS = 6003,
    ID_FILE_PRINT = 6004,
    ID_FILE_PREVIEW = 6005,
    ID_FILE_PAGE_SETUP = 6006,
    ID_CLEAR_LOG = 6009,
    ID_BACKGROUND_COLOUR = 6010,
    ID_FOREGROUND_COLOUR = 6011,
    ID_FILE_IMPORT = 6020,
    ID_FILE_EXPORT = 6021,
    ID_FIND_ASSETS = 6022,  // Ctrl+K: to the search field over the asset tree
};

// Fixed texts of the application. kUntitled is also the file name of a document that has
// none, so it is compared as it stands and shown through ShownDocumentName.
extern const char kMakerName[];  // "Bramblewick"
extern const char kUntitled[];   // "untitled"

// Captions: "Message" for plain notices and refusals, "Save current document" for the
// question asked before unsaved changes would be lost.
extern const char kMessageCaption[];
extern const char kSaveQuestionCaption[];

// The document's name as the window shows it: an untitled document's in the user's language.
wxString ShownDocumentName(const wxString& document_name);

// "Chattelbook by Bramblewick - <document>" with a trailing "*" when modified.
wxString FormatFrameTitle(const wxString& document_name, bool modified);

// The main window as start-up makes it: untitled, at (40, 2), fitted to its contents and to
// the work area of its screen.
MyFrame* CreateMainFrame();

// Where a window goes on a screen: its outer rectangle and the smallest size the user may
// give it. Where the fitted rectangle lies within the work area it stays as it is; otherwise
// the window is no larger than the work area and moved onto it. The user may make it as
// small as `smallest`, or as that rectangle where it is smaller still.
struct FrameGeometry {
    wxRect rect;
    wxSize min_size;
};
FrameGeometry FitFrameToWorkArea(const wxRect& fitted, const wxRect& work_area,
                                 const wxSize& smallest);

// The program's one top-level window. It owns the document, the two views with their models,
// the report printer and the hidden log window, lays them out, and routes every command to
// the area that carries it out (gui/document/, gui/editing/, gui/report/, gui/app/) over a
// FrameContext.
class MyFrame : public wxFrame {
public:
    MyFrame(wxFrame* parent, const wxString& title, int x, int y, int w, int h);
    ~MyFrame() override;

    // Keeps the window, frame included, within a screen's work area (wxDisplay's client
    // area); where it does not fit, the tree and the picture area share what there is.
    void FitIntoWorkArea(const wxRect& work_area);
    // Fits again once the window manager's frame is known: a window fitted without it can
    // reach past the work area.
    void OnFrameSize(wxSizeEvent& event);

    // --- view controls (gui/app/view_controls.cpp)
    void BuildDataViewCtrl(wxPanel* parent, unsigned int nPanel, unsigned long style = 0);
    void ClearAssetTree();
    void OnToggleListColumn(wxCommandEvent& event);
    void OnColumnHeaderClick(wxDataViewEvent& event);
    void OnAssetDragStart(wxDataViewEvent& event);
    void OnAssetDragOver(wxDataViewEvent& event);
    void OnAssetDrop(wxDataViewEvent& event);
    // Ctrl+K: the keyboard to the search field over the asset tree.
    void OnFindAssets(wxCommandEvent& event);

    // --- documents (gui/document/document_commands.cpp)
    void OnFileNew(wxCommandEvent& event);
    void OnFileOpen(wxCommandEvent& event);
    void OnFileSave(wxCommandEvent& event);
    void OnFileSaveAs(wxCommandEvent& event);
    // Both return whether the document was written.
    bool SaveDocument();
    bool SaveDocumentAs();
    // The title shows the file name and whether the document is modified.
    void UpdateTitle();
    // After a change to the tree: the document is modified, the report stale, the title says so.
    void MarkModified();

    // --- import and export (gui/document/exchange_commands.cpp)
    void OnFileImport(wxCommandEvent& event);
    void OnFileExport(wxCommandEvent& event);

    // --- asset commands and image area (gui/editing/)
    void OnAddAsset(wxCommandEvent& event);
    void OnDeleteAsset(wxCommandEvent& event);
    void OnTreeChar(wxKeyEvent& event);
    void OnItemActivated(wxDataViewEvent& event);
    void OnSelectionChanged(wxDataViewEvent& event);
    void DeleteSelectedAssets();
    // The commands rename through the editing area itself; nothing calls this one.
    void RenameCategory(wxString& name);
    void ShowSelectedAssetImages();
    // The image area empties itself; nothing calls this one, the frame's way to do it.
    void ClearAssetImages();

    // --- reports (gui/report/)
    void OnCreateReport(wxCommandEvent& event);
    void OnDisplayReport(wxCommandEvent& event);
    void OnPrintReport(wxCommandEvent& event);
    void OnPreviewReport(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);
    // mode: kInteractiveReport (the user chooses the file and is offered the browser) or
    // kSilentReport (print and preview: the temporary report, no dialogs).
    static constexpr int kInteractiveReport = ::kInteractiveReport;
    static constexpr int kSilentReport = ::kSilentReport;
    wxString WriteHtmlReport(int mode);
    // Print and preview choose their file in the report area; nothing calls this one.
    wxString GetReportFile();

    // --- utility commands (gui/app/utility_commands.cpp)
    void OnChooseForegroundColour(wxCommandEvent& event);
    void OnChooseBackgroundColour(wxCommandEvent& event);
    void OnClearLogWindow(wxCommandEvent& event);
    void OnShowAbout(wxCommandEvent& event);
    void OnShowHelp(wxCommandEvent& event);
    void OnFileExit(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    // --- what tests and benchmarks look at
    MyDocument* Document() const { return m_document; }
    MyAssetTreeModel* TreeModel() const { return m_asset_model.get(); }
    MyListModel* ListModel() const { return m_list_model.get(); }
    wxDataViewCtrl* TreeView() const { return m_ctrl[0]; }
    wxSearchCtrl* SearchField() const { return m_search_field; }
    wxDataViewCtrl* ReportList() const { return m_ctrl[1]; }
    wxNotebook* Pages() const { return m_notebook; }
    wxTextCtrl* LogWindow() const { return m_log_window; }
    wxHtmlEasyPrinting* Printer() const { return m_printer; }
    // The report list's column by list model column, and whether it is shown.
    wxDataViewColumn* ListColumn(unsigned column) const { return m_list_columns.at(column); }
    bool IsListColumnShown(unsigned column) const { return m_list_column_shown.at(column); }
    // The image area: the picture area, each slot's view and caption, whether any shows.
    wxScrolledWindow* PictureArea() const { return m_picture_area; }
    wxBitmapButton* ImageButton(int slot) const { return m_image_buttons.at(slot); }
    wxStaticText* ImageCaption(int slot) const { return m_image_captions.at(slot); }
    bool ImagesShown() const { return m_images_shown; }
    wxSplitterWindow* AssetPageSplitter() const { return m_asset_splitter; }
    wxScrolledWindow* ReportOptions() const { return m_report_options; }
    // The last HTML report. The setters stand in for a change of the tree or of the day.
    bool IsReportStale() const { return m_report_stale; }
    const wxString& ReportFile() const { return m_report_file; }
    const wxDateTime& ReportDay() const { return m_report_day; }
    void SetReportStale(bool stale) { m_report_stale = stale; }
    void SetReportDay(const wxDateTime& day) { m_report_day = day; }

private:
    friend class FrameContext;

    void CreateMenus();
    void CreatePrinter();
    wxPanel* CreateAssetPage();
    wxPanel* CreateReportPage();
    void CreateLogWindow();
    // Once the window is fitted to its contents: lowers the smallest sizes of its parts, so
    // that the user can make it smaller.
    void LetPagesShrink();
    // The window was mapped: the user may now make it as small as m_smallest_size.
    void OnMapped();
    // The image area's parts, as its commands take them.
    ImageArea Images();

    MyDocument* m_document = nullptr;
    bool m_report_stale = true;
    wxNotebook* m_notebook = nullptr;
    std::array<wxDataViewCtrl*, 2> m_ctrl{};
    wxObjectDataPtr<MyAssetTreeModel> m_asset_model;
    wxObjectDataPtr<MyListModel> m_list_model;
    std::array<wxDataViewColumn*, kListColumnCount> m_list_columns{};
    std::array<bool, kListColumnCount> m_list_column_shown{};
    wxTextCtrl* m_log_window = nullptr;
    wxLog* m_previous_log = nullptr;
    bool m_images_shown = false;
    std::array<wxBitmapButton*, kImageSlots> m_image_buttons{};
    std::array<wxStaticText*, kImageSlots> m_image_captions{};
    // Holds the image views and captions; scrolls when the window is too small for them.
    wxScrolledWindow* m_picture_area = nullptr;
    // The tree, its hint and buttons above, the picture area below; the user may move the
    // line between them.
    wxSplitterWindow* m_asset_splitter = nullptr;
    // The report list's "Display Report" button and hide switches; they scroll sideways in a
    // narrow window.
    wxScrolledWindow* m_report_options = nullptr;
    // The pictures as last shown, so that going back to an asset does not read them again.
    std::unique_ptr<PictureCache> m_picture_cache;
    wxHtmlEasyPrinting* m_printer = nullptr;
    wxString m_report_file;
    wxDateTime m_report_day;  // the day m_report_file was written: expiry depends on it
    // m_report_file as this window wrote it: a file changed since, by another window or
    // program, is never printed as this window's report.
    std::unique_ptr<FileStamp> m_report_stamp;
    // The folder of this window's temporary report, its own so that two windows (or two
    // programs) never print each other's; removed with the window.
    std::unique_ptr<PrivateFolder> m_report_folder;
    // The document manager and its one template; nothing uses them after construction,
    // they are kept here only so that they are freed with the frame.
    std::unique_ptr<wxDocManager> m_doc_manager;
    // The window's size as fitted to the contents.
    wxSize m_fitted_size;
    // The work area last fitted into, and what the window had around its client area then
    // (menu and status bars, and the window manager's frame once that is known).
    wxRect m_work_area;
    wxSize m_frame_extra;
    // The smallest size the user may give the window, from when it is on screen.
    wxSize m_smallest_size;
    bool m_on_screen = false;
    // The search field above the asset tree, and the search it drives.
    wxSearchCtrl* m_search_field = nullptr;
    // What the commands are given of the frame.
    FrameContext m_context{*this};
    // Made once the tree and its model are; it uses the context, so it goes before it.
    std::unique_ptr<AssetSearch> m_search;

    wxDECLARE_EVENT_TABLE();
};
