// The two data view controls: building them with their columns, the report list's hide
// switches, and drag and drop on the asset tree.
#include "gui/app/view_controls.h"

#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/document/my_document.h"
#include "gui/models/asset_filter.h"
#include "gui/models/asset_tree_model.h"
#include "gui/models/list_model.h"

#include <algorithm>

#include <gtk/gtk.h>

#include <wx/dataobj.h>
#include <wx/notebook.h>
#include <wx/srchctrl.h>

namespace {

const wxString kStringVariant = "string";

// A view column as its table describes it: sortable in the tree, resizable in both.
wxDataViewColumn* NewColumn(const ViewColumn& layout, unsigned model_column, bool sortable) {
    int flags = wxDATAVIEW_COL_RESIZABLE;
    if (sortable) {
        flags |= wxDATAVIEW_COL_SORTABLE;
    }
    if (layout.movable) {
        flags |= wxDATAVIEW_COL_REORDERABLE;
    }
    auto* renderer = new wxDataViewTextRenderer(kStringVariant, wxDATAVIEW_CELL_INERT);
    auto* column = new wxDataViewColumn(wxGetTranslation(layout.title), renderer, model_column,
                                        layout.width, layout.align, flags);
    if (layout.min_width != kNoMinWidth) {
        column->SetMinWidth(layout.min_width);
    }
    column->SetHidden(layout.hidden);
    return column;
}

// Hide switch id -> report list model column.
struct SwitchColumn {
    int id;
    ListColumn column;
};
const SwitchColumn kSwitchColumns[] = {
    {ID_HIDE_PURCHASE_DATE, kListColPurchaseDate},
    {ID_HIDE_LOCATION, kListColLocation},
    {ID_HIDE_INSURANCE_EXPIRY, kListColInsuranceExpiry},
    {ID_HIDE_PURCHASED_AT, kListColPurchasedAt},
    {ID_HIDE_MANUFACTURER, kListColManufacturer},
    {ID_HIDE_MODEL, kListColModel},
    {ID_HIDE_WARRANTY_EXPIRY, kListColWarrantyExpiry},
    {ID_HIDE_SERIAL_NUMBER, kListColSerialNumber},
    {ID_HIDE_WEBSITE, kListColWebsite},
    {ID_HIDE_QUANTITY, kListColQuantity},
    {ID_HIDE_COST_PER_ITEM, kListColCostPerItem},
    {ID_HIDE_TOTAL_COST, kListColTotalCost},
    {ID_HIDE_IMAGE_FILE1, kListColImageFile1},
    {ID_HIDE_IMAGE_FILE2, kListColImageFile2},
    {ID_HIDE_IMAGE_FILE3, kListColImageFile3},
};

// The columns start at their table's widths, or wider where a heading needs more to show
// its whole title: GTK cuts a title short rather than widen its column. A heading knows its
// true width only once its view is on screen (its style and the sort arrow's room), so the
// columns are widened when the view is first mapped, and never again: after that the
// widths are the user's.
void WidenColumnsToShowTitles(GtkWidget* tree_view, gpointer data) {
    g_signal_handlers_disconnect_by_func(
        tree_view, reinterpret_cast<gpointer>(WidenColumnsToShowTitles), data);
    auto* view = static_cast<wxDataViewCtrl*>(data);
    const ViewColumn* table = view->GetId() == ID_ASSET_TREE ? kTreeViewColumns : kListViewColumns;
    for (unsigned i = 0; i < view->GetColumnCount(); ++i) {
        wxDataViewColumn* column = view->GetColumn(i);
        GtkWidget* heading =
            gtk_tree_view_column_get_button(GTK_TREE_VIEW_COLUMN(column->GetGtkHandle()));
        int minimum = 0;
        int natural = 0;
        gtk_widget_get_preferred_width(heading, &minimum, &natural);
        // GTK allots a fixed-width column a pixel less than it was given.
        column->SetWidth(std::max(table[column->GetModelColumn()].width, natural + 1));
    }
}

void WidenColumnsWhenFirstMapped(wxDataViewCtrl* view) {
    g_signal_connect_after(view->GtkGetTreeView(), "map", G_CALLBACK(WidenColumnsToShowTitles),
                           view);
}

// Ctrl+Page Up and Ctrl+Page Down turn the window's pages from anywhere on them; GTK's tree
// view would take them for scrolling, and a keyboard user could not leave the page.
void TurnPageOnCtrlPageKey(wxDataViewCtrl* view, wxNotebook* notebook) {
    view->Bind(wxEVT_KEY_DOWN, [notebook](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (event.GetModifiers() == wxMOD_CONTROL && (key == WXK_PAGEUP || key == WXK_PAGEDOWN)) {
            notebook->AdvanceSelection(key == WXK_PAGEDOWN);
        } else {
            event.Skip();
        }
    });
}

}  // namespace

