// The two data view controls: their columns, the report list's hide switches, header
// clicks and drag and drop on the asset tree.
#include "gui/app/dataview.h"

#include "core/model/field_titles.h"
#include "gui/document/mydocument.h"

#include <gtk/gtk.h>

#include <wx/dataobj.h>
#include <wx/notebook.h>

namespace {

const wxString kStringVariant = "string";
constexpr int kResizableSortable = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_SORTABLE;
constexpr int kResizableSortableReorderable = kResizableSortable | wxDATAVIEW_COL_REORDERABLE;
constexpr int kListColumnFlags = wxDATAVIEW_COL_RESIZABLE | wxDATAVIEW_COL_REORDERABLE;
constexpr int kNoMinWidth = -1;

struct TreeColumnLayout {
    const wchar_t* title;
    int width;
    int min_width;
    int flags;
};
// The tree's model columns that hold text, in display order; their titles are the
// report list's too.
const TreeColumnLayout kTreeColumns[kTreeColBlank] = {
    {kTitleAssetName, 280, kNoMinWidth, kResizableSortable},
    {kTitleDescription, 250, 150, kResizableSortableReorderable},
    {kTitlePurchaseDate, 90, 90, kResizableSortableReorderable},
    {kTitleInsuranceExpiry, 100, 60, kResizableSortableReorderable},
    {kTitleLocation, 100, 100, kResizableSortableReorderable},
    {kTitlePurchasedAt, 100, 100, kResizableSortableReorderable},
    {kTitleManufacturer, 100, 100, kResizableSortableReorderable},
    {kTitleModel, 100, 100, kResizableSortableReorderable},
    {L"Has Warranty", 100, 100, kResizableSortableReorderable},
    {kTitleWarrantyExpiry, 100, 100, kResizableSortableReorderable},
    {kTitleSerialNumber, 100, 100, kResizableSortableReorderable},
    {L"Website", 100, 100, kResizableSortableReorderable},
    {kTitleQuantity, 100, 100, kResizableSortableReorderable},
    {kTitleCostPerItem, 100, 100, kResizableSortableReorderable},
    {kTitleTotalCost, 100, 100, kResizableSortableReorderable},
    {L"Image File 1", 100, 100, kResizableSortableReorderable},
    {L"Image File 2", 100, 100, kResizableSortableReorderable},
    {L"Image File 3", 100, 100, kResizableSortableReorderable},
};

struct ListColumnLayout {
    TreeColumn title_from;  // the tree column of the same title
    int width;
    wxAlignment align;
};
// The report list's model columns, in display order.
const ListColumnLayout kListColumns[kListColumnCount] = {
    {kTreeColName, 250, wxALIGN_LEFT},
    {kTreeColDescription, 250, wxALIGN_LEFT},
    {kTreeColPurchaseDate, 90, wxALIGN_RIGHT},
    {kTreeColLocation, 100, wxALIGN_RIGHT},
    {kTreeColInsuranceExpiry, 100, wxALIGN_RIGHT},
    {kTreeColPurchasedAt, 100, wxALIGN_RIGHT},
    {kTreeColManufacturer, 100, wxALIGN_RIGHT},
    {kTreeColModel, 100, wxALIGN_RIGHT},
    {kTreeColHasWarranty, 100, wxALIGN_RIGHT},
    {kTreeColWarrantyExpiry, 100, wxALIGN_RIGHT},
    {kTreeColSerialNumber, 100, wxALIGN_LEFT},
    {kTreeColWebsite, 100, wxALIGN_LEFT},
    {kTreeColQuantity, 100, wxALIGN_RIGHT},
    {kTreeColCostPerItem, 100, wxALIGN_RIGHT},
    {kTreeColTotalCost, 100, wxALIGN_RIGHT},
    {kTreeColImageFile1, 100, wxALIGN_LEFT},
    {kTreeColImageFile2, 100, wxALIGN_LEFT},
    {kTreeColImageFile3, 100, wxALIGN_LEFT},
};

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

wxDataViewTextRenderer* NewTextRenderer() {
    return new wxDataViewTextRenderer(kStringVariant, wxDATAVIEW_CELL_INERT);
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
            const TreeColumnLayout& layout = kTreeColumns[col];
            auto* column = new wxDataViewColumn(layout.title, NewTextRenderer(), col, layout.width,
                                                wxALIGN_LEFT, layout.flags);
            if (layout.min_width != kNoMinWidth) {
                column->SetMinWidth(layout.min_width);
            }
            m_ctrl[0]->AppendColumn(column);
            if (col == kTreeColHasWarranty) {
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
        TurnPageOnCtrlPageKey(m_ctrl[1], m_notebook);
        m_list_model = new MyListModel;
        m_ctrl[1]->AssociateModel(m_list_model.get());

        for (unsigned col = 0; col < kListColumnCount; ++col) {
            const ListColumnLayout& layout = kListColumns[col];
            auto* column =
                new wxDataViewColumn(kTreeColumns[layout.title_from].title, NewTextRenderer(), col,
                                     layout.width, layout.align, kListColumnFlags);
            m_list_columns[col] = column;
            m_ctrl[1]->AppendColumn(column);
            m_list_column_shown[col] = col != kListColHasWarranty;
            if (col == kListColHasWarranty) {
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
