// Editing an asset and renaming a category by double-clicking their rows: the edit form
// as prefilled from the asset, stored dates read back, the fields written, the rename
// checks, and the modified mark after OK and after Cancel.
#include "editing_support.h"
#include "keyboard_support.h"

#include "core/model/field_texts.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

namespace {

using EditAsset = EditingTest;
using RenameCategory = EditingTest;

// Expected as a message box before the form when the stored purchase text cannot start the picker;
// the cases table below marks which texts give it, for instance "12/05" and "x/4/2011".
const char kFormatErrorMessage[] =
    "Purchase date entry is not in (DD/MM/YYYY) format - replacing it with today's date";

// A filled asset: insured with a date, no warranty, image 2 empty, and a purchase date stored
// without leading zeros, which the form shows as 03/04/2011.
AssetFieldValues LampFields() {
    AssetFieldValues fields;
    fields[kFieldAssetName] = "Lamp";
    fields[kFieldDescription] = "brass desk lamp";
    fields[kFieldPurchaseDate] = "3/4/2011";
    fields[kFieldLocation] = "study";
    fields[kFieldInsured] = "Yes";
    fields[kFieldInsuranceExpiry] = "01/02/2030";
    fields[kFieldPurchasedAt] = "market";
    fields[kFieldManufacturer] = "Smith";
    fields[kFieldModel] = "L1";
    fields[kFieldHasWarranty] = "No";
    fields[kFieldSerialNumber] = "42";
    fields[kFieldWebsite] = "https://example.com";
    fields[kFieldQuantity] = "2";
    fields[kFieldCostPerItem] = "7.5";
    fields[kFieldImageFile1] = "a.png";
    fields[kFieldImageFile2] = "";
    fields[kFieldImageFile3] = "c.png";
    return fields;
}

// Checks that every field of the edit form starts from the lamp's stored texts and flags.
void CheckPrefilledLampForm(AddAssetModalDialog& d) {
    EXPECT_EQ("Editing the asset Lamp", d.GetTitle());
    EXPECT_EQ(wxPoint(400, 10), d.GetPosition());
    const std::pair<wxTextCtrl*, const char*> texts[] = {
        {d.m_name_text, "Lamp"},          {d.m_description_text, "brass desk lamp"},
        {d.m_location_text, "study"},     {d.m_purchased_at_text, "market"},
        {d.m_manufacturer_text, "Smith"}, {d.m_model_text, "L1"},
        {d.m_serial_text, "42"},          {d.m_website_text, "https://example.com"},
        {d.m_quantity_text, "2"},         {d.m_cost_text, "7.5"},
        {d.m_image_text1, "a.png"},       {d.m_image_text2, ""},
        {d.m_image_text3, "c.png"},
    };
    for (const auto& [text, want] : texts) {
        EXPECT_EQ(want, text->GetValue());
    }
    for (wxTextCtrl* path : {d.m_image_text1, d.m_image_text2, d.m_image_text3}) {
        ExpectShownWhole(path, kTypicalPicturePath);
    }
    // Item 1 of the outer sizer is the image grid; every third item in it is a row label.
    wxSizer* images = d.GetSizer()->GetItem(size_t{1})->GetSizer();
    for (size_t k = 0; k < 3; ++k) {
        // Each label is the image number followed by 14 spaces.
        EXPECT_EQ(wxString::Format("Asset Image %zu", k + 1) + wxString(' ', 14),
                  images->GetItem(3 * k)->GetWindow()->GetLabel());
    }

    // Boxes set from the stored flags, labels empty until clicked.
    EXPECT_TRUE(d.m_insured_check->GetValue());
    EXPECT_FALSE(d.m_warranty_check->GetValue());
    EXPECT_EQ("", d.m_insured_check->GetLabel());
    EXPECT_EQ("", d.m_warranty_check->GetLabel());

    // The insurance picker is shown because the stored flag is Yes, and it starts at the stored
    // 01/02/2030; the warranty picker is hidden and starts at today because no warranty date is
    // stored.
    EXPECT_TRUE(d.m_insurance_picker->IsShown());
    EXPECT_EQ(Day(1, wxDateTime::Feb, 2030), d.m_insurance_picker->GetDate());
    ExpectShownWhole(d.m_insurance_picker, kWidestDate);
    EXPECT_EQ(Day(3, wxDateTime::Apr, 2011), d.m_purchase_picker->GetDate());
    EXPECT_EQ("03/04/2011", d.m_purchase_picker->GetValue());
    ExpectShownWhole(d.m_purchase_picker, kWidestDate);
    EXPECT_FALSE(d.m_warranty_picker->IsShown());
    EXPECT_EQ(wxDateTime::Today(), d.m_warranty_picker->GetDate());
    ExpectShownWhole(d.m_warranty_picker, kWidestDate);
    // In the edit form all three pickers, purchase included, have 1 Jan 1800 as their lower bound
    // and no upper bound.
    for (DateField* picker : {d.m_insurance_picker, d.m_purchase_picker, d.m_warranty_picker}) {
        wxDateTime low, high;
        picker->GetRange(&low, &high);
        EXPECT_EQ(Day(1, wxDateTime::Jan, 1800), low);
        EXPECT_FALSE(high.IsValid());
    }
}

TEST_F(EditAsset, TheFormIsPrefilledAndCancelChangesNothing) {
    MyAssetTreeModelNode* lamp = PutAsset(4, LampFields());
    // A copy of every field before the edit, so the asset can be compared whole after Cancel.
    const AssetFieldValues before = lamp->Fields();
    Select(lamp);
    MarkClean();
    // Changing the name and the insured box before Cancel has to leave every field as it was and
    // the document clean.
    wxTEST_DIALOG(EXPECT_TRUE(Activate(lamp)), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      CheckPrefilledLampForm(d);
                      d.m_name_text->SetValue("Changed");
                      ClickCheckBox(d.m_insured_check);
                      return CancelDialog(d);
                  }));
    EXPECT_EQ(before, lamp->Fields());
    ExpectClean();
}

