// Benchmarks of the real controls under a display: the report table fill, the asset
// tree's re-sort by each column, OK in the add and edit forms until the tree shows the
// change, a letter typed into the search field until the tree shows what it finds, for a
// full 800-asset document in the main frame, and the selection of an asset with three
// phone photos until they are shown.
#include "bench/bench_app.h"
#include "bench/bench_documents.h"
#include "gui/app/main_frame.h"
#include "gui/editing/asset_dialog.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/notebook.h>
#include <wx/scrolwin.h>
#include <wx/srchctrl.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kRestMs = 40;
constexpr int kGiveUpSeconds = 5;
constexpr gulong kPollMicroseconds = 200;

MyFrame* g_frame = nullptr;
// Of the last form run: from OK until the command returned, the rest being the wait for
// the paint.
double g_command_seconds = 0;
int g_result = 1;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

GtkWidget* TreeView(unsigned control) {
    return (control == 0 ? g_frame->TreeView() : g_frame->ReportList())->GtkGetTreeView();
}

// Lets the toolkit finish what the change started: pending events, then one whole frame
// painted with the given control redrawn. The frame clock says when a paint is over; the
// control is asked to redraw so that there always is a paint to wait for, and only the
// control, as a header click or a new table redraws nothing else.
void FinishAndPaint(GtkWidget* control) {
    wxTheApp->ProcessPendingEvents();
    GtkWidget* const window = static_cast<GtkWidget*>(g_frame->GetHandle());
    GdkFrameClock* const clock = gtk_widget_get_frame_clock(window);
    bool painted = false;
    const gulong handler = g_signal_connect(
        clock, "after-paint",
        G_CALLBACK(+[](GdkFrameClock*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
        &painted);
    gtk_widget_queue_draw(control);
    while (!painted) {
        gtk_main_iteration_do(TRUE);
    }
    g_signal_handler_disconnect(clock, handler);
    wxTheApp->ProcessPendingEvents();
}

// Between two timed runs the main loop runs as it would between two clicks: the
// toolkit's events, then the idle processing the program does when they run out. Sleeping
// instead would leave that work piling up and slow each timed run more than the last.
// The rest is long enough that the frame clock, which spaces paints a display refresh
// apart, is ready for the next one.
void LetMainLoopRun() {
    const Clock::time_point start = Clock::now();
    while (SecondsSince(start) * 1000 < kRestMs) {
        if (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
            continue;
        }
        wxTheApp->ProcessPendingEvents();
        if (!wxTheApp->ProcessIdle()) {
            wxMilliSleep(1);
        }
    }
}

// Puts the benchmark assets into the frame's tree as adding them one by one would, and
// opens every category so that the control holds and sorts every row.
void FillFrameTree() {
    MyAssetTreeModel& model = *g_frame->TreeModel();
    FillWithBenchAssets(model.Tree(), kSmallDocumentAssets);
    for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            model.ItemAdded(wxDataViewItem(category), wxDataViewItem(asset));
        }
        g_frame->TreeView()->Expand(wxDataViewItem(category));
    }
    FinishAndPaint(TreeView(0));
}

// Whether the control holds every asset, category by category, in the order of the model's
// Compare for that column. The rows are read from the tree view's own model, the order
// the view shows.
bool ShownSorted(unsigned column, bool ascending) {
    GtkTreeModel* const shown =
        gtk_tree_view_get_model(GTK_TREE_VIEW(g_frame->TreeView()->GtkGetTreeView()));
    const MyAssetTreeModel& model = *g_frame->TreeModel();
    GtkTreeIter root;
    if (gtk_tree_model_iter_n_children(shown, nullptr) != 1 ||
        !gtk_tree_model_iter_nth_child(shown, &root, nullptr, 0)) {
        return false;
    }
    size_t rows_seen = 0;
    GtkTreeIter category;
    const int categories = gtk_tree_model_iter_n_children(shown, &root);
    for (int c = 0; c < categories && gtk_tree_model_iter_nth_child(shown, &category, &root, c);
         ++c) {
        wxDataViewItem previous;
        GtkTreeIter row;
        const int rows = gtk_tree_model_iter_n_children(shown, &category);
        for (int r = 0; r < rows && gtk_tree_model_iter_nth_child(shown, &row, &category, r); ++r) {
            const wxDataViewItem item(row.user_data);
            if (previous.IsOk() && model.Compare(previous, item, column, ascending) > 0) {
                return false;
            }
            previous = item;
            ++rows_seen;
        }
    }
    return rows_seen == kSmallDocumentAssets;
}

