// Adding an asset: where it goes, the capacity of a document, the add form as built, its
// defaults, and the checks made when the user confirms it.
#include "editing_support.h"

#include "core/model/field_texts.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

using AddAsset = EditingTest;

// The three notices the OK check can give; one test below expects all three from a single OK in
// the order insurance, warranty, name, so changing the order of the checks in the form changes
// what that test sees.
const char kBlankNameMessage[] = "An asset name cannot be blank!";
const char kInsuranceMessage[] = "Insurance expiration date has to be later than Purchase date!";
const char kWarrantyMessage[] = "Warranty expiration date has to be later than Purchase date!";

// With no row selected the add command returns without a form or a notice, adds nothing and leaves
// the modified mark off.
TEST_F(AddAsset, NothingSelectedDoesNothing) {
    SelectNothing();
    MarkClean();
    SendButton(ID_ADD_ASSET);  // any dialog fails the test
    EXPECT_EQ(0u, Model().CountAssets());
    ExpectClean();
}

// The root cannot hold assets directly, so selecting it gives a notice instead of the form, and
// the clean mark shows that the refusal does not flag the document.
TEST_F(AddAsset, RootSelectedIsRefused) {
    Select(Model().GetRootNode());
    MarkClean();
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectNotice("Cannot add new asset at top level!"));
    EXPECT_EQ(0u, Model().CountAssets());
    ExpectClean();
}

// With an asset row selected, the new asset goes into that asset's category, after it, and the
// selection stays on the asset instead of moving to the new row.
TEST_F(AddAsset, WithAnAssetSelectedGoesToItsCategoryWhichExpands) {
    MyAssetTreeModelNode* lamp = PutAsset(4, "Lamp");
    Select(lamp);
    MarkClean();
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("Desk");
                      return ConfirmDialog(d);
                  }));
    // Lamp at index 0 and Desk at index 1, so the add appends to the category instead of inserting
    // at the selected row.
    ASSERT_EQ(2u, Category(4)->GetChildren().size());
    EXPECT_EQ("Desk", Category(4)->GetChildren()[1]->m_asset_name);
    // The parent link of the new node is checked as well as the child list, since the add has to
    // set both sides of the link.
    EXPECT_EQ(Category(4), Category(4)->GetChildren()[1]->GetParent());
    EXPECT_EQ(wxDataViewItem(lamp), frame->TreeView()->GetSelection());  // selection kept
    ExpectModified();
}

// Fills the document to one short of the cap with PutAsset, spreading the assets over the default
// categories by i modulo their count, then adds the last one through the form; the count of 800
// after that add ties kMaxAssetsPerDocument to 800.
TEST_F(AddAsset, TheDocumentHoldsAtMostEightHundredAssets) {
    for (int i = 0; i < kMaxAssetsPerDocument - 1; ++i) {
        PutAsset(i % kDefaultCategoryCount, wxString::Format("item %d", i));
    }
    // A category row is selected, so the one add that fits goes into that category.
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog(ConfirmDialog));
    EXPECT_EQ(800u, Model().CountAssets());

    // Marked clean here so the refused second add can be shown to leave the modified mark off.
    MarkClean();
    // At the cap the command shows this notice instead of opening the form, and the count stays at
    // 800.
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET),
                  ExpectNotice("You cannot add more than 800 assets in one document, create "
                               "another asset document to add more assets"));
    EXPECT_EQ(800u, Model().CountAssets());
    ExpectClean();
}

// Confirming the form untouched stores its defaults; the category starts collapsed and has to be
// expanded afterwards so the new row can be seen.
TEST_F(AddAsset, ConfirmedAtOnceStoresTheDefaultsAndExpandsTheCategory) {
    Select(Category(1));
    EXPECT_FALSE(frame->TreeView()->IsExpanded(wxDataViewItem(Category(1))));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog(ConfirmDialog));
    ASSERT_EQ(1u, Category(1)->GetChildren().size());
    EXPECT_TRUE(frame->TreeView()->IsExpanded(wxDataViewItem(Category(1))));
    // Fields not assigned below keep their default-constructed value and are compared as well, so
    // description, location and the other unset fields have to come out as that value.
    AssetFieldValues want;
    want[kFieldAssetName] = "new";
    // The default purchase date is today, so this value is computed in the form's date text and
    // not written as a fixed text.
    want[kFieldPurchaseDate] = FormatDateText(wxDateTime::Today());
    want[kFieldInsured] = "No";
    // With the boxes off, the expiry fields store these texts in place of a date.
    want[kFieldInsuranceExpiry] = "Not insured";
    want[kFieldHasWarranty] = "No";
    want[kFieldWarrantyExpiry] = "Has no warranty";
    want[kFieldQuantity] = "1";
    want[kFieldCostPerItem] = "0";
    const AssetFieldValues got = Category(1)->GetChildren()[0]->Fields();
    // Compares field by field and streams the index, so a failure names the field instead of
    // printing two whole arrays.
    for (int field = 0; field < kAssetFieldCount; ++field) {
        EXPECT_EQ(want[field], got[field]) << "field " << field;
    }
}