TEST_F(EditAsset, ConfirmedFormIsWrittenIntoTheAsset) {
    MyAssetTreeModelNode* lamp = PutAsset(4, LampFields());
    Select(lamp);
    MarkClean();
    wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue(" Reading lamp ");
                      d.m_location_text->SetValue("hall");
                      ClickCheckBox(d.m_insured_check);  // no longer insured
                      d.m_website_text->SetValue("example.org");
                      return ConfirmDialog(d);
                  }));
    // Starts from the stored fields and changes only what OK is expected to alter.
    AssetFieldValues want = LampFields();
    want[kFieldAssetName] = "Reading lamp";
    want[kFieldLocation] = "hall";
    want[kFieldPurchaseDate] = "03/04/2011";  // written back in its full form
    want[kFieldInsured] = "No";
    want[kFieldInsuranceExpiry] = "Not insured";
    want[kFieldWarrantyExpiry] = "No warranty";  // an edit's own text
    want[kFieldWebsite] = "http://example.org";
    EXPECT_EQ(want, lamp->Fields());
    ExpectModified();
}

// The tree's rows are drawn in a window of the control's own that a refresh of the frame
// does not repaint: an edited row went on showing its old texts until the pointer passed
// over it.
TEST_F(EditAsset, TheEditedRowIsRedrawn) {
    // Category 0 is expanded and the lamp selected so its row is on screen at the path root, first
    // category, first asset; the name cell's pixels are captured before and after the edit.
    MyAssetTreeModelNode* lamp = PutAsset(0, LampFields());
    frame->TreeView()->Expand(wxDataViewItem(Category(0)));
    Select(lamp);
    WaitForPaint();
    const std::vector<int> lamp_row = {0, 0, 0};
    const std::vector<guchar> before = CellOnScreen(frame->TreeView(), lamp_row, kTreeColName);
    // A much longer name, so the cell's pixels have to differ once the row is redrawn.
    wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      d.m_name_text->SetValue("Lantern with a much longer name");
                      return wxID_OK;  // never shown, so it uncovers nothing when it closes
                  }));
    // Waits for the pending paint, so the second capture sees the row as redrawn.
    WaitForPaint();
    EXPECT_NE(before, CellOnScreen(frame->TreeView(), lamp_row, kTreeColName));
}

