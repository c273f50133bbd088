// The modal forms of asset editing: the asset dialog (add and edit forms) and the
// category rename dialog.
#pragma once

#include "gui/models/asset_tree_model.h"

#include <optional>

#include <wx/combo.h>
#include <wx/datetime.h>
#include <wx/dialog.h>

class MyFrame;
class wxButton;
class wxCheckBox;
class wxTextCtrl;

// A date typed as "dd/mm/yyyy" or picked from a calendar that drops down. The toolkit's date
// picker on GTK shows and reads the locale's short form (mm/dd/yy in the C locale) and turns
// a text it cannot read into another date; this field reads the same form under every
// locale and leaves a text that is no date as typed, for the dialog to refuse.
class DateField : public wxComboCtrl {
public:
    // The field showing the date; `width` is widened when a whole date would not fit.
    DateField(wxWindow* parent, const wxDateTime& date, int width);

    void SetDate(const wxDateTime& date);
    // The date the text stands for; invalid when it is no "dd/mm/yyyy" date.
    wxDateTime GetDate() const;
    // Shows a stored text the field cannot hold as a date (no date at all, or before the
    // lowest date); it is handed back unchanged until the user changes it. The calendar
    // starts at `calendar_start`.
    void KeepStoredText(const wxString& stored, const wxDateTime& calendar_start);
    // Whether the field still shows the kept stored text.
    bool ShowsKeptText() const;
    // Whether OK may take the field: the kept stored text, or a date within the range.
    bool HoldsAcceptableDate() const;
    // The text the asset stores: the kept stored text, or the date as "dd/mm/yyyy".
    wxString DateText() const;

    // The dates that may be typed or picked; an invalid date means no bound.
    void SetRange(const wxDateTime& lowest, const wxDateTime& highest);
    bool GetRange(wxDateTime* lowest, wxDateTime* highest) const;

private:
    class CalendarPopup;
    wxDateTime CalendarStart() const;
    void OnTextKillFocus(wxFocusEvent& event);
    void OnCharHook(wxKeyEvent& event);

    CalendarPopup* m_calendar = nullptr;  // owned by the control

    wxDateTime m_start;
    wxDateTime m_lowest;
    wxDateTime m_highest;
    std::optional<wxString> m_kept_text;
};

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

// The dialog in which the user types a new, unique name for one category.
class EditCategoryModalDialog : public wxDialog {
public:
    EditCategoryModalDialog(MyFrame* parent, wxString name);

    void OnOK(wxCommandEvent& event);

    wxString m_old_name;
    wxTextCtrl* m_name_text = nullptr;
    wxObjectDataPtr<MyAssetTreeModel> m_tree_model;

private:
    wxDECLARE_EVENT_TABLE();
};

// Shows the add form over `frame` and appends the new asset to `model` under the category
// item `parent`; false when nothing was added.
bool AddAsset(MyAssetTreeModel& model, MyFrame* frame, const wxDataViewItem& parent);