// Cancelling after a name was typed stores nothing and leaves the title without the modified mark.
TEST_F(AddAsset, CancelledChangesNothingNotEvenTheTitle) {
    Select(Category(1));
    MarkClean();
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("Lamp");
                      return CancelDialog(d);
                  }));
    EXPECT_EQ(0u, Model().CountAssets());
    ExpectClean();
}

// Each text is padded to show that OK trims each text field; the scripted file chooser answers the
// first browse with a path and the second with nothing, as a cancel would.
TEST_F(AddAsset, FilledFormIsStoredTrimmedAndRead) {
    Select(Category(2));
    // FileChoiceScript answers the file dialogs in order: the path goes to the Image 1 browse and
    // the nullopt to the Image 3 browse.
    FileChoiceScript files;
    files.Answer(wxString("/pictures/front.png"));
    files.Answer(std::nullopt);
    // Kept so each file choice request can be checked against the form as its parent window.
    wxWindow* dialog = nullptr;
    wxTEST_DIALOG(
        SendButton(ID_ADD_ASSET), ExpectAssetDialog([&dialog](AddAssetModalDialog& d) {
            dialog = &d;
            d.m_name_text->SetValue("  Lamp ");
            d.m_description_text->SetValue(" brass ");
            d.m_location_text->SetValue("hall ");
            d.m_purchase_picker->SetDate(Day(3, wxDateTime::Apr, 2011));
            ClickCheckBox(d.m_insured_check);
            // An expiry on the purchase day itself passes, so the check refuses only dates earlier
            // than the purchase date.
            d.m_insurance_picker->SetDate(Day(3, wxDateTime::Apr, 2011));  // same day: fine
            ClickCheckBox(d.m_warranty_check);
            d.m_warranty_picker->SetDate(Day(1, wxDateTime::Jan, 2013));
            d.m_purchased_at_text->SetValue(" market");
            d.m_manufacturer_text->SetValue("Smith ");
            d.m_model_text->SetValue(" L1 ");
            d.m_serial_text->SetValue(" 42 ");
            d.m_website_text->SetValue(" example.com ");
            d.m_quantity_text->SetValue(" 2");
            d.m_cost_text->SetValue("7.5 ");
            ClickButton(d, ID_BROWSE_IMAGE1);
            d.m_image_text2->SetValue("typed by hand.jpg");
            d.m_image_text3->SetValue("old.jpg");
            ClickButton(d, ID_BROWSE_IMAGE3);  // cancelled: the path stays
            return ConfirmDialog(d);
        }));
    ASSERT_EQ(1u, Category(2)->GetChildren().size());
    const AssetFieldValues got = Category(2)->GetChildren()[0]->Fields();
    // In field index order: name, description, purchase date, location, insured, insurance expiry,
    // purchased at, manufacturer, model, warranty flag, warranty expiry, serial, website,
    // quantity, cost, then the three image paths; dates are stored dd/mm/yyyy with two-digit day
    // and month.
    const AssetFieldValues want = {"Lamp",
                                   "brass",
                                   "03/04/2011",
                                   "hall",
                                   "Yes",
                                   "03/04/2011",
                                   "market",
                                   "Smith",
                                   "L1",
                                   "Yes",
                                   "01/01/2013",
                                   "42",
                                   "http://example.com",
                                   "2",
                                   "7.5",
                                   "/pictures/front.png",
                                   "typed by hand.jpg",
                                   "old.jpg"};
    for (int field = 0; field < kAssetFieldCount; ++field) {
        EXPECT_EQ(want[field], got[field]) << "field " << field;
    }
    // Two requests, one per browse click, although the second one was answered as cancelled.
    ASSERT_EQ(2u, files.requests.size());
    // Both requests have to match the same expected call; the wildcard is copied from the request
    // itself, so only the other arguments are compared here.
    for (const FileChoiceRequest& request : files.requests) {
        // What the wildcard lists is checked with GTK's own filter (asset_dialog_input_test).
        ExpectFileChoice({dialog, "Choose an asset image file", "", "", request.wildcard,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, "Image file", ""},
                         request);
    }
}

