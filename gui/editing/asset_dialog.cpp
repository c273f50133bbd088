// The asset dialog: its add and edit forms, the stored dates read back into pickers,
// the image file choices and the checks made when the user confirms.
#include "gui/editing/asset_dialog.h"

#include "core/model/field_texts.h"
#include "core/model/field_titles.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"

#include <algorithm>
#include <optional>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

const char kAddTitle[] = wxTRANSLATE("Add new asset");
const char kEditTitle[] = wxTRANSLATE("Editing an asset");
const char kEditTitlePrefix[] = wxTRANSLATE("Editing the asset ");
const char kDateLabelFormat[] = wxTRANSLATE("%s (dd/mm/yyyy)");
const char kInsuredCheckLabel[] = wxTRANSLATE("Set insurance expiration date");
const char kWarrantyCheckLabel[] = wxTRANSLATE("Set warranty expiration date");
const char kBrowseLabel[] = wxTRANSLATE("Browse");
const char kInsuranceTooEarly[] =
    wxTRANSLATE("Insurance expiration date has to be later than Purchase date!");
const char kWarrantyTooEarly[] =
    wxTRANSLATE("Warranty expiration date has to be later than Purchase date!");
const char kBlankName[] = wxTRANSLATE("An asset name cannot be blank!");
const char kPurchaseDateFormatError[] = wxTRANSLATE(
    "Purchase date entry is not in (DD/MM/YYYY) format - replacing it with today's date");
const char kFormatErrorCaption[] = wxTRANSLATE("Format error");
const char kImageChoiceMessage[] = wxTRANSLATE("Choose an asset image file");
const char kImageFilterName[] = wxTRANSLATE("Image files");
const char* const kImageExtensions[] = {"gif", "bmp", "png", "jpg", "jpeg", "tif", "tiff"};
const char kImageChoiceName[] = "Image file";
const char kNotADateFormat[] = wxTRANSLATE("%s has to be a date typed as dd/mm/yyyy, from %s on!");
const char kNotAQuantity[] =
    wxTRANSLATE("Quantity has to be a whole number of 0 or more, such as 2!");
const char kNotACost[] =
    wxTRANSLATE("Cost/item has to be a number of 0 or more, such as 1250.50, without separators!");

// Add form defaults.
const char kNewAssetName[] = "new";
const char kNewQuantity[] = "1";
const char kNewCost[] = "0";

constexpr int kGridRowGap = 8;
constexpr int kGridColumnGap = 5;
constexpr int kGridBorder = 10;
constexpr int kButtonRowBorder = 5;
constexpr int kTextWidth = 250;
constexpr int kCheckWidth = 200;
constexpr int kPickerWidth = 120;
constexpr int kShownStoredDateWidth = 100;  // edit form pickers that start from a stored date
constexpr int kAddImagePathWidth = 262;
constexpr int kEditImagePathWidth = 270;
constexpr int kBrowseWidth = 50;
constexpr int kDefaultHeight = wxDefaultCoord;

constexpr int kImageRows = 3;
// The image labels end in blanks that widen the label column of the image grid.
const char* const kImageLabels[kImageRows] = {
    wxTRANSLATE("Asset Image 1"), wxTRANSLATE("Asset Image 2"), wxTRANSLATE("Asset Image 3")};
constexpr size_t kAddImageLabelBlanks[kImageRows] = {14, 15, 16};
constexpr size_t kEditImageLabelBlanks[kImageRows] = {14, 14, 14};

// A stored expiry of a ticked box that is no date at all starts its picker here.
const wxDateTime kExpiryFallback(1, wxDateTime::Jan, 1980);
const wxDateTime kLowestDate(1, wxDateTime::Jan, 1800);
const wxDateTime kLowestAddPurchaseDate(1, wxDateTime::Jan, 1600);
constexpr long kHighestYear = 9999;

// The date a stored "dd/mm/yyyy" text stands for: nothing when the text is not three
// "/"-separated numbers (the row's fallback applies); today when the numbers form no
// calendar date.
std::optional<wxDateTime> DateFromText(const wxString& text) {
    const DateTextPieces pieces = SplitDateText(text);
    if (pieces.count != 3 || !pieces.numeric) {
        return std::nullopt;
    }
    // The pickers hold four-digit years only.
    if (!IsCalendarDate(pieces) || pieces.year > kHighestYear) {
        return wxDateTime::Today();
    }
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(pieces.day),
                      static_cast<wxDateTime::Month>(pieces.month - 1),
                      static_cast<int>(pieces.year));
}

