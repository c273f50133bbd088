// The two data view controls: their columns, the report list's hide switches, header
// clicks and drag and drop on the asset tree.
#include "gui/app/view_controls.h"

#include "gui/app/main_frame.h"

#include "gui/document/my_document.h"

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
    auto* column = new wxDataViewColumn(layout.title, renderer, model_column, layout.width,
                                        layout.align, flags);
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

void MyFrame::BuildDataViewCtrl(wxPanel* parent, unsigned int nPanel, unsigned long style) {
    if (nPanel == 0) {
        wxASSERT_MSG(!m_ctrl[0] && !m_asset_model, "!m_ctrl[0] && !m_asset_model");
        m_ctrl[0] =
            new wxDataViewCtrl(parent, ID_ASSET_TREE, wxDefaultPosition, wxDefaultSize, style);
        m_ctrl[0]->Connect(wxEVT_CHAR, wxKeyEventHandler(MyFrame::OnTreeChar), nullptr, this);
        TurnPageOnCtrlPageKey(m_ctrl[0], m_notebook);

        m_asset_model = new MyAssetTreeModel;
        m_document->m_tree_model = m_asset_model;
        m_ctrl[0]->AssociateModel(m_asset_model.get());
        m_ctrl[0]->EnableDragSource(wxDF_UNICODETEXT);
        m_ctrl[0]->EnableDropTarget(wxDF_UNICODETEXT);

        for (unsigned col = 0; col < kTreeColBlank; ++col) {
            m_ctrl[0]->AppendColumn(NewColumn(kTreeViewColumns[col], col, true));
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
        TurnPageOnCtrlPageKey(m_ctrl[1], m_notebook);
        m_list_model = new MyListModel;
        m_ctrl[1]->AssociateModel(m_list_model.get());

        for (unsigned col = 0; col < kListColumnCount; ++col) {
            const ViewColumn& layout = kListViewColumns[col];
            m_list_columns[col] = NewColumn(layout, col, false);
            m_ctrl[1]->AppendColumn(m_list_columns[col]);
            m_list_column_shown[col] = !layout.hidden;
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