// The OK checks, each with the messages in the order they appear and whether the dialog
// closes.
TEST_F(AddAsset, BothDatesEarlyAndNameBlankGiveThreeMessagesAndKeepTheFormOpen) {
    // Marked clean so the test can show that a refused OK followed by Cancel leaves the document
    // unmodified.
    Select(Category(0));
    MarkClean();
    // Insurance one day before purchase, warranty more than a year before it and a blank name, so
    // all three checks fail on the same OK.
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("   ");
                      d.m_description_text->SetValue(" untrimmed ");
                      d.m_purchase_picker->SetDate(Day(10, wxDateTime::May, 2020));
                      ClickCheckBox(d.m_insured_check);
                      d.m_insurance_picker->SetDate(Day(9, wxDateTime::May, 2020));
                      ClickCheckBox(d.m_warranty_check);
                      d.m_warranty_picker->SetDate(Day(1, wxDateTime::Jan, 2019));
                      // ClickButton gives false because the form stays open; the nested
                      // wxTEST_DIALOG expects the three notices in exactly this order.
                      wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                    ExpectNotice(kInsuranceMessage), ExpectNotice(kWarrantyMessage),
                                    ExpectNotice(kBlankNameMessage));
                      // The failed OK still trims the name in the control to empty, while the
                      // description keeps its spaces: only the name is trimmed during the check.
                      EXPECT_EQ("", d.m_name_text->GetValue());
                      EXPECT_EQ(" untrimmed ", d.m_description_text->GetValue());
                      return CancelDialog(d);
                  }));
    EXPECT_EQ(0u, Model().CountAssets());
    ExpectClean();
}

// A refused OK trims the name in place but no other field; once the date is corrected, the second
// OK stores the model trimmed too, so the other fields are trimmed when they are stored.
TEST_F(AddAsset, AnEarlyDateWithANameTrimsOnlyTheName) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue(" Lamp ");
                      d.m_model_text->SetValue(" L1 ");
                      ClickCheckBox(d.m_warranty_check);
                      // Yesterday is one day before today's default purchase date, so the warranty
                      // check fails.
                      d.m_warranty_picker->SetDate(wxDateTime::Today() - wxDateSpan::Day());
                      wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                    ExpectNotice(kWarrantyMessage));
                      EXPECT_EQ("Lamp", d.m_name_text->GetValue());
                      EXPECT_EQ(" L1 ", d.m_model_text->GetValue());
                      // The user corrects the date and confirms.
                      d.m_warranty_picker->SetDate(wxDateTime::Today());
                      // The warranty now equals the purchase date, which passes, so this OK closes
                      // the form.
                      return ConfirmDialog(d);
                  }));
    ASSERT_EQ(1u, Model().CountAssets());
    EXPECT_EQ("L1", Category(0)->GetChildren()[0]->m_model);
    EXPECT_EQ(FormatDateText(wxDateTime::Today()),
              Category(0)->GetChildren()[0]->m_warranty_expiry);
}

// Ticking insured without touching its picker leaves the expiry at today, the same day as the
// default purchase date, which the check accepts because equal days pass.
TEST_F(AddAsset, InsuredWithoutTouchingADateIsAccepted) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ClickCheckBox(d.m_insured_check);
                      return ConfirmDialog(d);
                  }));
    ASSERT_EQ(1u, Model().CountAssets());
    const MyAssetTreeModelNode* asset = Category(0)->GetChildren()[0];
    EXPECT_EQ("Yes", asset->m_insured);
    EXPECT_EQ(FormatDateText(wxDateTime::Today()), asset->m_insurance_expiry);
    EXPECT_EQ(asset->m_purchase_date, asset->m_insurance_expiry);
}