wxDataViewCtrl* BuildAssetTree(wxWindow* parent, long style, wxNotebook& pages,
                               MyDocument& document, wxObjectDataPtr<MyAssetTreeModel>& model) {
    wxASSERT_MSG(!model, "!model");
    auto* tree = new wxDataViewCtrl(parent, ID_ASSET_TREE, wxDefaultPosition, wxDefaultSize, style);
    TurnPageOnCtrlPageKey(tree, &pages);

    model = new MyAssetTreeModel;
    document.m_tree_model = model;
    tree->AssociateModel(model.get());
    tree->EnableDragSource(wxDF_UNICODETEXT);
    tree->EnableDropTarget(wxDF_UNICODETEXT);

    for (unsigned col = 0; col < kTreeColBlank; ++col) {
        tree->AppendColumn(NewColumn(kTreeViewColumns[col], col, true));
    }
    WidenColumnsWhenFirstMapped(tree);
    const wxDataViewItem root = model->GetRootItem();
    if (root.IsOk()) {
        tree->Select(root);
        tree->Expand(root);
    }
    return tree;
}

wxDataViewCtrl* BuildReportList(wxWindow* parent, long style, wxNotebook& pages,
                                wxObjectDataPtr<MyListModel>& model,
                                const ListColumnSwitches& switches) {
    wxASSERT_MSG(!model, "!model");
    auto* list =
        new wxDataViewCtrl(parent, ID_REPORT_LIST, wxDefaultPosition, wxDefaultSize, style);
    TurnPageOnCtrlPageKey(list, &pages);
    model = new MyListModel;
    list->AssociateModel(model.get());

    for (unsigned col = 0; col < kListColumnCount; ++col) {
        const ViewColumn& layout = kListViewColumns[col];
        switches.columns[col] = NewColumn(layout, col, false);
        list->AppendColumn(switches.columns[col]);
        switches.shown[col] = !layout.hidden;
    }
    WidenColumnsWhenFirstMapped(list);
    return list;
}

void ClearAssetTree(MyAssetTreeModel& model) {
    // Every category goes, the hidden ones too; the view knows only the shown ones.
    if (model.IsFiltered()) {
        model.SetFilter(wxString());
    }
    wxDataViewItemArray categories;
    model.GetChildren(model.GetRootItem(), categories);
    for (const wxDataViewItem& category : categories) {
        if (category.IsOk()) {
            model.Delete(category);
        }
    }
}

void ToggleListColumn(const ListColumnSwitches& switches, int switch_id) {
    for (const SwitchColumn& entry : kSwitchColumns) {
        if (entry.id == switch_id) {
            const bool shown = !switches.shown[entry.column];
            switches.shown[entry.column] = shown;
            switches.columns[entry.column]->SetHidden(!shown);
            return;
        }
    }
}

void StartAssetDrag(const MyAssetTreeModel& model, wxDataViewEvent& event) {
    const wxDataViewItem item = event.GetItem();
    if (model.IsContainer(item)) {
        event.Veto();
        return;
    }
    event.SetDataObject(new wxTextDataObject(NodeOf(item)->m_asset_name));
}

void CheckAssetDrop(const MyAssetTreeModel& model, wxDataViewEvent& event) {
    if (!model.IsContainer(event.GetItem()) || event.GetDataFormat() != wxDF_UNICODETEXT) {
        event.Veto();
    }
}