void SortBy(unsigned column, bool ascending) {
    g_frame->TreeView()->GetColumn(column)->SetSortOrder(ascending);
    g_frame->TreeModel()->Resort();
    FinishAndPaint(TreeView(0));
}

// Each iteration turns the direction, so every one reorders all rows. The count is fixed
// and run.sh measures each column in a program of its own: the toolkit's tree control
// (wxGTK 3.2.2) keeps about 1 KB for every re-sort and copies its list of them on each row
// lookup, so sorts slow down as they pile up in one program. A hundred sorts, five runs of
// twenty, is a long session's worth.
constexpr int64_t kSortsPerRun = 20;

void SortTree(benchmark::State& state) {
    const auto column = static_cast<unsigned>(state.range(0));
    bool ascending = false;
    SortBy(column, ascending);
    for (auto _ : state) {
        LetMainLoopRun();
        ascending = !ascending;
        const Clock::time_point start = Clock::now();
        SortBy(column, ascending);
        state.SetIterationTime(SecondsSince(start));
    }
    if (!ShownSorted(column, ascending)) {
        state.SkipWithError("the tree does not show the sorted order");
    }
}

void ShowPage(size_t page) {
    g_frame->Pages()->SetSelection(page);
    FinishAndPaint(TreeView(page));
}

// The button is on the report page, so the table is on screen when it is clicked.
void FillReportTable(benchmark::State& state) {
    ShowPage(1);
    for (auto _ : state) {
        LetMainLoopRun();
        const Clock::time_point start = Clock::now();
        // A click on "Display Report", routed through the frame's event table.
        wxCommandEvent event(wxEVT_BUTTON, ID_DISPLAY_REPORT);
        event.SetEventObject(g_frame->FindWindow(ID_DISPLAY_REPORT));
        g_frame->ProcessWindowEvent(event);
        FinishAndPaint(TreeView(1));
        state.SetIterationTime(SecondsSince(start));
    }
    ShowPage(0);
    wxVariant first;
    g_frame->ListModel()->GetValueByRow(first, 0, kListColName);
    if (!first.GetString().StartsWith("Category: ")) {
        state.SkipWithError("the report table was not filled");
    }
}

// The floors: a control redrawn with nothing changed, on its page (0 the asset tree, under
// a sort; 1 the report table, under the fill).
void Repaint(benchmark::State& state) {
    const auto page = static_cast<unsigned>(state.range(0));
    ShowPage(page);
    for (auto _ : state) {
        LetMainLoopRun();
        const Clock::time_point start = Clock::now();
        FinishAndPaint(TreeView(page));
        state.SetIterationTime(SecondsSince(start));
    }
    ShowPage(0);
}

// --- OK in the asset form until the tree shows the change

// Waits until the window has painted a frame after this call.
void WaitForPaint(wxWindow* window) {
    GtkWidget* const widget = static_cast<GtkWidget*>(window->GetHandle());
    while (!gtk_widget_get_mapped(widget)) {
        gtk_main_iteration_do(TRUE);
    }
    GdkFrameClock* const clock = gtk_widget_get_frame_clock(widget);
    bool painted = false;
    const gulong handler = g_signal_connect(
        clock, "after-paint",
        G_CALLBACK(+[](GdkFrameClock*, gpointer flag) { *static_cast<bool*>(flag) = true; }),
        &painted);
    gtk_widget_queue_draw(widget);
    while (!painted) {
        gtk_main_iteration_do(TRUE);
    }
    g_signal_handler_disconnect(clock, handler);
}