// Starts a field from a stored date text whose date was read as `date`. A text that is that
// very date, within the field's range, is shown as a date; any other text (no date, a short
// year, a date before the lowest one) is shown and handed back as it is stored until the
// user changes it, so that confirming the form never rewrites a date nobody touched.
void StartFromStoredText(DateField* field, const wxString& stored, const wxDateTime& date) {
    wxDateTime lowest, highest;
    field->GetRange(&lowest, &highest);
    const wxDateTime typed = ReadTypedDate(stored);
    if (typed.IsValid() && typed == date.GetDateOnly() &&
        !(lowest.IsValid() && typed.IsEarlierThan(lowest))) {
        field->SetDate(typed);
    } else {
        field->KeepStoredText(stored, date);
    }
}

// GTK matches file name patterns with their letter case, so each extension is written with
// both cases of every letter ("*.[pP][nN][gG]"): a camera names its photos IMG_0001.JPG.
wxString ImageWildcard() {
    wxString shown;
    wxString patterns;
    for (const char* extension : kImageExtensions) {
        if (!shown.empty()) {
            shown += ";";
            patterns += ";";
        }
        shown += wxString("*.") + extension;
        patterns += "*.";
        for (const wxUniChar letter : wxString(extension)) {
            patterns += "[" + wxString(letter).Lower() + wxString(letter).Upper() + "]";
        }
    }
    return wxString::Format("%s (%s)|%s", wxGetTranslation(kImageFilterName), shown, patterns);
}

wxString TrimmedValue(wxTextCtrl* text) {
    wxString value = text->GetValue();
    value.Trim(true).Trim(false);
    return value;
}

// Trims the control's text at both ends and shows the trimmed text in it.
wxString TrimInPlace(wxTextCtrl* text) {
    const wxString value = TrimmedValue(text);
    text->SetValue(value);
    return value;
}

bool IsEarlierDate(const wxDateTime& date, const wxDateTime& than) {
    return date.GetDateOnly().IsEarlierThan(than.GetDateOnly());
}

// --- the form's rows: a label and its control side by side, in the order of tabbing

void AddToGrid(wxSizer* grid, wxWindow* control) {
    grid->Add(control, 0, wxALIGN_CENTER_VERTICAL, 0);
}

void AddLabel(wxWindow* form, wxSizer* grid, const wxString& label) {
    AddToGrid(grid, new wxStaticText(form, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0));
}

wxTextCtrl* AddText(wxWindow* form, wxSizer* grid, const wxString& value, int width) {
    auto* text =
        new wxTextCtrl(form, wxID_ANY, value, wxDefaultPosition, wxSize(width, kDefaultHeight), 0);
    AddToGrid(grid, text);
    return text;
}

wxTextCtrl* AddTextRow(wxWindow* form, wxSizer* grid, const wxString& label,
                       const wxString& value) {
    AddLabel(form, grid, wxGetTranslation(label));
    return AddText(form, grid, value, kTextWidth);
}

// An optional date: a check box and, in the row below, its picker, shown only while the box
// is ticked. A ticked box starts the picker from the stored date.
struct OptionalDate {
    int check_id;
    const char* check_label;  // left of the box
    const char* on_label;     // on the box while it is ticked
    const wchar_t* date_title;
};
const OptionalDate kInsuranceDate = {ID_INSURED_CHECK, wxTRANSLATE("Is item insured?"),
                                     kInsuredCheckLabel, kTitleInsuranceExpiry};
const OptionalDate kWarrantyDate = {ID_WARRANTY_CHECK, wxTRANSLATE("Has Warranty?"),
                                    kWarrantyCheckLabel, kTitleWarrantyExpiry};