// An asset stored as not insured starts with the box off and the picker hidden; ticking both boxes
// and setting dates stores Yes flags and dd/mm/yyyy dates.
TEST_F(EditAsset, InsuredAgainWithADateAndWarrantyAdded) {
    AssetFieldValues fields = LampFields();
    fields[kFieldInsured] = "No";
    MyAssetTreeModelNode* lamp = PutAsset(4, fields);
    Select(lamp);
    wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      EXPECT_FALSE(d.m_insured_check->GetValue());
                      EXPECT_FALSE(d.m_insurance_picker->IsShown());
                      ClickCheckBox(d.m_insured_check);
                      d.m_insurance_picker->SetDate(Day(5, wxDateTime::Jun, 2031));
                      ClickCheckBox(d.m_warranty_check);
                      d.m_warranty_picker->SetDate(Day(6, wxDateTime::Jul, 2012));
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("Yes", lamp->m_insured);
    // 5 Jun 2031 is written day first with two digits each, as 05/06/2031.
    EXPECT_EQ("05/06/2031", lamp->m_insurance_expiry);
    EXPECT_EQ("Yes", lamp->m_has_warranty);
    EXPECT_EQ("06/07/2012", lamp->m_warranty_expiry);
}

// How stored date texts start the fields of the edit form, and what OK writes back when
// the user touched no date: a text that is exactly a date shows as that date; any other
// (no date, a short year, a date before the lowest one) shows and stays as it is stored.
struct StoredDates {
    // The texts stored in the asset before the form opens.
    const char* purchase;
    const char* insured;
    const char* insurance_expiry;
    bool format_error;            // the purchase date message is shown
    const char* purchase_shown;   // nullptr: today's date
    const char* insurance_shown;  // nullptr: the box is off
    const char* purchase_kept;    // nullptr: today's date
    // What the insurance expiry holds after OK; never null in the cases, compared as given.
    const char* insurance_kept;
};