// Set when the tree view draws a region that holds the watched row, in the view's own
// coordinates; the row is looked up at each draw, as it may move.
struct RowWatch {
    const MyAssetTreeModelNode* node = nullptr;
    bool drawn = false;
};

// The row's area in the tree view's widget coordinates, or an empty one when the view
// shows no such row.
GdkRectangle RowArea(GtkTreeView* view, const MyAssetTreeModelNode* node) {
    GdkRectangle area{0, 0, 0, 0};
    GtkTreeModel* const shown = gtk_tree_view_get_model(view);
    GtkTreeIter iter;
    if (!node || !gtk_tree_model_get_iter_first(shown, &iter)) {
        return area;
    }
    // A depth-first walk over the rows the view holds; the iterators carry the item.
    std::vector<GtkTreeIter> pending = {iter};
    while (!pending.empty()) {
        GtkTreeIter row = pending.back();
        pending.pop_back();
        if (row.user_data == node) {
            GtkTreePath* const path = gtk_tree_model_get_path(shown, &row);
            gtk_tree_view_get_background_area(view, path, nullptr, &area);
            gtk_tree_path_free(path);
            gtk_tree_view_convert_bin_window_to_widget_coords(view, area.x, area.y, &area.x,
                                                              &area.y);
            area.width = gtk_widget_get_allocated_width(GTK_WIDGET(view));
            return area;
        }
        GtkTreeIter next = row;
        if (gtk_tree_model_iter_next(shown, &next)) {
            pending.push_back(next);
        }
        GtkTreeIter child;
        if (gtk_tree_model_iter_children(shown, &child, &row)) {
            pending.push_back(child);
        }
    }
    return area;
}

gboolean OnTreeDrawn(GtkWidget* widget, cairo_t* cr, gpointer data) {
    auto* watch = static_cast<RowWatch*>(data);
    const GdkRectangle row = RowArea(GTK_TREE_VIEW(widget), watch->node);
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    cairo_clip_extents(cr, &x1, &y1, &x2, &y2);
    if (row.height > 0 && x1 < row.x + row.width && row.x < x2 && y1 < row.y + row.height &&
        row.y < y2) {
        watch->drawn = true;
    }
    return FALSE;
}

// The form open on screen, for the press of OK.
AddAssetModalDialog* OpenAssetForm() {
    for (wxWindow* window : wxTopLevelWindows) {
        auto* dialog = dynamic_cast<AddAssetModalDialog*>(window);
        if (dialog && dialog->IsModal()) {
            return dialog;
        }
    }
    return nullptr;
}

// One run of a form: `open` opens it through the frame (a click on the button, a double
// click on the row) and returns once the command is over. The form is shown and painted,
// its name changed to `name`, and then OK is pressed: the time runs from that press until
// the window has painted the frame in which the tree drew the changed row, which
// `changed_row` finds once the command is over.
template <typename Open, typename ChangedRow>
double TimeFormUntilShown(Open open, ChangedRow changed_row, const wxString& name, bool& ok) {
    Clock::time_point pressed{};
    bool pressed_ok = false;
    wxTheApp->CallAfter([&] {
        AddAssetModalDialog* dialog = OpenAssetForm();
        if (!dialog) {
            return;
        }
        WaitForPaint(dialog);
        dialog->m_name_text->SetValue(name);
        wxWindow* button = dialog->FindWindow(wxID_OK);
        wxCommandEvent click(wxEVT_BUTTON, wxID_OK);
        click.SetEventObject(button);
        pressed = Clock::now();
        button->ProcessWindowEvent(click);
        pressed_ok = !dialog->IsShown();
    });
    GtkWidget* const view = TreeView(0);
    RowWatch watch;
    open();
    g_command_seconds = SecondsSince(pressed);
    watch.node = changed_row();
    ok = pressed_ok && watch.node && watch.node->m_asset_name == name;
    if (!ok) {
        return 0;
    }
    const gulong handler = g_signal_connect_after(view, "draw", G_CALLBACK(OnTreeDrawn), &watch);
    GdkFrameClock* const clock =
        gtk_widget_get_frame_clock(static_cast<GtkWidget*>(g_frame->GetHandle()));
    // Done with the first frame whose painting drew the row.
    struct Done {
        const RowWatch* watch;
        bool painted;
    } done{&watch, false};
    const gulong after_paint =
        g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
                             auto* d = static_cast<Done*>(data);
                             d->painted = d->watch->drawn;
                         }),
                         &done);
    // A row that is never drawn (scrolled out of view, say) ends the run as a failure.
    const Clock::time_point deadline = Clock::now() + std::chrono::seconds(kGiveUpSeconds);
    while (!done.painted && Clock::now() < deadline) {
        gtk_main_iteration_do(FALSE);
        if (!gtk_events_pending()) {
            g_usleep(kPollMicroseconds);
        }
    }
    ok = done.painted;
    const double seconds = std::chrono::duration<double>(Clock::now() - pressed).count();
    g_signal_handler_disconnect(clock, after_paint);
    g_signal_handler_disconnect(view, handler);
    return seconds;
}