void AddOptionalDateRows(wxWindow* form, wxSizer* grid, const OptionalDate& row, bool ticked,
                         const wxString& stored_date, wxCheckBox*& check, DateField*& picker) {
    AddLabel(form, grid, wxGetTranslation(row.check_label));
    // Sized for the label a click gives it, so that the label shows whole.
    check = new wxCheckBox(form, row.check_id, wxGetTranslation(row.on_label), wxDefaultPosition,
                           wxSize(kCheckWidth, kDefaultHeight), 0);
    check->SetMinSize(wxSize(std::max(kCheckWidth, check->GetBestSize().x), kDefaultHeight));
    check->SetLabel(wxString());
    AddToGrid(grid, check);
    check->SetValue(ticked);

    AddLabel(
        form, grid,
        wxString::Format(wxGetTranslation(kDateLabelFormat), wxGetTranslation(row.date_title)));
    picker =
        new DateField(form, wxDateTime::Today(), ticked ? kShownStoredDateWidth : kPickerWidth);
    picker->SetRange(kLowestDate, wxDefaultDateTime);
    if (ticked) {
        StartFromStoredText(picker, stored_date,
                            DateFromText(stored_date).value_or(kExpiryFallback));
    }
    AddToGrid(grid, picker);
    if (!ticked) {
        picker->Show(false);
    }
}

// The purchase date: today in the add form; in the edit form the stored date, no date when
// none is stored (it stays blank unless the person sets one: an imported asset may have
// none, and today would be a fact nobody gave), or today with a message when the stored
// text is something else.
DateField* AddPurchaseDateRow(wxWindow* form, wxSizer* grid, bool edit,
                              const wxString& stored_date) {
    AddLabel(
        form, grid,
        wxString::Format(wxGetTranslation(kDateLabelFormat), wxGetTranslation(kTitlePurchaseDate)));
    auto* picker =
        new DateField(form, wxDateTime::Today(), edit ? kShownStoredDateWidth : kPickerWidth);
    picker->SetRange(edit ? kLowestDate : kLowestAddPurchaseDate, wxDefaultDateTime);
    if (edit) {
        if (const std::optional<wxDateTime> stored = DateFromText(stored_date)) {
            StartFromStoredText(picker, stored_date, *stored);
        } else if (wxString(stored_date).Trim(true).Trim(false).empty()) {
            picker->KeepStoredText(stored_date, wxDateTime::Today());
        } else {
            // The message says the date becomes today's, so it does.
            wxMessageBox(wxGetTranslation(kPurchaseDateFormatError),
                         wxGetTranslation(kFormatErrorCaption), wxICON_INFORMATION | wxCENTRE);
        }
    }
    AddToGrid(grid, picker);
    return picker;
}

}  // namespace

// The texts a form starts from, in row order, and which form it is.
struct AddAssetModalDialog::FormValues {
    bool edit = false;
    wxString name;
    wxString description;
    wxString location;
    wxString insured;
    wxString insurance_expiry;
    wxString purchase_date;
    wxString purchased_at;
    wxString manufacturer;
    wxString model;
    wxString has_warranty;
    wxString warranty_expiry;
    wxString serial_number;
    wxString website;
    wxString quantity;
    wxString cost_per_item;
    wxString image_files[kImageRows];
};

wxBEGIN_EVENT_TABLE(AddAssetModalDialog, wxDialog)
    EVT_BUTTON(wxID_OK, AddAssetModalDialog::OnOK)
    EVT_CHECKBOX(ID_INSURED_CHECK, AddAssetModalDialog::OnInsuredCheck)
    EVT_CHECKBOX(ID_WARRANTY_CHECK, AddAssetModalDialog::OnWarrantyCheck)
    EVT_BUTTON(ID_BROWSE_IMAGE1, AddAssetModalDialog::OnBrowseImage1)
    EVT_BUTTON(ID_BROWSE_IMAGE2, AddAssetModalDialog::OnBrowseImage2)
    EVT_BUTTON(ID_BROWSE_IMAGE3, AddAssetModalDialog::OnBrowseImage3)
wxEND_EVENT_TABLE()

