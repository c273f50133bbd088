// The category rename dialog: a new name for one category, unique in any letter case.
#pragma once

#include "gui/models/asset_tree_model.h"

#include <wx/dialog.h>

class wxTextCtrl;

// The dialog in which the user types a new, unique name for one category.
class EditCategoryModalDialog : public wxDialog {
public:
    // Checks the new name against the categories of `tree_model`.
    EditCategoryModalDialog(wxWindow* parent, MyAssetTreeModel& tree_model, wxString name);

    void OnOK(wxCommandEvent& event);

    wxString m_old_name;
    wxTextCtrl* m_name_text = nullptr;
    wxObjectDataPtr<MyAssetTreeModel> m_tree_model;

private:
    wxDECLARE_EVENT_TABLE();
};