// The mean time from OK until the command returned, as a counter beside the whole time.
void ReportCommandTime(benchmark::State& state, double command_ms) {
    if (state.iterations() > 0) {
        state.counters["command_ms"] = command_ms / static_cast<double>(state.iterations());
    }
}

// The first category is emptied, its assets going to the others, and one asset less makes
// room for one more: the added row then appears right under the category, near the top.
MyAssetTreeModelNode* MakeRoomForAdding() {
    MyAssetTreeModel& model = *g_frame->TreeModel();
    MyAssetTreeModelNode* first = model.GetRootNode()->GetChildren()[0];
    const auto& categories = model.GetRootNode()->GetChildren();
    size_t next = 1;
    while (!first->GetChildren().empty()) {
        MyAssetTreeModelNode* asset = first->GetChildren()[0];
        MyAssetTreeModelNode* category = categories[next];
        next = next + 1 < categories.size() ? next + 1 : 1;
        MyAssetTreeModelNode* copy = AppendAsset(category, asset->Fields());
        model.ItemAdded(wxDataViewItem(category), wxDataViewItem(copy));
        model.Delete(wxDataViewItem(asset));
    }
    model.Delete(wxDataViewItem(categories[1]->GetChildren().back()));
    g_frame->TreeView()->EnsureVisible(wxDataViewItem(model.GetRootNode()));
    FinishAndPaint(TreeView(0));
    return first;
}

// Selects the row as a click does, selection event included.
void SelectRow(MyAssetTreeModelNode* node) {
    wxDataViewCtrl* tree = g_frame->TreeView();
    tree->UnselectAll();
    tree->Select(wxDataViewItem(node));
    wxDataViewEvent changed(wxEVT_DATAVIEW_SELECTION_CHANGED, tree, wxDataViewItem(node));
    tree->ProcessWindowEvent(changed);
}

// "Add new asset" with the empty first category selected; the asset is deleted again
// between runs, so that every run adds the 800th asset to an empty category.
void AddAssetUntilShown(benchmark::State& state) {
    MyAssetTreeModel& model = *g_frame->TreeModel();
    MyAssetTreeModelNode* category = MakeRoomForAdding();
    int run = 0;
    double command_ms = 0;
    for (auto _ : state) {
        SelectRow(category);
        LetMainLoopRun();
        bool ok = false;
        const double seconds = TimeFormUntilShown(
            [] {
                wxCommandEvent click(wxEVT_BUTTON, ID_ADD_ASSET);
                click.SetEventObject(g_frame->FindWindow(ID_ADD_ASSET));
                g_frame->ProcessWindowEvent(click);
            },
            [category]() -> MyAssetTreeModelNode* {
                return category->GetChildren().empty() ? nullptr : category->GetChildren()[0];
            },
            wxString::Format("Added %d", ++run), ok);
        if (!ok) {
            state.SkipWithError("the add form did not add the asset");
            break;
        }
        state.SetIterationTime(seconds);
        command_ms += g_command_seconds * 1000;
        model.Delete(wxDataViewItem(category->GetChildren()[0]));
    }
    ReportCommandTime(state, command_ms);
}