void TakeAssetDrop(const MyAssetTreeModel& model, wxDataViewEvent& event) {
    if (!model.IsContainer(event.GetItem()) || event.GetDataFormat() != wxDF_UNICODETEXT) {
        event.Veto();
        return;
    }
    // The dropped text is taken and nothing more: the tree is not rearranged by a drop.
    wxTextDataObject dropped;
    dropped.SetData(wxDF_UNICODETEXT, event.GetDataSize(), event.GetDataBuffer());
}

void RedrawRows(wxDataViewCtrl& control) {
    gtk_widget_queue_draw(control.GtkGetTreeView());
}

// --- the search field

namespace {

// Tells the search what it must know of the tree model's changes.
class SearchNotifier : public wxDataViewModelNotifier {
public:
    explicit SearchNotifier(AssetSearch& search) : m_search(search) {}

    bool ItemAdded(const wxDataViewItem&, const wxDataViewItem&) override { return true; }
    bool ItemDeleted(const wxDataViewItem&, const wxDataViewItem& item) override {
        m_search.Deleted(item);
        return true;
    }
    bool ItemChanged(const wxDataViewItem&) override { return true; }
    bool ValueChanged(const wxDataViewItem&, unsigned int) override { return true; }
    bool Cleared() override {
        m_search.TreeCleared();
        return true;
    }
    void Resort() override {}

private:
    AssetSearch& m_search;
};

}  // namespace

AssetSearch::AssetSearch(wxSearchCtrl& field, FrameContext& context)
    : m_field(field), m_context(context) {
    m_field.Bind(wxEVT_TEXT, &AssetSearch::OnText, this);
    m_field.Bind(wxEVT_KEY_DOWN, &AssetSearch::OnKey, this);
    m_field.Bind(wxEVT_SEARCH_CANCEL, &AssetSearch::OnCancel, this);
    m_field.Bind(wxEVT_SEARCH, &AssetSearch::OnEnter, this);
    m_field.Bind(wxEVT_SET_FOCUS, &AssetSearch::OnFocus, this);
    m_notifier = new SearchNotifier(*this);
    m_context.TreeModel().AddNotifier(m_notifier);
}

AssetSearch::~AssetSearch() {
    m_context.TreeModel().RemoveNotifier(m_notifier);
    m_field.Unbind(wxEVT_TEXT, &AssetSearch::OnText, this);
    m_field.Unbind(wxEVT_KEY_DOWN, &AssetSearch::OnKey, this);
    m_field.Unbind(wxEVT_SEARCH_CANCEL, &AssetSearch::OnCancel, this);
    m_field.Unbind(wxEVT_SEARCH, &AssetSearch::OnEnter, this);
    m_field.Unbind(wxEVT_SET_FOCUS, &AssetSearch::OnFocus, this);
}

void AssetSearch::OnFocus(wxFocusEvent& event) {
    // The texts are folded while the person starts to type, not after the first letter.
    m_context.TreeModel().PrepareSearch();
    event.Skip();
}

void AssetSearch::Focus() {
    m_context.Pages().SetSelection(0);
    m_field.SetFocus();
    m_field.SelectAll();
}

void AssetSearch::OnText(wxCommandEvent& event) {
    Apply(m_field.GetValue());
    event.Skip();
}

void AssetSearch::OnKey(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_ESCAPE && event.GetModifiers() == wxMOD_NONE &&
        !m_field.IsEmpty()) {
        m_field.Clear();  // and so OnText
        return;
    }
    event.Skip();
}

void AssetSearch::OnCancel(wxCommandEvent& event) {
    if (!m_field.IsEmpty()) {
        m_field.Clear();
    }
    event.Skip();
}

