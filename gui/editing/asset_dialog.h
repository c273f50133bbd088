// The asset dialog: the form in which one asset is added or changed, and its window ids.
#pragma once

#include "gui/editing/date_field.h"
#include "gui/models/asset_tree_model.h"

#include <optional>

#include <wx/dialog.h>

class wxButton;
class wxCheckBox;
class wxTextCtrl;

// Window ids of the asset dialog's own controls; they share one number space with the
// frame's controls.
enum {
    ID_INSURED_CHECK = 230,
    ID_WARRANTY_CHECK = 231,
    ID_BROWSE_IMAGE1 = 233,
    ID_BROWSE_IMAGE2 = 234,
    ID_BROWSE_IMAGE3 = 235,
};

// The form in which one asset is entered or changed. It never touches the tree: after
// wxID_OK its controls hold validated, trimmed values that the caller reads back.
class AddAssetModalDialog : public wxDialog {
public:
    // The add form, starting from the defaults of a new asset.
    explicit AddAssetModalDialog(wxWindow* parent);
    // The edit form; the values come in the dialog's row order.
    AddAssetModalDialog(wxWindow* parent, wxString name, wxString description, wxString location,
                        wxString insured, wxString insurance_expiry, wxString purchase_date,
                        wxString purchased_at, wxString manufacturer, wxString model,
                        wxString has_warranty, wxString warranty_expiry, wxString serial_number,
                        wxString website, wxString quantity, wxString cost_per_item,
                        wxString image_file1, wxString image_file2, wxString image_file3);
    // The edit form for the fields of an asset, in field order.
    AddAssetModalDialog(wxWindow* parent, const AssetFieldValues& fields);

    // The eighteen field texts the controls stand for, in field order: dates as
    // dd/mm/yyyy, flags as "Yes"/"No", the expiry of an unticked box as its "not" text,
    // and a web site address with a scheme.
    AssetFieldValues ReadBack() const;

    void OnOK(wxCommandEvent& event);
    void OnInsuredCheck(wxCommandEvent& event);
    void OnWarrantyCheck(wxCommandEvent& event);
    void OnBrowseImage1(wxCommandEvent& event);
    void OnBrowseImage2(wxCommandEvent& event);
    void OnBrowseImage3(wxCommandEvent& event);

    wxTextCtrl* m_name_text = nullptr;
    wxTextCtrl* m_description_text = nullptr;
    wxTextCtrl* m_location_text = nullptr;
    wxTextCtrl* m_purchased_at_text = nullptr;
    wxTextCtrl* m_manufacturer_text = nullptr;
    wxTextCtrl* m_model_text = nullptr;
    wxTextCtrl* m_serial_text = nullptr;
    wxTextCtrl* m_website_text = nullptr;
    wxTextCtrl* m_quantity_text = nullptr;
    wxTextCtrl* m_cost_text = nullptr;
    wxTextCtrl* m_image_text1 = nullptr;
    wxTextCtrl* m_image_text2 = nullptr;
    wxTextCtrl* m_image_text3 = nullptr;
    wxButton* m_browse_button1 = nullptr;
    wxButton* m_browse_button2 = nullptr;
    wxButton* m_browse_button3 = nullptr;
    wxCheckBox* m_insured_check = nullptr;
    wxCheckBox* m_warranty_check = nullptr;
    DateField* m_insurance_picker = nullptr;
    DateField* m_purchase_picker = nullptr;
    DateField* m_warranty_picker = nullptr;

private:
    struct FormValues;
    void BuildForm(const FormValues& values);
    void BrowseImage(wxTextCtrl* path_text);
    void ShowOptionalDate(wxCheckBox* check, const char* on_label, DateField* picker, bool on);

    // The edit form's stored quantity and cost texts, written back as they are while the
    // user leaves them alone.
    std::optional<wxString> m_stored_quantity;
    std::optional<wxString> m_stored_cost;

    wxDECLARE_EVENT_TABLE();
};
