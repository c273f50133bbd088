// Commands that add, edit, rename and delete from the asset tree.
#include "gui/editing/asset_commands.h"

#include "gui/app/frame_context.h"
#include "gui/app/main_frame.h"
#include "gui/app/view_controls.h"
#include "gui/editing/asset_dialog.h"
#include "gui/editing/category_dialog.h"

#include <array>

#include <wx/msgdlg.h>
#include <wx/textctrl.h>

namespace {

// Filled with kMaxAssetsPerDocument by AddAssetToSelection, which shows it once CountAssets() has
// reached that number.
const char kCapacityFormat[] = wxTRANSLATE(
    "You cannot add more than %d assets in one document, create another asset document to add "
    "more assets");
const char kTopLevelAdd[] = wxTRANSLATE("Cannot add new asset at top level!");
const char kRootRename[] = wxTRANSLATE("My Asset category name cannot be changed!");
const char kErrorCaption[] = wxTRANSLATE("Error Message");
const char kCategoryDelete[] = wxTRANSLATE("Category cannot be deleted");
const char kDeletionWarningCaption[] = wxTRANSLATE("Deletion warning");
const char kDeleteQuestion[] =
    wxTRANSLATE("This deletion operation cannot be undone. Do you want to continue?");
const char kDeleteCaption[] = wxTRANSLATE("Warning!");

// Where the asset dialog opens, in screen coordinates.
constexpr int kAssetDialogX = 400;
constexpr int kAssetDialogY = 10;

// Only moves the dialog: with wxSIZE_USE_EXISTING and wxDefaultCoord for width and height, it
// keeps the size its sizer fitted.
void PlaceAssetDialog(AddAssetModalDialog& dialog) {
    dialog.SetSize(kAssetDialogX, kAssetDialogY, wxDefaultCoord, wxDefaultCoord,
                   wxSIZE_USE_EXISTING);
}

// The first selected row of the tree, or a null item.
wxDataViewItem FirstSelection(const wxDataViewCtrl* tree) {
    wxDataViewItemArray selection;
    tree->GetSelections(selection);
    // With several rows selected, only the first counts. An empty selection gives a null item,
    // which callers test with IsOk().
    return selection.empty() ? wxDataViewItem() : selection[0];
}

// The paths as values, so that a copy taken before the edit can be compared with the node
// afterwards.
std::array<wxString, kImageSlots> ImagePaths(const MyAssetTreeModelNode& asset) {
    return {asset.m_image_file1, asset.m_image_file2, asset.m_image_file3};
}

}  // namespace

void AddAssetToSelection(FrameContext& context) {
    MyAssetTreeModel& model = context.TreeModel();
    wxDataViewItem item = FirstSelection(&context.TreeView());
    if (!item.IsOk()) {
        return;
    }
    // An asset row stands for its category, so adding while an asset is selected puts the new one
    // beside it.
    if (!model.IsContainer(item)) {
        item = model.GetParent(item);
    }
    // Checked before the form opens. With a limit of 1000, a document holding 999 may still add
    // one; at 1000 it is refused.
    if (model.CountAssets() >= static_cast<size_t>(kMaxAssetsPerDocument)) {
        wxMessageBox(wxString::Format(wxGetTranslation(kCapacityFormat), kMaxAssetsPerDocument),
                     kMessageCaption, wxOK | wxCENTRE);
        return;
    }
    if (!AddAsset(context, item)) {
        return;
    }
    // Expanding and marking happen only when AddAsset reports a new asset. AddAsset itself leaves
    // the document unmarked.
    context.TreeView().Expand(item);
    context.MarkModified();
}

