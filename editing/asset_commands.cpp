// Commands that add, edit, rename and delete from the asset tree.
#include "app/dataview.h"

// The asset commands land with the asset dialog.
void MyFrame::OnAddAsset(wxCommandEvent&) {}
void MyFrame::OnDeleteAsset(wxCommandEvent&) {}
void MyFrame::OnTreeChar(wxKeyEvent& event) {
    event.Skip();
}
void MyFrame::OnItemActivated(wxDataViewEvent&) {}
void MyFrame::OnSelectionChanged(wxDataViewEvent&) {}
void MyFrame::DeleteSelectedAssets() {}
void MyFrame::RenameCategory(wxString&) {}
bool MyAssetTreeModel::AddAsset(MyFrame*, const wxDataViewItem&) {
    return false;
}