void AssetSearch::OnEnter(wxCommandEvent&) {
    // Into the results: the first asset shown is selected unless an asset already is.
    wxDataViewCtrl& tree = m_context.TreeView();
    MyAssetTreeModel& model = m_context.TreeModel();
    const MyAssetTreeModelNode* selected = NodeOf(tree.GetSelection());
    if (model.IsFiltered() && (!selected || selected->IsContainer())) {
        wxDataViewItemArray categories;
        model.GetChildren(model.GetRootItem(), categories);
        for (const wxDataViewItem& category : categories) {
            wxDataViewItemArray assets;
            if (model.GetChildren(category, assets) > 0) {
                tree.Select(assets[0]);
                tree.EnsureVisible(assets[0]);
                m_context.ShowSelectedAssetImages();
                m_context.RewriteStatusLine();
                break;
            }
        }
    }
    tree.SetFocus();
}

void AssetSearch::Apply(const wxString& text) {
    MyAssetTreeModel& model = m_context.TreeModel();
    wxDataViewCtrl& tree = m_context.TreeView();
    const bool filtered = !AssetQuery(text).IsEmpty();
    if (!filtered && !model.IsFiltered()) {
        return;  // blanks typed into an empty field: nothing to find, nothing to restore
    }
    if (filtered && !m_searching) {
        RememberView();
    }
    const wxDataViewItem selected = tree.GetSelection();
    m_applying = true;
    model.SetFilter(text);
    m_applying = false;

    const wxDataViewItem root = model.GetRootItem();
    if (filtered) {
        tree.Expand(root);
        wxDataViewItemArray categories;
        model.GetChildren(root, categories);
        for (const wxDataViewItem& category : categories) {
            tree.Expand(category);
        }
        // A selected row that still shows stays selected.
        const MyAssetTreeModelNode* node = NodeOf(selected);
        if (node && model.IsShown(node) && model.IsShown(node->GetParent())) {
            tree.Select(selected);
        }
        gtk_tree_view_scroll_to_point(GTK_TREE_VIEW(tree.GtkGetTreeView()), 0, 0);
    } else {
        RestoreView();
    }
    m_context.ShowSelectedAssetImages();
    m_context.RewriteStatusLine();
}

void AssetSearch::RememberView() {
    MyAssetTreeModel& model = m_context.TreeModel();
    wxDataViewCtrl& tree = m_context.TreeView();
    const wxDataViewItem root = model.GetRootItem();
    m_searching = true;
    m_root_was_open = tree.IsExpanded(root);
    m_open_before.clear();
    wxDataViewItemArray categories;
    model.GetChildren(root, categories);
    for (const wxDataViewItem& category : categories) {
        if (tree.IsExpanded(category)) {
            m_open_before.push_back(category);
        }
    }
    m_selected_before = tree.GetSelection();
    m_selected_parent_before = model.GetParent(m_selected_before);
}

void AssetSearch::RestoreView() {
    wxDataViewCtrl& tree = m_context.TreeView();
    const wxDataViewItem root = m_context.TreeModel().GetRootItem();
    if (m_root_was_open) {
        tree.Expand(root);
        for (const wxDataViewItem& category : m_open_before) {
            tree.Expand(category);
        }
    }
    if (m_selected_before.IsOk()) {
        tree.Select(m_selected_before);
        tree.EnsureVisible(m_selected_before);
    } else {
        gtk_tree_view_scroll_to_point(GTK_TREE_VIEW(tree.GtkGetTreeView()), 0, 0);
    }
    ForgetView();
}

void AssetSearch::ForgetView() {
    m_searching = false;
    m_open_before.clear();
    m_selected_before = wxDataViewItem();
    m_selected_parent_before = wxDataViewItem();
}

void AssetSearch::Deleted(const wxDataViewItem& item) {
    // The saved view must not name a row that is gone: a new one may come at its address.
    // A category's assets go with it.
    m_open_before.erase(std::remove(m_open_before.begin(), m_open_before.end(), item),
                        m_open_before.end());
    if (m_selected_before == item || m_selected_parent_before == item) {
        m_selected_before = wxDataViewItem();
        m_selected_parent_before = wxDataViewItem();
    }
}

void AssetSearch::TreeCleared() {
    if (m_applying || m_context.TreeModel().IsFiltered()) {
        return;
    }
    // The tree was emptied or read anew (New, Open, Import): the search is over, and the
    // view it began from is gone.
    ForgetView();
    if (!m_field.IsEmpty()) {
        m_field.ChangeValue(wxString());
    }
}