bool AddAsset(FrameContext& context, const wxDataViewItem& parent) {
    MyAssetTreeModelNode* category = NodeOf(parent);
    if (!category) {
        return false;
    }
    // A node without a parent is the root, and assets go only under its categories.
    if (!category->GetParent()) {
        wxMessageBox(wxGetTranslation(kTopLevelAdd), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return false;
    }
    AddAssetModalDialog dialog(&context.Window());
    PlaceAssetDialog(dialog);
    if (dialog.ShowModal() != wxID_OK) {
        return false;
    }
    MyAssetTreeModelNode* asset = AppendAsset(category, dialog.ReadBack());
    // Tells the view of the new child, so the row appears without the tree being read again.
    context.TreeModel().ItemAdded(parent, wxDataViewItem(asset));
    return true;
}

void ActivateTreeItem(FrameContext& context, wxDataViewEvent& event) {
    // Nothing happens while LogWindow() gives no window; FollowTreeSelection makes the same check.
    if (!context.LogWindow()) {
        return;
    }
    const wxDataViewItem item = event.GetItem();
    MyAssetTreeModelNode* node = NodeOf(item);
    if (!node) {
        return;
    }
    if (node->IsContainer()) {
        if (!node->GetParent()) {
            wxMessageBox(wxGetTranslation(kRootRename), wxGetTranslation(kErrorCaption),
                         wxOK | wxICON_INFORMATION, &context.Window());
        } else {
            RenameCategory(context, node->m_asset_name);
        }
        // Vetoed for every category, whatever the rename dialog's answer, so that the control does
        // not act on the activation itself.
        event.Veto();
        return;
    }

    // Taken before the dialog, because SetAssetFields changes this same node in place.
    const std::array<wxString, kImageSlots> images_before = ImagePaths(*node);
    AddAssetModalDialog dialog(&context.Window(), node->Fields());
    PlaceAssetDialog(dialog);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    context.TreeModel().SetAssetFields(item, dialog.ReadBack());
    // The notification redraws the row and the totals above it, and nothing else of the
    // window changed: a refresh of the whole frame would only make the tree's redraw wait
    // for a repaint of everything. The pictures are read again only when they changed.
    if (ImagePaths(*node) != images_before) {
        context.ShowSelectedAssetImages();
    }
    context.MarkModified();
}

void RenameCategory(FrameContext& context, wxString& name) {
    EditCategoryModalDialog dialog(&context.Window(), context.TreeModel(), name);
    if (dialog.ShowModal() != wxID_OK) {
        return;
    }
    // Written straight into the caller's string, which is the node's m_asset_name. The model is
    // not notified, so the rows are redrawn by hand below.
    name = dialog.m_name_text->GetValue();
    context.MarkModified();
    context.Window().Refresh(true);
    RedrawRows(context.TreeView());
    context.RewriteStatusLine();  // it may name the category
}

void DeleteOnDeleteKey(FrameContext& context, wxKeyEvent& event) {
    if (event.GetKeyCode() == WXK_DELETE) {
        DeleteSelectedAssets(context);
    } else {
        event.Skip();
    }
}

void DeleteSelectedAssets(FrameContext& context) {
    MyAssetTreeModel& model = context.TreeModel();
    wxDataViewItemArray selection;
    context.TreeView().GetSelections(selection);
    for (const wxDataViewItem& item : selection) {
        // A category stops the whole loop where it stands: assets earlier in the selection that
        // were already deleted stay deleted, and later ones are never asked about.
        if (model.IsContainer(item)) {
            wxMessageBox(wxGetTranslation(kCategoryDelete),
                         wxGetTranslation(kDeletionWarningCaption), wxICON_EXCLAMATION | wxCENTRE);
            return;
        }
        // One question per asset; answering No skips only that asset and goes on to the next.
        if (wxMessageBox(wxGetTranslation(kDeleteQuestion), wxGetTranslation(kDeleteCaption),
                         wxYES_NO | wxCENTRE) == wxYES &&
            item.IsOk()) {
            model.Delete(item);
            context.MarkModified();
        }
    }
    // Reached only when no category stopped the loop; the image area then follows whatever
    // selection remains.
    context.ShowSelectedAssetImages();
}

void FollowTreeSelection(FrameContext& context) {
    if (context.LogWindow()) {
        context.ShowSelectedAssetImages();
        // Runs only while LogWindow() gives a window; the images are read again on every change of
        // selection.
        context.RewriteStatusLine();  // it names the selected row's category
    }
}
