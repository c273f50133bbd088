// The two data view controls: building them with their columns, the report list's hide
// switches, and drag and drop on the asset tree.
#include "gui/app/view_controls.h"

#include "gui/app/main_frame.h"
#include "gui/document/my_document.h"
#include "gui/models/asset_tree_model.h"
#include "gui/models/list_model.h"

#include <algorithm>

#include <gtk/gtk.h>

#include <wx/dataobj.h>
#include <wx/notebook.h>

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