// Ticking a box sets its label and shows and enables its picker; unticking clears the label and
// hides and disables the picker, and an early date left in a hidden picker is no longer checked,
// so OK succeeds.
TEST_F(AddAsset, ABoxClickedOffAfterAnEarlyDateIsNotChecked) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ClickCheckBox(d.m_insured_check);
                      EXPECT_EQ("Set insurance expiration date", d.m_insured_check->GetLabel());
                      EXPECT_TRUE(d.m_insurance_picker->IsShown());
                      EXPECT_TRUE(d.m_insurance_picker->IsEnabled());
                      d.m_insurance_picker->SetDate(Day(1, wxDateTime::Jan, 2000));
                      ClickCheckBox(d.m_insured_check);
                      EXPECT_EQ("", d.m_insured_check->GetLabel());
                      EXPECT_FALSE(d.m_insurance_picker->IsShown());
                      EXPECT_FALSE(d.m_insurance_picker->IsEnabled());

                      ClickCheckBox(d.m_warranty_check);
                      EXPECT_EQ("Set warranty expiration date", d.m_warranty_check->GetLabel());
                      EXPECT_TRUE(d.m_warranty_picker->IsShown());
                      d.m_warranty_picker->SetDate(Day(1, wxDateTime::Jan, 2000));
                      ClickCheckBox(d.m_warranty_check);
                      EXPECT_FALSE(d.m_warranty_picker->IsShown());
                      return ConfirmDialog(d);
                  }));
    ASSERT_EQ(1u, Model().CountAssets());
    const MyAssetTreeModelNode* asset = Category(0)->GetChildren()[0];
    // Unticked boxes store "No" and the substitute texts, not the early dates that were entered.
    EXPECT_EQ("No", asset->m_insured);
    EXPECT_EQ("Not insured", asset->m_insurance_expiry);
    EXPECT_EQ("No", asset->m_has_warranty);
    EXPECT_EQ("Has no warranty", asset->m_warranty_expiry);  // the node's own substitution
}

// The controls of a grid sizer in order.
std::vector<wxWindow*> GridControls(wxSizer* grid) {
    // Takes each sizer item's window in order; an item holding a spacer or a nested sizer gives a
    // null window, which then fails the control comparisons.
    std::vector<wxWindow*> controls;
    for (wxSizerItem* item : grid->GetChildren()) {
        controls.push_back(item->GetWindow());
    }
    return controls;
}