// A double click on the first asset of the first category, near the top, and a new name.
// With argument 1 the asset has three pictures of a phone camera's size (4000x3000 JPEG),
// shown below the tree; with 0 its picture paths lead nowhere.
void EditAssetUntilShown(benchmark::State& state) {
    MyAssetTreeModelNode* asset =
        g_frame->TreeModel()->GetRootNode()->GetChildren()[0]->GetChildren()[0];
    // The made-up dates may end a cover before the purchase, which the form refuses: bought
    // before any of them.
    asset->m_purchase_date = "01/01/1990";
    std::vector<wxString> pictures;
    if (state.range(0) == 1) {
        constexpr int kPhoneWidth = 4000;
        constexpr int kPhoneHeight = 3000;
        wxImage photo(kPhoneWidth, kPhoneHeight);
        unsigned char* rgb = photo.GetData();
        for (size_t i = 0; i < static_cast<size_t>(kPhoneWidth) * kPhoneHeight * 3; ++i) {
            rgb[i] =
                static_cast<unsigned char>((i * 7 + i / 4999) % 251);  // not flat: work to decode
        }
        wxString* const slots[] = {&asset->m_image_file1, &asset->m_image_file2,
                                   &asset->m_image_file3};
        for (wxString* slot : slots) {
            pictures.push_back(wxFileName::CreateTempFileName("chattelbook-bench") + ".jpg");
            photo.SaveFile(pictures.back(), wxBITMAP_TYPE_JPEG);
            *slot = pictures.back();
        }
    }
    g_frame->TreeView()->EnsureVisible(wxDataViewItem(g_frame->TreeModel()->GetRootNode()));
    int run = 0;
    double command_ms = 0;
    for (auto _ : state) {
        SelectRow(asset);
        LetMainLoopRun();
        bool ok = false;
        const double seconds = TimeFormUntilShown(
            [asset] {
                wxDataViewCtrl* tree = g_frame->TreeView();
                wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, tree,
                                          wxDataViewItem(asset));
                tree->ProcessWindowEvent(activated);
            },
            [asset] { return asset; }, wxString::Format("Edited %d", ++run), ok);
        if (!ok) {
            state.SkipWithError("the edit form did not change the asset");
            break;
        }
        state.SetIterationTime(seconds);
        command_ms += g_command_seconds * 1000;
    }
    ReportCommandTime(state, command_ms);
    for (const wxString& picture : pictures) {
        wxRemoveFile(picture);
        wxRemoveFile(picture.BeforeLast('.'));  // the empty file the name was made with
    }
    asset->m_image_file1.clear();
    asset->m_image_file2.clear();
    asset->m_image_file3.clear();
}

// Three photos as a phone takes them, 12 megapixels each, in a folder of their own, and
// the assets that show them or nothing.
constexpr int kPhotoWidth = 4000;
constexpr int kPhotoHeight = 3000;
constexpr int kPhotos = 3;
MyAssetTreeModelNode* g_photo_asset = nullptr;
MyAssetTreeModelNode* g_bare_asset = nullptr;
std::vector<wxString> g_photos;
wxString g_photo_folder;

// Light, shade and grain as in a real scene, so that the files are as large and as slow
// to decode as a camera's (about 3 MB each), where a plain colour would be a few kilobytes.
wxImage MakePhoto(unsigned seed) {
    wxImage photo(kPhotoWidth, kPhotoHeight);
    unsigned char* rgb = photo.GetData();
    unsigned state = seed;
    constexpr unsigned kGrain = 48;
    for (int y = 0; y < kPhotoHeight; ++y) {
        for (int x = 0; x < kPhotoWidth; ++x) {
            state = state * 1664525u + 1013904223u;
            const unsigned grain = (state >> 24) % kGrain;
            *rgb++ = static_cast<unsigned char>((x * 200 / kPhotoWidth + grain) & 0xFF);
            *rgb++ = static_cast<unsigned char>((y * 200 / kPhotoHeight + grain) & 0xFF);
            *rgb++ = static_cast<unsigned char>(((x ^ y) / 16 + grain) & 0xFF);
        }
    }
    return photo;
}