TEST_F(EditAsset, StoredDatesStartTheFieldsAndStayUnlessChanged) {
    // First case: "3/4/2011" is read as a date, so the picker shows 03/04/2011 and OK writes that
    // full form back, while the empty expiry is shown and kept as stored. Fourth case: the flag
    // "yes" is not "Yes", so the box starts off and OK stores Not insured. Fifth case: "12/05"
    // gives the message and is replaced by today.
    const StoredDates cases[] = {
        {"3/4/2011", "Yes", "", false, "03/04/2011", "", "03/04/2011", ""},
        {"03/04/2011", "Yes", "12/05", false, "03/04/2011", "12/05", "03/04/2011", "12/05"},
        {"3/4/2011x", "Yes", "05/ 6/2031", false, "3/4/2011x", "05/ 6/2031", "3/4/2011x",
         "05/ 6/2031"},
        {"3/4/2011/", "yes", "01/02/2030", false, "3/4/2011/", nullptr, "3/4/2011/", "Not insured"},
        {"12/05", "No", "01/02/2030", true, nullptr, nullptr, nullptr, "Not insured"},
        // No date stored (an imported asset): no date shown, and none made up on OK.
        {"", "Yes", "31/02/2030", false, "", "31/02/2030", "", "31/02/2030"},
        {" ", "No", "", false, " ", nullptr, " ", "Not insured"},
        {"x/4/2011", "Yes", "a/b/c", true, nullptr, "a/b/c", nullptr, "a/b/c"},
        {"31/02/2011", "Yes", "00/01/2030", false, "31/02/2011", "00/01/2030", "31/02/2011",
         "00/01/2030"},
        // Before the lowest date of the fields, and years of two digits from older files.
        {"02/02/1650", "Yes", "01/01/1700", false, "02/02/1650", "01/01/1700", "02/02/1650",
         "01/01/1700"},
        {"3/4/11", "Yes", "3/4/12", false, "3/4/11", "3/4/12", "3/4/11", "3/4/12"},
    };
    for (const StoredDates& stored : cases) {
        SCOPED_TRACE(wxString::Format("purchase \"%s\", insured %s until \"%s\"", stored.purchase,
                                      stored.insured, stored.insurance_expiry));
        // A fresh lamp for each case, so what OK wrote in one case cannot reach the next.
        AssetFieldValues fields = LampFields();
        fields[kFieldPurchaseDate] = stored.purchase;
        fields[kFieldInsured] = stored.insured;
        fields[kFieldInsuranceExpiry] = stored.insurance_expiry;
        MyAssetTreeModelNode* lamp = PutAsset(4, fields);
        lamp->m_insurance_expiry = stored.insurance_expiry;  // as a file may hold it
        Select(lamp);
        // The expected text wherever a case gives nullptr for today's date.
        const wxString today = FormatDateText(wxDateTime::Today());
        auto check = [&stored, &today](AddAssetModalDialog& d) {
            EXPECT_EQ(stored.purchase_shown ? wxString(stored.purchase_shown) : today,
                      d.m_purchase_picker->GetValue());
            EXPECT_EQ(stored.insurance_shown != nullptr, d.m_insured_check->GetValue());
            EXPECT_EQ(stored.insurance_shown != nullptr, d.m_insurance_picker->IsShown());
            if (stored.insurance_shown) {
                EXPECT_EQ(stored.insurance_shown, d.m_insurance_picker->GetValue());
            }
            return ConfirmDialog(d);
        };
        // Only the cases marked format_error expect the message box, and it comes before the form
        // in the order the expectations are listed.
        if (stored.format_error) {
            wxTEST_DIALOG(
                Activate(lamp),
                ExpectMessage(kFormatErrorMessage, "Format error", wxICON_INFORMATION | wxCENTRE),
                ExpectAssetDialog(check));
        } else {
            wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog(check));
        }
        // A stored purchase text is written back as it was shown; nullptr means today's date was
        // put in after the format message.
        EXPECT_EQ(stored.purchase_kept ? wxString(stored.purchase_kept) : today,
                  lamp->m_purchase_date);
        EXPECT_EQ(stored.insurance_kept, lamp->m_insurance_expiry);
    }
}

// Amounts a file already holds that are no plain numbers do not stop an edit: an untouched
// stored text is written back byte for byte, and only a typed amount is checked.
TEST_F(EditAsset, OnlyTypedAmountsAreChecked) {
    // The two notices for a typed amount that is not a plain number.
    const char* kQuantity = "Quantity has to be a whole number of 0 or more, such as 2!";
    const char* kCost =
        "Cost/item has to be a number of 0 or more, such as 1250.50, without separators!";
    // Each case stores two amounts, may type new ones, and gives the notice expected, if any, and
    // the amounts stored afterwards.
    struct Case {
        const char* stored_quantity;
        const char* stored_cost;
        const char* typed_quantity;  // nullptr: left alone
        const char* typed_cost;
        const char* message;  // nullptr: accepted
        const char* quantity_after;
        const char* cost_after;
    };
    // Stored texts such as "2 pcs" and "19,99" survive an OK untouched; a typed " 3 " is stored
    // trimmed as 3; a typed "19,99x" or "2 pieces" is refused and the form is cancelled, so
    // nothing changes; clearing a stored 2 to empty is refused as well.
    const Case cases[] = {
        {"", "", nullptr, nullptr, nullptr, "", ""},
        {"1", "19,99", nullptr, nullptr, nullptr, "1", "19,99"},
        {"2 pcs", "7.5", nullptr, nullptr, nullptr, "2 pcs", "7.5"},
        {" 2 ", "1,250.50 ", nullptr, nullptr, nullptr, " 2 ", "1,250.50 "},
        {"2 pcs", "19,99", " 3 ", nullptr, nullptr, "3", "19,99"},
        {"2 pcs", "19,99", nullptr, "19.99", nullptr, "2 pcs", "19.99"},
        {"2 pcs", "19,99", nullptr, "19,99x", kCost, "2 pcs", "19,99"},
        {"2 pcs", "19,99", "2 pieces", nullptr, kQuantity, "2 pcs", "19,99"},
        {"2", "5", "", nullptr, kQuantity, "2", "5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            wxString::Format("stored \"%s\" and \"%s\"", c.stored_quantity, c.stored_cost));
        // A new lamp for each case, so a refused edit in one case does not carry into the next.
        MyAssetTreeModelNode* lamp = PutAsset(4, LampFields());
        lamp->m_quantity = c.stored_quantity;  // as a file may hold them
        lamp->m_cost_per_item = c.stored_cost;
        Select(lamp);
        wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog([&c](AddAssetModalDialog& d) {
                          // The name is typed by keys in every case, so the asset name afterwards
                          // tells whether OK stored the form: Desk lamp if it did, Lamp if it was
                          // refused.
                          ShowForTyping(d);
                          Type("Desk lamp");
                          if (c.typed_quantity) {
                              d.m_quantity_text->SetValue(c.typed_quantity);
                          }
                          if (c.typed_cost) {
                              d.m_cost_text->SetValue(c.typed_cost);
                          }
                          if (!c.message) {
                              return ConfirmDialog(d);
                          }
                          wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                        ExpectNotice(c.message));
                          return CancelDialog(d);
                      }));
        EXPECT_EQ(c.message ? "Lamp" : "Desk lamp", lamp->m_asset_name);
        EXPECT_EQ(c.quantity_after, lamp->m_quantity);
        EXPECT_EQ(c.cost_after, lamp->m_cost_per_item);
    }
}