AddAssetModalDialog::AddAssetModalDialog(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, wxGetTranslation(kAddTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    FormValues values;
    values.name = kNewAssetName;
    values.quantity = kNewQuantity;
    values.cost_per_item = kNewCost;
    BuildForm(values);
}

AddAssetModalDialog::AddAssetModalDialog(
    wxWindow* parent, wxString name, wxString description, wxString location, wxString insured,
    wxString insurance_expiry, wxString purchase_date, wxString purchased_at, wxString manufacturer,
    wxString model, wxString has_warranty, wxString warranty_expiry, wxString serial_number,
    wxString website, wxString quantity, wxString cost_per_item, wxString image_file1,
    wxString image_file2, wxString image_file3)
    : wxDialog(parent, wxID_ANY, wxGetTranslation(kEditTitle), wxDefaultPosition, wxDefaultSize,
               wxDEFAULT_DIALOG_STYLE) {
    SetTitle(wxGetTranslation(kEditTitlePrefix) + name);
    FormValues values;
    values.edit = true;
    values.name = name;
    values.description = description;
    values.location = location;
    values.insured = insured;
    values.insurance_expiry = insurance_expiry;
    values.purchase_date = purchase_date;
    values.purchased_at = purchased_at;
    values.manufacturer = manufacturer;
    values.model = model;
    values.has_warranty = has_warranty;
    values.warranty_expiry = warranty_expiry;
    values.serial_number = serial_number;
    values.website = website;
    values.quantity = quantity;
    values.cost_per_item = cost_per_item;
    values.image_files[0] = image_file1;
    values.image_files[1] = image_file2;
    values.image_files[2] = image_file3;
    BuildForm(values);
}

AddAssetModalDialog::AddAssetModalDialog(wxWindow* parent, const AssetFieldValues& fields)
    : AddAssetModalDialog(
          parent, fields[kFieldAssetName], fields[kFieldDescription], fields[kFieldLocation],
          fields[kFieldInsured], fields[kFieldInsuranceExpiry], fields[kFieldPurchaseDate],
          fields[kFieldPurchasedAt], fields[kFieldManufacturer], fields[kFieldModel],
          fields[kFieldHasWarranty], fields[kFieldWarrantyExpiry], fields[kFieldSerialNumber],
          fields[kFieldWebsite], fields[kFieldQuantity], fields[kFieldCostPerItem],
          fields[kFieldImageFile1], fields[kFieldImageFile2], fields[kFieldImageFile3]) {}

void AddAssetModalDialog::BuildForm(const FormValues& values) {
    const bool edit = values.edit;
    auto* field_grid = new wxFlexGridSizer(2, kGridRowGap, kGridColumnGap);
    m_name_text = AddTextRow(this, field_grid, kTitleAssetName, values.name);
    m_description_text = AddTextRow(this, field_grid, kTitleDescription, values.description);
    m_location_text = AddTextRow(this, field_grid, kTitleLocation, values.location);
    AddOptionalDateRows(this, field_grid, kInsuranceDate, edit && values.insured == kYes,
                        values.insurance_expiry, m_insured_check, m_insurance_picker);
    m_purchase_picker = AddPurchaseDateRow(this, field_grid, edit, values.purchase_date);
    m_purchased_at_text = AddTextRow(this, field_grid, kTitlePurchasedAt, values.purchased_at);
    m_manufacturer_text = AddTextRow(this, field_grid, kTitleManufacturer, values.manufacturer);
    m_model_text = AddTextRow(this, field_grid, kTitleModel, values.model);
    AddOptionalDateRows(this, field_grid, kWarrantyDate, edit && values.has_warranty == kYes,
                        values.warranty_expiry, m_warranty_check, m_warranty_picker);
    m_serial_text = AddTextRow(this, field_grid, kTitleSerialNumber, values.serial_number);
    m_website_text = AddTextRow(this, field_grid, kTitleWebsite, values.website);
    m_quantity_text = AddTextRow(this, field_grid, kTitleQuantity, values.quantity);
    m_cost_text = AddTextRow(this, field_grid, kTitleCostPerItem, values.cost_per_item);
    if (edit) {
        m_stored_quantity = values.quantity;
        m_stored_cost = values.cost_per_item;
    }

    auto* image_grid = new wxFlexGridSizer(3, kGridRowGap, kGridColumnGap);
    wxTextCtrl** image_texts[kImageRows] = {&m_image_text1, &m_image_text2, &m_image_text3};
    wxButton** browse_buttons[kImageRows] = {&m_browse_button1, &m_browse_button2,
                                             &m_browse_button3};
    const int browse_ids[kImageRows] = {ID_BROWSE_IMAGE1, ID_BROWSE_IMAGE2, ID_BROWSE_IMAGE3};
    const size_t* blanks = edit ? kEditImageLabelBlanks : kAddImageLabelBlanks;
    for (int k = 0; k < kImageRows; ++k) {
        AddLabel(this, image_grid, wxGetTranslation(kImageLabels[k]) + wxString(' ', blanks[k]));
        *image_texts[k] = AddText(this, image_grid, values.image_files[k],
                                  edit ? kEditImagePathWidth : kAddImagePathWidth);
        *browse_buttons[k] = new wxButton(this, browse_ids[k], wxGetTranslation(kBrowseLabel),
                                          wxDefaultPosition, wxSize(kBrowseWidth, kDefaultHeight));
        // Wider where the label is longer (in another language), so that it shows whole.
        (*browse_buttons[k])
            ->SetMinSize(wxSize(std::max(kBrowseWidth, (*browse_buttons[k])->GetBestSize().x),
                                kDefaultHeight));
        AddToGrid(image_grid, *browse_buttons[k]);
    }

    auto* outer = new wxBoxSizer(wxVERTICAL);
    outer->Add(field_grid, 0, wxALL, kGridBorder);
    outer->Add(image_grid, 0, wxALL, kGridBorder);
    if (wxSizer* buttons = CreateSeparatedButtonSizer(wxOK | wxCANCEL)) {
        outer->Add(buttons, 0, wxALL | wxEXPAND, kButtonRowBorder);
    }
    SetSizerAndFit(outer);

    // The user starts typing the name at once; a new asset's "new" goes at the first key.
    m_name_text->SetFocus();
    m_name_text->SelectAll();
}

AssetFieldValues AddAssetModalDialog::ReadBack() const {
    AssetFieldValues fields;
    const bool insured = m_insured_check->GetValue();
    const bool has_warranty = m_warranty_check->GetValue();
    fields[kFieldAssetName] = m_name_text->GetValue();
    fields[kFieldDescription] = m_description_text->GetValue();
    fields[kFieldPurchaseDate] = m_purchase_picker->DateText();
    fields[kFieldLocation] = m_location_text->GetValue();
    fields[kFieldInsured] = insured ? kYes : kNo;
    fields[kFieldInsuranceExpiry] =
        insured ? m_insurance_picker->DateText() : wxString(kNotInsured);
    fields[kFieldPurchasedAt] = m_purchased_at_text->GetValue();
    fields[kFieldManufacturer] = m_manufacturer_text->GetValue();
    fields[kFieldModel] = m_model_text->GetValue();
    fields[kFieldHasWarranty] = has_warranty ? kYes : kNo;
    fields[kFieldWarrantyExpiry] =
        has_warranty ? m_warranty_picker->DateText() : wxString(kNoWarranty);
    fields[kFieldSerialNumber] = m_serial_text->GetValue();
    fields[kFieldWebsite] = WebsiteWithScheme(m_website_text->GetValue());
    fields[kFieldQuantity] = m_quantity_text->GetValue();
    fields[kFieldCostPerItem] = m_cost_text->GetValue();
    fields[kFieldImageFile1] = m_image_text1->GetValue();
    fields[kFieldImageFile2] = m_image_text2->GetValue();
    fields[kFieldImageFile3] = m_image_text3->GetValue();
    return fields;
}

void AddAssetModalDialog::OnOK(wxCommandEvent& event) {
    // A typed text that is no date is pointed out, never turned into some other date.
    const std::pair<DateField*, const wchar_t*> date_fields[] = {
        {m_insured_check->GetValue() ? m_insurance_picker : nullptr, kTitleInsuranceExpiry},
        {m_purchase_picker, kTitlePurchaseDate},
        {m_warranty_check->GetValue() ? m_warranty_picker : nullptr, kTitleWarrantyExpiry},
    };
    for (const auto& [field, name] : date_fields) {
        if (field && !field->HoldsAcceptableDate()) {
            wxDateTime lowest, highest;
            field->GetRange(&lowest, &highest);
            wxMessageBox(wxString::Format(wxGetTranslation(kNotADateFormat), wxGetTranslation(name),
                                          FormatDateText(lowest)),
                         wxGetTranslation(kMessageCaption), wxOK | wxCENTRE);
            field->SetFocus();
            return;
        }
    }
    // A kept stored text that is no date takes no part in the comparisons.
    const wxDateTime purchase_date = m_purchase_picker->GetDate();
    auto earlier_than_purchase = [&purchase_date](const DateField* field) {
        const wxDateTime date = field->GetDate();
        return date.IsValid() && purchase_date.IsValid() && IsEarlierDate(date, purchase_date);
    };
    const bool insurance_good =
        !(m_insured_check->GetValue() && earlier_than_purchase(m_insurance_picker));
    const bool warranty_good =
        !(m_warranty_check->GetValue() && earlier_than_purchase(m_warranty_picker));
    if (!insurance_good) {
        wxMessageBox(wxGetTranslation(kInsuranceTooEarly), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
    }
    if (!warranty_good) {
        wxMessageBox(wxGetTranslation(kWarrantyTooEarly), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
    }
    // The name is trimmed whatever the dates were, so a blank one shows as empty.
    if (TrimInPlace(m_name_text).empty()) {
        wxMessageBox(wxGetTranslation(kBlankName), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        return;
    }
    if (!insurance_good || !warranty_good) {
        return;
    }
    // Typed amounts are taken only as plain numbers: "1,250.50" or "-2" would silently count
    // as 1 or 0. An amount the asset already had and nobody changed is not the user's to fix
    // now (a file may hold "19,99" or "2 pcs"): it goes back exactly as it was stored.
    const bool quantity_kept =
        m_stored_quantity && m_quantity_text->GetValue() == *m_stored_quantity;
    const bool cost_kept = m_stored_cost && m_cost_text->GetValue() == *m_stored_cost;
    if (!quantity_kept && !IsPlainWholeNumber(TrimmedValue(m_quantity_text))) {
        wxMessageBox(wxGetTranslation(kNotAQuantity), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        m_quantity_text->SetFocus();
        return;
    }
    if (!cost_kept && !IsPlainDecimalNumber(TrimmedValue(m_cost_text))) {
        wxMessageBox(wxGetTranslation(kNotACost), wxGetTranslation(kMessageCaption),
                     wxOK | wxCENTRE);
        m_cost_text->SetFocus();
        return;
    }
    for (wxTextCtrl* text :
         {m_description_text, m_location_text, m_purchased_at_text, m_manufacturer_text,
          m_model_text, m_serial_text, m_website_text, m_quantity_text, m_cost_text, m_image_text1,
          m_image_text2, m_image_text3}) {
        if (!(text == m_quantity_text && quantity_kept) && !(text == m_cost_text && cost_kept)) {
            TrimInPlace(text);
        }
    }
    event.Skip();
}

void AddAssetModalDialog::OnInsuredCheck(wxCommandEvent& event) {
    ShowOptionalDate(m_insured_check, kInsuredCheckLabel, m_insurance_picker, event.IsChecked());
}

void AddAssetModalDialog::OnWarrantyCheck(wxCommandEvent& event) {
    ShowOptionalDate(m_warranty_check, kWarrantyCheckLabel, m_warranty_picker, event.IsChecked());
}

void AddAssetModalDialog::ShowOptionalDate(wxCheckBox* check, const char* on_label,
                                           DateField* picker, bool on) {
    check->SetLabel(on ? wxGetTranslation(on_label) : wxString());
    picker->Enable(on);
    picker->Show(on);
    if (on) {
        // GTK's Tab order is worked out from the controls shown at the time, so a field shown
        // later stays out of it until the order changes; placing the field again, right
        // after its box, puts it where it stands on screen.
        picker->MoveAfterInTabOrder(check);
    }
}

void AddAssetModalDialog::OnBrowseImage1(wxCommandEvent&) {
    BrowseImage(m_image_text1);
}

void AddAssetModalDialog::OnBrowseImage2(wxCommandEvent&) {
    BrowseImage(m_image_text2);
}

void AddAssetModalDialog::OnBrowseImage3(wxCommandEvent&) {
    BrowseImage(m_image_text3);
}

void AddAssetModalDialog::BrowseImage(wxTextCtrl* path_text) {
    FileChoiceRequest request;
    request.parent = this;
    request.message = wxGetTranslation(kImageChoiceMessage);
    request.wildcard = ImageWildcard();
    request.style = wxFD_OPEN | wxFD_FILE_MUST_EXIST;
    request.name = kImageChoiceName;
    if (const std::optional<wxString> path = ChooseFile(request)) {
        path_text->SetValue(*path);
    }
}