// Checks the add form as built: title and position, the two flex grids of two and three columns,
// each row's label, control, width and starting value, the image rows, the states of the boxes and
// pickers, and the picker ranges.
void CheckAddFormLayout(AddAssetModalDialog& d) {
    EXPECT_EQ("Add new asset", d.GetTitle());
    EXPECT_EQ(wxPoint(400, 10), d.GetPosition());
    wxSizerItemList& outer = d.GetSizer()->GetChildren();
    EXPECT_EQ(3u, outer.size());  // two grids and the button row
    // Items 0 and 1 of the outer sizer are the field grid and the image grid; a failed cast gives
    // null and stops the check.
    auto* fields = dynamic_cast<wxFlexGridSizer*>(outer[0]->GetSizer());
    auto* images = dynamic_cast<wxFlexGridSizer*>(outer[1]->GetSizer());
    ASSERT_TRUE(fields && images);
    EXPECT_EQ(2, fields->GetCols());
    EXPECT_EQ(3, images->GetCols());

    // One form row: its label text, its control and, for text fields only, the value the form
    // starts with.
    struct Row {
        const char* label;
        wxWindow* control;
        wxString value;  // text fields only
    };
    const Row rows[] = {
        {"Asset Name", d.m_name_text, "new"},
        {"Description", d.m_description_text, ""},
        {"Asset location", d.m_location_text, ""},
        {"Is item insured?", d.m_insured_check, ""},
        {"Insurance expiry date (dd/mm/yyyy)", d.m_insurance_picker, ""},
        {"Purchase date (dd/mm/yyyy)", d.m_purchase_picker, ""},
        {"Item Purchased at", d.m_purchased_at_text, ""},
        {"Manufacturer", d.m_manufacturer_text, ""},
        {"Model or make", d.m_model_text, ""},
        {"Has Warranty?", d.m_warranty_check, ""},
        {"Warranty expiry date (dd/mm/yyyy)", d.m_warranty_picker, ""},
        {"Serial Number", d.m_serial_text, ""},
        {"Store / Manufacturer Website", d.m_website_text, ""},
        {"Quantity", d.m_quantity_text, "1"},
        {"Cost/item", d.m_cost_text, "0"},
    };
    const std::vector<wxWindow*> field_controls = GridControls(fields);
    // Fifteen rows of label and control make 30 items, with a row's label at 2*r and its control
    // at 2*r+1.
    ASSERT_EQ(30u, field_controls.size());
    for (size_t r = 0; r < WXSIZEOF(rows); ++r) {
        SCOPED_TRACE(rows[r].label);
        EXPECT_EQ(rows[r].label, field_controls[2 * r]->GetLabel());
        ExpectShownWhole(field_controls[2 * r], rows[r].label);
        EXPECT_EQ(rows[r].control, field_controls[2 * r + 1]);
        // The text fields line up in one column, wide enough for a typical value; a date
        // field shows a whole date.
        if (auto* text = dynamic_cast<wxTextCtrl*>(rows[r].control)) {
            // Every text field has the name field's width, so the fields line up in one column.
            EXPECT_EQ(d.m_name_text->GetSize().GetWidth(), text->GetSize().GetWidth());
            ExpectShownWhole(text, kTypicalValue);
            EXPECT_EQ(rows[r].value, text->GetValue());
        } else if (dynamic_cast<DateField*>(rows[r].control)) {
            ExpectShownWhole(rows[r].control, kWidestDate);
        }
    }
    // Three image rows of label, path field and Browse button make 9 items, at 3*k, 3*k+1 and
    // 3*k+2.
    const std::vector<wxWindow*> image_controls = GridControls(images);
    ASSERT_EQ(9u, image_controls.size());
    // All the grid controls and the OK and Cancel buttons go in one list, so ExpectControlsApart
    // checks each of them against all the others.
    std::vector<wxWindow*> all_controls = field_controls;
    all_controls.insert(all_controls.end(), image_controls.begin(), image_controls.end());
    all_controls.push_back(d.FindWindow(wxID_OK));
    all_controls.push_back(d.FindWindow(wxID_CANCEL));
    ExpectControlsApart(&d, all_controls);
    const char* image_labels[] = {"Asset Image 1              ", "Asset Image 2               ",
                                  "Asset Image 3                "};
    wxTextCtrl* paths[] = {d.m_image_text1, d.m_image_text2, d.m_image_text3};
    wxButton* browse[] = {d.m_browse_button1, d.m_browse_button2, d.m_browse_button3};
    const int browse_ids[] = {ID_BROWSE_IMAGE1, ID_BROWSE_IMAGE2, ID_BROWSE_IMAGE3};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(image_labels[k], image_controls[3 * k]->GetLabel());
        EXPECT_EQ(paths[k], image_controls[3 * k + 1]);
        ExpectShownWhole(paths[k], kTypicalPicturePath);
        EXPECT_EQ("", paths[k]->GetValue());
        EXPECT_EQ(browse[k], image_controls[3 * k + 2]);
        EXPECT_EQ("Browse", browse[k]->GetLabel());
        ExpectShownWhole(browse[k], "Browse");
        EXPECT_EQ(browse_ids[k], browse[k]->GetId());
    }

    // Each box has its own ID, starts unticked with an empty label, and is a plain two-state box.
    EXPECT_EQ(ID_INSURED_CHECK, d.m_insured_check->GetId());
    EXPECT_EQ(ID_WARRANTY_CHECK, d.m_warranty_check->GetId());
    for (wxCheckBox* box : {d.m_insured_check, d.m_warranty_check}) {
        EXPECT_FALSE(box->GetValue());
        EXPECT_EQ("", box->GetLabel());
        EXPECT_FALSE(box->Is3State());
    }
    // All three pickers start at today, show it as date text and are enabled, but only the
    // purchase picker is shown at first.
    const wxDateTime today = wxDateTime::Today();
    for (DateField* picker : {d.m_insurance_picker, d.m_purchase_picker, d.m_warranty_picker}) {
        EXPECT_EQ(today, picker->GetDate());
        EXPECT_EQ(FormatDateText(today), picker->GetValue());
        EXPECT_TRUE(picker->IsEnabled());
    }
    EXPECT_FALSE(d.m_insurance_picker->IsShown());
    EXPECT_FALSE(d.m_warranty_picker->IsShown());
    EXPECT_TRUE(d.m_purchase_picker->IsShown());
    // Insurance and warranty can go back to 1 Jan 1800 and purchase to 1 Jan 1600; none has an
    // upper bound, so the high date comes back invalid.
    const std::pair<DateField*, wxDateTime> lowest[] = {
        {d.m_insurance_picker, Day(1, wxDateTime::Jan, 1800)},
        {d.m_purchase_picker, Day(1, wxDateTime::Jan, 1600)},
        {d.m_warranty_picker, Day(1, wxDateTime::Jan, 1800)},
    };
    for (const auto& [picker, want] : lowest) {
        wxDateTime low, high;
        EXPECT_TRUE(picker->GetRange(&low, &high));
        EXPECT_EQ(want, low);
        EXPECT_FALSE(high.IsValid());
    }
    // A purchase in the seventeenth century can be entered.
    d.m_purchase_picker->SetDate(Day(2, wxDateTime::Feb, 1650));
    // GetDateOnly drops any time part the picker keeps, so only the day is compared.
    EXPECT_EQ(Day(2, wxDateTime::Feb, 1650), d.m_purchase_picker->GetDate().GetDateOnly());
}

// The layout checks are in CheckAddFormLayout; Cancel closes the form afterwards so nothing is
// added.
TEST_F(AddAsset, TheAddFormIsLaidOutRowByRow) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      CheckAddFormLayout(d);
                      return CancelDialog(d);
                  }));
}

}  // namespace