bool MakePhotoAssets() {
    g_photo_folder = wxFileName::CreateTempFileName("chattelbook-photos");
    wxRemoveFile(g_photo_folder);
    if (!wxMkdir(g_photo_folder)) {
        return false;
    }
    for (int k = 0; k < kPhotos; ++k) {
        const wxString path = g_photo_folder + wxString::Format("/IMG_%04d.jpg", k + 1);
        if (!MakePhoto(static_cast<unsigned>(k + 1)).SaveFile(path, wxBITMAP_TYPE_JPEG)) {
            return false;
        }
        g_photos.push_back(path);
    }
    MyAssetTreeModel& model = *g_frame->TreeModel();
    MyAssetTreeModelNode* category = model.GetRootNode()->GetChildren()[0];
    AssetFieldValues fields;
    fields[kFieldAssetName] = "Photographed";
    fields[kFieldImageFile1] = g_photos[0];
    fields[kFieldImageFile2] = g_photos[1];
    fields[kFieldImageFile3] = g_photos[2];
    g_photo_asset = AppendAsset(category, fields);
    fields = AssetFieldValues();
    fields[kFieldAssetName] = "Not photographed";
    g_bare_asset = AppendAsset(category, fields);
    for (MyAssetTreeModelNode* asset : {g_photo_asset, g_bare_asset}) {
        model.ItemAdded(wxDataViewItem(category), wxDataViewItem(asset));
    }
    return true;
}

void RemovePhotos() {
    for (const wxString& path : g_photos) {
        wxRemoveFile(path);
    }
    if (!g_photo_folder.empty()) {
        wxRmdir(g_photo_folder);
    }
}

// 0: the asset without pictures (the floor); 1: the photos as if never shown (their files
// written since); 2: the photos shown before and unchanged.
enum PhotoSelection { kNoPhotos = 0, kPhotosFirstTime = 1, kPhotosShownBefore = 2 };

void SelectPhotographedAsset(benchmark::State& state) {
    // Made by the first run that needs them, so that the other benchmarks' tree holds only
    // its 800 assets.
    if (g_photos.empty() && !MakePhotoAssets()) {
        state.SkipWithError("the photos could not be written");
        return;
    }
    const auto mode = static_cast<PhotoSelection>(state.range(0));
    MyAssetTreeModelNode* target = mode == kNoPhotos ? g_bare_asset : g_photo_asset;
    GtkWidget* const pictures = static_cast<GtkWidget*>(g_frame->PictureArea()->GetHandle());
    MyAssetTreeModelNode* category = g_frame->TreeModel()->GetRootNode()->GetChildren()[0];
    SelectRow(target);  // shown once before the timed runs
    FinishAndPaint(pictures);
    int64_t iteration = 0;
    for (auto _ : state) {
        SelectRow(category);
        if (mode == kPhotosFirstTime) {
            // Each run's photos are new to the program: as taken a moment ago.
            const wxDateTime taken = wxDateTime::Now() + wxTimeSpan::Seconds(++iteration);
            for (const wxString& path : g_photos) {
                wxFileName(path).SetTimes(nullptr, &taken, nullptr);
            }
        }
        LetMainLoopRun();
        const Clock::time_point start = Clock::now();
        SelectRow(target);
        FinishAndPaint(pictures);
        state.SetIterationTime(SecondsSince(start));
    }
    if (mode != kNoPhotos && !g_frame->ImagesShown()) {
        state.SkipWithError("the photos were not shown");
    }
}

// --- a letter typed into the search field

// The asset rows the tree view holds, read from its own model: what the search shows.
size_t AssetRowsShown() {
    GtkTreeModel* const shown =
        gtk_tree_view_get_model(GTK_TREE_VIEW(g_frame->TreeView()->GtkGetTreeView()));
    GtkTreeIter root;
    if (!gtk_tree_model_iter_nth_child(shown, &root, nullptr, 0)) {
        return 0;
    }
    size_t rows = 0;
    GtkTreeIter category;
    for (bool more = gtk_tree_model_iter_children(shown, &category, &root); more;
         more = gtk_tree_model_iter_next(shown, &category)) {
        rows += static_cast<size_t>(gtk_tree_model_iter_n_children(shown, &category));
    }
    return rows;
}

