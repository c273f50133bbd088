// The category rename dialog: a new name, accepted when it is not blank and no other
// category bears it in any letter case.
#include "gui/editing/category_dialog.h"

#include "gui/app/main_frame.h"

#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// These texts are only marked for translation here; each use looks them up with wxGetTranslation.
const char kTitle[] = wxTRANSLATE("Edit category name");
const char kPromptFormat[] = wxTRANSLATE("Enter new name for category %s");
const char kUniqueNote[] = wxTRANSLATE("\nNote: category name has to be unique");
const char kBlankName[] = wxTRANSLATE("A category name cannot be blank!");
const char kDuplicateName[] =
    wxTRANSLATE("A category with the same name existes, choose a unique name for the category");

constexpr int kGridRowGap = 8;
constexpr int kGridColumnGap = 5;
constexpr int kGridBorder = 10;
constexpr int kButtonRowBorder = 5;
constexpr int kNameWidth = 250;
constexpr int kDefaultHeight = wxDefaultCoord;

}  // namespace

wxBEGIN_EVENT_TABLE(EditCategoryModalDialog, wxDialog)
    EVT_BUTTON(wxID_OK, EditCategoryModalDialog::OnOK)
wxEND_EVENT_TABLE()

EditCategoryModalDialog::EditCategoryModalDialog(wxWindow* parent, MyAssetTreeModel& tree_model,
                                                 wxString name)
    : wxDialog(parent, wxID_ANY, wxGetTranslation(kTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE),
      m_old_name(name),
      m_tree_model(&tree_model) {
    // wxObjectDataPtr adopts a raw pointer without adding a reference and drops one when
    // destroyed, so this IncRef keeps the count balanced.
    tree_model.IncRef();  // the dialog's own reference, as the frame holds one
    // Two columns: the prompt and the text box share the first row, and the note sits alone in the
    // second.
    auto* grid = new wxFlexGridSizer(2, kGridRowGap, kGridColumnGap);
    auto add = [grid](wxWindow* control) { grid->Add(control, 0, wxALIGN_CENTER_VERTICAL, 0); };
    add(new wxStaticText(this, wxID_ANY, wxString::Format(wxGetTranslation(kPromptFormat), name),
                         wxDefaultPosition, wxDefaultSize, 0));
    m_name_text = new wxTextCtrl(this, wxID_ANY, name, wxDefaultPosition,
                                 wxSize(kNameWidth, kDefaultHeight), 0);
    add(m_name_text);
    add(new wxStaticText(this, wxID_ANY, wxGetTranslation(kUniqueNote), wxDefaultPosition,
                         wxDefaultSize, 0));

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(grid, 0, wxALL, kGridBorder);
    // CreateSeparatedButtonSizer can return null, and then the form has no button row.
    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL)) {
        outer->Add(buttons, 0, wxALL | wxEXPAND, kButtonRowBorder);
    }
    // Fits the dialog to the grid plus the button row.
    SetSizerAndFit(outer);

    // The user types the new name at once, over the old one.
    m_name_text->SetFocus();
    m_name_text->SelectAll();
}

void EditCategoryModalDialog::OnOK(wxCommandEvent& event) {
    wxString name = m_name_text->GetValue();
    // Trims both ends, so "  Tools " becomes "Tools".
    name.Trim(true).Trim(false);
    // The trimmed text goes back into the box, which is where the caller reads the accepted name.
    m_name_text->SetValue(name);
    if (name.empty()) {
        wxMessageBox(wxGetTranslation(kBlankName), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        // Returning without Skip keeps the dialog open for another try.
        return;
    }
    // The category's own name, in any letter case, is always allowed.
    if (name.CmpNoCase(m_old_name) != 0) {
        // Each child of the root is one category. With old name "Tools", typing "TOOLS" passes,
        // but "garden" is refused if "Garden" already exists.
        for (const MyAssetTreeModelNode* category : m_tree_model->GetRootNode()->GetChildren()) {
            if (name.CmpNoCase(category->m_asset_name) == 0) {
                wxMessageBox(wxGetTranslation(kDuplicateName), wxGetTranslation(kMessageCaption),
                             wxOK | wxCENTRE);
                return;
            }
        }
    }
    // Skip lets wxDialog's own OK handling close the form with wxID_OK.
    event.Skip();
}
