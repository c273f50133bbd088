// The two data view controls: their columns, the report list's hide switches, header
// clicks and drag and drop on the asset tree.
#include "gui/app/dataview.h"

#include "gui/document/mydocument.h"

#include <gtk/gtk.h>

#include <wx/dataobj.h>

namespace {

const wxString kStringVariant = "string";
constexpr int kResizableSortable = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE;
constexpr int kResizableSortableReorderable = kResizableSortable | wxDATAVIEW_COL_REORDERABLE;
constexpr int kListColumnFlags = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_REORDERABLE;
constexpr int kNoMinWidth = -1;
constexpr unsigned kHasWarrantyColumn = 8;  // hidden in both controls

struct TreeColumnLayout {
    const char* title;
    int width;
    int min_width;
    int flags;
};
// Model columns 0 to 17 of the tree, in display order.
const TreeColumnLayout kTreeColumns[] = {
    {"Asset Name", 280, kNoMinWidth, kResizableSortable},
    {"Description", 250, 150, kResizableSortableReorderable},
    {"Purchase date", 90, 90, kResizableSortableReorderable},
    {"Insurance expiry date", 100, 60, kResizableSortableReorderable},
    {"Asset location", 100, 100, kResizableSortableReorderable},
    {"Item Purchased at", 100, 100, kResizableSortableReorderable},
    {"Manufacturer", 100, 100, kResizableSortableReorderable},
    {"Model or make", 100, 100, kResizableSortableReorderable},
    {"Has Warranty", 100, 100, kResizableSortableReorderable},
    {"Warranty expiry date", 100, 100, kResizableSortableReorderable},
    {"Serial Number", 100, 100, kResizableSortableReorderable},
    {"Website", 100, 100, kResizableSortableReorderable},
    {"Quantity", 100, 100, kResizableSortableReorderable},
    {"Cost/item", 100, 100, kResizableSortableReorderable},
    {"Total Cost", 100, 100, kResizableSortableReorderable},
    {"Image File 1", 100, 100, kResizableSortableReorderable},
    {"Image File 2", 100, 100, kResizableSortableReorderable},
    {"Image File 3", 100, 100, kResizableSortableReorderable},
};

struct ListColumnLayout {
    const char* title;
    int width;
    wxAlignment align;
};
// Model columns 0 to 17 of the report list, in display order.
const ListColumnLayout kListColumns[] = {
    {"Asset Name", 250, wxALIGN_LEFT},
    {"Description", 250, wxALIGN_LEFT},
    {"Purchase date", 90, wxALIGN_RIGHT},
    {"Asset location", 100, wxALIGN_RIGHT},
    {"Insurance expiry date", 100, wxALIGN_RIGHT},
    {"Item Purchased at", 100, wxALIGN_RIGHT},
    {"Manufacturer", 100, wxALIGN_RIGHT},
    {"Model or make", 100, wxALIGN_RIGHT},
    {"Has Warranty", 100, wxALIGN_RIGHT},
    {"Warranty expiry date", 100, wxALIGN_RIGHT},
    {"Serial Number", 100, wxALIGN_LEFT},
    {"Website", 100, wxALIGN_LEFT},
    {"Quantity", 100, wxALIGN_RIGHT},
    {"Cost/item", 100, wxALIGN_RIGHT},
    {"Total Cost", 100, wxALIGN_RIGHT},
    {"Image File 1", 100, wxALIGN_LEFT},
    {"Image File 2", 100, wxALIGN_LEFT},
    {"Image File 3", 100, wxALIGN_LEFT},
};

// Hide switch id -> report list model column.
struct SwitchColumn {
    int id;
    unsigned column;
};
const SwitchColumn kSwitchColumns[] = {
    {ID_HIDE_PURCHASE_DATE, 2},   {ID_HIDE_LOCATION, 3},       {ID_HIDE_INSURANCE_EXPIRY, 4},
    {ID_HIDE_PURCHASED_AT, 5},    {ID_HIDE_MANUFACTURER, 6},   {ID_HIDE_MODEL, 7},
    {ID_HIDE_WARRANTY_EXPIRY, 9}, {ID_HIDE_SERIAL_NUMBER, 10}, {ID_HIDE_WEBSITE, 11},
    {ID_HIDE_QUANTITY, 12},       {ID_HIDE_COST_PER_ITEM, 13}, {ID_HIDE_TOTAL_COST, 14},
    {ID_HIDE_IMAGE_FILE1, 15},    {ID_HIDE_IMAGE_FILE2, 16},   {ID_HIDE_IMAGE_FILE3, 17},
};

wxDataViewTextRenderer* NewTextRenderer() {
    return new wxDataViewTextRenderer(kStringVariant, wxDATAVIEW_CELL_INERT);
}

}  // namespace