// Double-clicking a category opens the rename dialog; the name typed there, the
// messages it gives and the name the category ends with.
struct RenameCase {
    // The text put in the name control before OK.
    const char* typed;
    const char* message;  // empty: accepted at once
    const char* shown;    // the text left in the control after OK
    const char* name;     // the category's name afterwards
};

// A name held by another category is refused even in another letter case (art) or with padding,
// while the category's own name in capitals, the root's name and an asset's name are accepted;
// blank or space-only names are refused and the control is left empty after trimming.
TEST_F(RenameCategory, NamesAreTrimmedAndMustBeUniqueAndNotBlank) {
    PutAsset(0, "Lamp");
    const char* kBlank = "A category name cannot be blank!";
    const char* kTaken =
        "A category with the same name existes, choose a unique name for the category";
    const RenameCase cases[] = {
        {"Antiques", "", "Antiques", "Antiques"},
        {"ANTIQUES", "", "ANTIQUES", "ANTIQUES"},
        {"art", kTaken, "art", "Antiques"},
        {"  Vehicle ", kTaken, "Vehicle", "Antiques"},
        {"  Coins\t", "", "Coins", "Coins"},
        {"   ", kBlank, "", "Antiques"},
        {"", kBlank, "", "Antiques"},
        {"My Asset", "", "My Asset", "My Asset"},
        {"Lamp", "", "Lamp", "Lamp"},
    };
    for (const RenameCase& rename : cases) {
        SCOPED_TRACE(rename.typed);
        // Renamed to Antiques before each case, so every case starts from the same name.
        NameCategory(0, "Antiques");
        MarkClean();
        // An empty message marks a case as accepted at once.
        const bool accepted = rename.message[0] == '\0';
        bool vetoed = false;
        auto act = [&rename, accepted](EditCategoryModalDialog& d) {
            d.m_name_text->SetValue(rename.typed);
            if (accepted) {
                const int result = ConfirmDialog(d);
                EXPECT_EQ(rename.shown, d.m_name_text->GetValue());
                return result;
            }
            wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)), ExpectNotice(rename.message));
            EXPECT_EQ(rename.shown, d.m_name_text->GetValue());
            return CancelDialog(d);
        };
        // The double-click is expected to come back vetoed whether or not the rename is accepted.
        wxTEST_DIALOG(vetoed = !Activate(Category(0)), ExpectCategoryDialog(act));
        EXPECT_TRUE(vetoed);
        EXPECT_EQ(rename.name, Category(0)->m_asset_name);
        // Only an accepted rename sets the modified mark; a refused one followed by Cancel leaves
        // the document clean.
        if (accepted) {
            ExpectModified();
        } else {
            ExpectClean();
        }
    }
}

