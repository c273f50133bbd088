// Commands that add, edit, rename and delete from the asset tree.
#include "gui/editing/asset_commands.h"

#include "gui/app/main_frame.h"
#include "gui/app/status_line.h"
#include "gui/app/view_controls.h"
#include "gui/document/my_document.h"
#include "gui/editing/asset_dialog.h"
#include "gui/editing/category_dialog.h"

#include <array>

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

const char kCapacityFormat[] =
    "You cannot add more than %d assets in one document, create another asset document to add "
    "more assets";
const char kTopLevelAdd[] = "Cannot add new asset at top level!";
const char kRootRename[] = "My Asset category name cannot be changed!";
const char kErrorCaption[] = "Error Message";
const char kCategoryDelete[] = "Category cannot be deleted";
const char kDeletionWarningCaption[] = "Deletion warning";
const char kDeleteQuestion[] = "This deletion operation cannot be undone. Do you want to continue?";
const char kDeleteCaption[] = "Warning!";

// Where the asset dialog opens, in screen coordinates.
constexpr int kAssetDialogX = 400;
constexpr int kAssetDialogY = 10;

void PlaceAssetDialog(AddAssetModalDialog& dialog) {
    dialog.SetSize(kAssetDialogX, kAssetDialogY, wxDefaultCoord, wxDefaultCoord,
                   wxSIZE_USE_EXISTING);
}

// The first selected row of the tree, or a null item.
wxDataViewItem FirstSelection(const wxDataViewCtrl* tree) {
    wxDataViewItemArray selection;
    tree->GetSelections(selection);
    return selection.empty() ? wxDataViewItem() : selection[0];
}

std::array<wxString, kImageSlots> ImagePaths(const MyAssetTreeModelNode& asset) {
    return {asset.m_image_file1, asset.m_image_file2, asset.m_image_file3};
}

}  // namespace

bool AddAsset(MyAssetTreeModel& model, MyFrame* frame, const wxDataViewItem& parent);

void MyFrame::OnAddAsset(wxCommandEvent&) {
    wxDataViewItem item = FirstSelection(m_ctrl[0]);
    if (!item.IsOk()) {
        return;
    }
    if (!m_asset_model->IsContainer(item)) {
        item = m_asset_model->GetParent(item);
    }
    if (m_asset_model->CountAssets() >= static_cast<size_t>(kMaxAssetsPerDocument)) {
        wxMessageBox(wxString::Format(kCapacityFormat, kMaxAssetsPerDocument), kMessageCaption,
                     wxOK | wxCENTRE);
        return;
    }
    if (!AddAsset(*m_asset_model, this, item)) {
        return;
    }
    m_ctrl[0]->Expand(item);
    MarkModified();
}

bool AddAsset(MyAssetTreeModel& model, MyFrame* frame, const wxDataViewItem& parent) {
    MyAssetTreeModelNode* category = NodeOf(parent);
    if (!category) {
        return false;
    }
    if (!category->GetParent()) {
        wxMessageBox(kTopLevelAdd, kMessageCaption, wxOK | wxCENTRE);
        return false;
    }
    AddAssetModalDialog dialog(frame);
    PlaceAssetDialog(dialog);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    MyAssetTreeModelNode* asset = AppendAsset(category, dialog.ReadBack());
    model.ItemAdded(parent, wxDataViewItem(asset));
    return true;
}

void MyFrame::OnItemActivated(wxDataViewEvent& event) {
    if (!m_log_window) {
        return;
    }
    const wxDataViewItem item = event.GetItem();
    MyAssetTreeModelNode* node = NodeOf(item);
    if (!node) {
        return;
    }
    if (node->IsContainer()) {
        if (!node->GetParent()) {
            wxMessageBox(kRootRename, kErrorCaption, wxOK | wxICON_INFORMATION, this);
        } else {
            RenameCategory(node->m_asset_name);
        }
        event.Veto();
        return;
    }

    const std::array<wxString, kImageSlots> images_before = ImagePaths(*node);
    AddAssetModalDialog dialog(this, node->Fields());
    PlaceAssetDialog(dialog);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    m_asset_model->SetAssetFields(item, dialog.ReadBack());
    // The notification redraws the row and the totals above it, and nothing else of the
    // window changed: a refresh of the whole frame would only make the tree's redraw wait
    // for a repaint of everything. The pictures are read again only when they changed.
    if (ImagePaths(*node) != images_before) {
        ShowSelectedAssetImages();
    }
    MarkModified();
}

void MyFrame::RenameCategory(wxString& name) {
    EditCategoryModalDialog dialog(this, *m_asset_model, name);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    name = dialog.m_name_text->GetValue();
    MarkModified();
    Refresh(true);
    RedrawRows(*m_ctrl[0]);
    RewriteStatusLine(GetStatusBar());  // it may name the category
}

void MyFrame::OnDeleteAsset(wxCommandEvent&) {
    DeleteSelectedAssets();
}

void MyFrame::OnTreeChar(wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
        DeleteSelectedAssets();
    } else {
        event.Skip();
    }
}

void MyFrame::DeleteSelectedAssets() {
    wxDataViewItemArray selection;
    m_ctrl[0]->GetSelections(selection);
    for (const wxDataViewItem& item : selection) {
        if (m_asset_model->IsContainer(item)) {
            wxMessageBox(kCategoryDelete, kDeletionWarningCaption, wxICON_EXCLAMATION | wxCENTRE);
            return;
        }
        if (wxMessageBox(kDeleteQuestion, kDeleteCaption, wxYES_NO | wxCENTRE) == wxYES &&
            item.IsOk()) {
            m_asset_model->Delete(item);
            MarkModified();
        }
    }
    ShowSelectedAssetImages();
}

void MyFrame::OnSelectionChanged(wxDataViewEvent&) {
    if (m_log_window) {
        ShowSelectedAssetImages();
        RewriteStatusLine(GetStatusBar());  // it names the selected row's category
    }
}