void MyFrame::BuildDataViewCtrl(wxPanel* parent, unsigned int nPanel, unsigned long style) {
    if (nPanel == 0) {
        wxASSERT_MSG(!m_ctrl[0] && !m_asset_model, "!m_ctrl[0] && !m_asset_model");
        m_ctrl[0] =
            new wxDataViewCtrl(parent, ID_ASSET_TREE, wxDefaultPosition, wxDefaultSize, style);
        m_ctrl[0]->Connect(wxEVT_CHAR, wxKeyEventHandler(MyFrame::OnTreeChar), nullptr, this);

        m_asset_model = new MyAssetTreeModel;
        m_document->m_tree_model = m_asset_model;
        m_ctrl[0]->AssociateModel(m_asset_model.get());
        m_ctrl[0]->EnableDragSource(wxDF_UNICODETEXT);
        m_ctrl[0]->EnableDropTarget(wxDF_UNICODETEXT);

        for (unsigned col = 0; col < kAssetFieldCount; ++col) {
            const TreeColumnLayout& layout = kTreeColumns[col];
            auto* column = new wxDataViewColumn(layout.title, NewTextRenderer(), col, layout.width,
                                                wxALIGN_LEFT, layout.flags);
            if (layout.min_width != kNoMinWidth) {
                column->SetMinWidth(layout.min_width);
            }
            m_ctrl[0]->AppendColumn(column);
            if (col == kHasWarrantyColumn) {
                column->SetHidden(true);
            }
        }
        const wxDataViewItem root = m_asset_model->GetRootItem();
        if (root.IsOk()) {
            m_ctrl[0]->Select(root);
            m_ctrl[0]->Expand(root);
        }
    } else if (nPanel == 1) {
        wxASSERT_MSG(!m_ctrl[1] && !m_list_model, "!m_ctrl[1] && !m_list_model");
        m_ctrl[1] =
            new wxDataViewCtrl(parent, ID_REPORT_LIST, wxDefaultPosition, wxDefaultSize, style);
        m_list_model = new MyListModel;
        m_ctrl[1]->AssociateModel(m_list_model.get());

        for (unsigned col = 0; col < kListColumnCount; ++col) {
            const ListColumnLayout& layout = kListColumns[col];
            auto* column = new wxDataViewColumn(layout.title, NewTextRenderer(), col, layout.width,
                                                layout.align, kListColumnFlags);
            m_list_columns[col] = column;
            m_ctrl[1]->AppendColumn(column);
            m_list_column_shown[col] = col != kHasWarrantyColumn;
            if (col == kHasWarrantyColumn) {
                column->SetHidden(true);
            }
        }
    }
}

void MyFrame::ClearAssetTree() {
    wxDataViewItemArray categories;
    m_asset_model->GetChildren(m_asset_model->GetRootItem(), categories);
    for (const wxDataViewItem& category : categories) {
        if (category.IsOk()) {
            m_asset_model->Delete(category);
        }
    }
}

void MyFrame::OnToggleListColumn(wxCommandEvent& event) {
    for (const SwitchColumn& entry : kSwitchColumns) {
        if (entry.id == event.GetId()) {
            const bool shown = !m_list_column_shown[entry.column];
            m_list_column_shown[entry.column] = shown;
            m_list_columns[entry.column]->SetHidden(!shown);
            return;
        }
    }
}

void MyFrame::OnColumnHeaderClick(wxDataViewEvent& event) {
    // Sorting (and its direction) is the control's own header handling.
    event.Skip();
}

void MyFrame::OnAssetDragStart(wxDataViewEvent& event) {
    const wxDataViewItem item = event.GetItem();
    if (m_asset_model->IsContainer(item)) {
        event.Veto();
        return;
    }
    event.SetDataObject(new wxTextDataObject(NodeOf(item)->m_asset_name));
}

void MyFrame::OnAssetDragOver(wxDataViewEvent& event) {
    if (!m_asset_model->IsContainer(event.GetItem()) || event.GetDataFormat() != wxDF_UNICODETEXT) {
        event.Veto();
    }
}

void MyFrame::OnAssetDrop(wxDataViewEvent& event) {
    if (!m_asset_model->IsContainer(event.GetItem()) || event.GetDataFormat() != wxDF_UNICODETEXT) {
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