// One letter typed into the search field until the tree shows what it finds: the field's
// text set as a key press sets it (its text event filters the tree), then the frame painted
// with the tree redrawn. Argument 0, a letter that narrows a search: "oa" -> "oak" and back,
// a twelfth of the assets found; 1, the first letter of a search and its erasing: "" -> "e"
// (nearly every asset found) and back to the whole tree, its categories open again. The
// counter command_ms is the part until the field's text event was handled. Its floor is
// repaint_tree.
void TypeIntoSearch(benchmark::State& state) {
    const bool first_letter = state.range(0) == 1;
    const wxString texts[2] = {first_letter ? "" : "oa", first_letter ? "e" : "oak"};
    wxSearchCtrl* const field = g_frame->SearchField();
    ShowPage(0);
    field->SetValue(texts[0]);
    FinishAndPaint(TreeView(0));
    size_t next = 1;
    double command_ms = 0;
    for (auto _ : state) {
        LetMainLoopRun();
        const Clock::time_point start = Clock::now();
        field->SetValue(texts[next]);
        command_ms += SecondsSince(start) * 1000;
        FinishAndPaint(TreeView(0));
        state.SetIterationTime(SecondsSince(start));
        next = 1 - next;
    }
    ReportCommandTime(state, command_ms);
    // Guards the measurement: the view must hold what the filter found.
    if (AssetRowsShown() != g_frame->TreeModel()->CountShownAssets()) {
        state.SkipWithError("the tree does not show what the search found");
    }
    field->SetValue(wxString());
    FinishAndPaint(TreeView(0));
    if (AssetRowsShown() != g_frame->TreeModel()->CountAssets()) {
        state.SkipWithError("the whole tree did not come back after the search");
    }
}

void RegisterAll() {
    for (int64_t mode : {kNoPhotos, kPhotosFirstTime, kPhotosShownBefore}) {
        benchmark::RegisterBenchmark("select_asset_photos", SelectPhotographedAsset)
            ->Arg(mode)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    const std::pair<const char*, int64_t> floors[] = {{"repaint_tree", 0},
                                                      {"repaint_report_table", 1}};
    for (const auto& [name, page] : floors) {
        benchmark::RegisterBenchmark(name, Repaint)
            ->Arg(page)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("search_keystroke", TypeIntoSearch)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // Add runs after edit: it empties the first category.
    benchmark::RegisterBenchmark("edit_asset_until_shown", EditAssetUntilShown)
        ->Arg(0)
        ->Arg(1)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("add_asset_until_shown", AddAssetUntilShown)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("report_table_fill", FillReportTable)
        ->Arg(static_cast<int64_t>(kSmallDocumentAssets))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    // A hidden column ("Has Warranty") has no header to click, so no sort to measure.
    wxDataViewCtrl& tree = *g_frame->TreeView();
    for (unsigned column = 0; column < tree.GetColumnCount(); ++column) {
        if (tree.GetColumn(column)->IsHidden()) {
            continue;
        }
        benchmark::RegisterBenchmark("sort_tree", SortTree)
            ->Arg(tree.GetColumn(column)->GetModelColumn())
            ->Iterations(kSortsPerRun)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        SetExitOnFrameDelete(false);
        g_frame = CreateMainFrame();
        g_frame->Show();
        CallAfter([this] {
            FillFrameTree();
            // Guards the measurement: the control must really reorder its rows.
            SortBy(kTreeColName, true);
            const bool ascending_ok = ShownSorted(kTreeColName, true);
            SortBy(kTreeColTotalCost, false);
            if (!ascending_ok || !ShownSorted(kTreeColTotalCost, false)) {
                std::fprintf(stderr, "the asset tree does not sort: nothing to measure\n");
            } else {
                RegisterAll();
                benchmark::RunSpecifiedBenchmarks();
                g_result = 0;
            }
            RemovePhotos();
            g_frame->Destroy();
            ExitMainLoop();
        });
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    return RunBenchApp(argc, argv, new BenchApp, g_result);
}