TEST_F(RenameCategory, TheDialogAsBuilt) {
    // Category 2 starts as Computer Software; the dialog keeps that old name and the frame's tree
    // model, held by a smart pointer and compared through get().
    wxTEST_DIALOG(Activate(Category(2)), ExpectCategoryDialog([this](EditCategoryModalDialog& d) {
                      EXPECT_EQ("Edit category name", d.GetTitle());
                      EXPECT_EQ("Computer Software", d.m_old_name);
                      EXPECT_EQ(frame->TreeModel(), d.m_tree_model.get());
                      EXPECT_EQ("Computer Software", d.m_name_text->GetValue());
                      // The name control has to be wide enough to show this long name whole.
                      ExpectShownWhole(d.m_name_text, "Miscellaneous / uncategorized");
                      wxSizerItemList& outer = d.GetSizer()->GetChildren();
                      EXPECT_EQ(2u, outer.size());
                      auto* grid = dynamic_cast<wxFlexGridSizer*>(outer[0]->GetSizer());
                      EXPECT_TRUE(grid && grid->GetCols() == 2);
                      ExpectControlsApart(
                          &d, {grid ? grid->GetItem(size_t{0})->GetWindow() : nullptr,
                               d.m_name_text, d.FindWindow(wxID_OK), d.FindWindow(wxID_CANCEL)});
                      // Guarded so a grid of another size gives one failure instead of reading
                      // items that are not there.
                      if (grid && grid->GetItemCount() == 3) {
                          EXPECT_EQ("Enter new name for category Computer Software",
                                    grid->GetItem(size_t{0})->GetWindow()->GetLabel());
                          EXPECT_EQ(d.m_name_text, grid->GetItem(1)->GetWindow());
                          EXPECT_EQ("\nNote: category name has to be unique",
                                    grid->GetItem(2)->GetWindow()->GetLabel());
                      } else {
                          ADD_FAILURE() << "the grid holds prompt, name and note";
                      }
                      return CancelDialog(d);
                  }));
}

// Once category 1 has been renamed away from Art, category 0 can take that name, so the check
// looks only at the names the categories have now.
TEST_F(RenameCategory, AFormerDefaultNameIsFreeAgain) {
    NameCategory(1, "Paintings");  // was "Art"
    wxTEST_DIALOG(Activate(Category(0)), ExpectCategoryDialog([](EditCategoryModalDialog& d) {
                      d.m_name_text->SetValue("Art");
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("Art", Category(0)->m_asset_name);
}

// As an edited asset's row, the renamed category's row is drawn again.
TEST_F(RenameCategory, TheRenamedRowIsRedrawn) {
    // The captured cell is the name of the first category, under the root.
    WaitForPaint();
    const std::vector<int> antiques_row = {0, 0};
    const std::vector<guchar> before = CellOnScreen(frame->TreeView(), antiques_row, kTreeColName);
    wxTEST_DIALOG(Activate(Category(0)), ExpectCategoryDialog([](EditCategoryModalDialog& d) {
                      d.m_name_text->SetValue("Old furniture and clocks");
                      return wxID_OK;
                  }));
    WaitForPaint();
    EXPECT_NE(before, CellOnScreen(frame->TreeView(), antiques_row, kTreeColName));
}

// The root's row is refused with an error box, the double-click comes back vetoed, its name is
// kept and the document stays clean.
TEST_F(RenameCategory, TheRootCannotBeRenamed) {
    MarkClean();
    bool vetoed = false;
    wxTEST_DIALOG(vetoed = !Activate(Model().GetRootNode()),
                  ExpectMessage("My Asset category name cannot be changed!", "Error Message",
                                wxOK | wxICON_INFORMATION));
    EXPECT_TRUE(vetoed);
    EXPECT_EQ("My Asset", Model().GetRootNode()->m_asset_name);
    ExpectClean();
}

}  // namespace
