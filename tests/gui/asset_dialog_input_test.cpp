// The asset and rename dialogs driven as a user drives them: keys typed into the shown
// dialog, dates typed under several locales, amounts as typed, the check box labels, and
// the picture chooser's filter as GTK applies it.
#include "editing_support.h"
#include "keyboard_support.h"

#include "core/model/field_texts.h"

#include <clocale>
#include <string>

#include <gtk/gtk.h>

#include <wx/filedlg.h>
#include <wx/uiaction.h>

namespace {

using AssetDialogInput = EditingTest;

TEST_F(AssetDialogInput, EachDialogOpensWithTheKeyboardInItsFirstField) {
    // Category 3 gets one asset so that there is something to activate. Activating an asset opens
    // the asset dialog, and activating a category opens the category dialog.
    PutAsset(3, AssetValues("Radio").PurchaseDate("01/02/2003"));
    Select(Category(3));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      // The test focuses no field itself, so text arriving in m_name_text shows
                      // that the name field held the keyboard when the dialog appeared.
                      Type("Lamp");
                      EXPECT_EQ("Lamp", d.m_name_text->GetValue());
                      return CancelDialog(d);
                  }));
    wxTEST_DIALOG(Activate(Category(3)->GetChildren()[0]),
                  ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      Type("Transistor radio");
                      EXPECT_EQ("Transistor radio", d.m_name_text->GetValue());
                      return CancelDialog(d);
                  }));
    wxTEST_DIALOG(Activate(Category(3)), ExpectCategoryDialog([](EditCategoryModalDialog& d) {
                      ShowForTyping(d);
                      Type("Audio");
                      EXPECT_EQ("Audio", d.m_name_text->GetValue());
                      // This dialog alone is confirmed, so the rename can be checked on the model
                      // afterwards.
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("Audio", Category(3)->m_asset_name);
}

TEST_F(AssetDialogInput, CheckBoxLabelsShowWhole) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      // Each box is clicked to show it responds. Its size must be at least its
                      // best size, so the label is not clipped.
                      for (wxCheckBox* box : {d.m_insured_check, d.m_warranty_check}) {
                          ClickOn(box);
                          EXPECT_TRUE(box->GetValue());
                          EXPECT_NE("", box->GetLabel());
                          EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetLabel();
                      }
                      return CancelDialog(d);
                  }));
}

// The date fields of both forms are wide enough for a whole date beside their button (the
// edit form asks for narrower fields than the add form).
TEST_F(AssetDialogInput, DateFieldsShowAWholeDate) {
    // The asset is insured and under warranty with dates set, so the edit form has dates to show
    // in all three pickers. A picker that is hidden is skipped below.
    MyAssetTreeModelNode* clock = PutAsset(0, AssetValues("Clock")
                                                  .PurchaseDate("28/08/2008")
                                                  .Insured("28/08/2028")
                                                  .Warranty("28/08/2028")
                                                  .Amount("1", "0"));
    const auto whole = [](AddAssetModalDialog& d) {
        ShowForTyping(d);
        for (DateField* field : {d.m_purchase_picker, d.m_insurance_picker, d.m_warranty_picker}) {
            if (!field->IsShown()) {
                continue;
            }
            // Where GTK draws the text: the entry less its padding and frame.
            wxTextCtrl* text = field->GetTextCtrl();
            GdkRectangle area = {};
            // gtk_entry_get_text_area gives the part of the entry where text is drawn, narrower
            // than the control. It is compared with the drawn width of a sample date in the
            // control's own font.
            gtk_entry_get_text_area(GTK_ENTRY(text->GetHandle()), &area);
            EXPECT_GE(area.width, text->GetTextExtent("28/08/2028").x) << field->GetValue();
        }
        return CancelDialog(d);
    };
    Select(clock);
    // The same check runs on the edit form and then on the add form, because the edit form asks
    // for narrower fields.
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog(whole));
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog(whole));
}

// The filter GTK builds from the wildcard the picture chooser asks for.
TEST_F(AssetDialogInput, ThePictureChooserListsImagesInAnyLetterCase) {
    Select(Category(0));
    FileChoiceScript files;
    // The scripted chooser records the request, and the parameters it was asked with are kept in
    // files.requests.
    files.Answer(std::nullopt);
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ClickButton(d, ID_BROWSE_IMAGE2);
                      return CancelDialog(d);
                  }));
    ASSERT_EQ(1u, files.requests.size());
    const FileChoiceRequest& request = files.requests[0];
    // A real dialog is built from the recorded parameters but never shown, so GTK's filter for
    // that wildcard can be queried directly.
    wxFileDialog dialog(frame, request.message, request.default_dir, request.default_file,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        request.name);
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog.GetHandle()));
    ASSERT_NE(nullptr, filter);
    auto lists = [filter](const char* name) {
        GtkFileFilterInfo info = {};
        // The flags tell the filter which fields of info are filled in; both the display name and
        // the full path are given here.
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
        const std::string path = std::string("/home/me/Pictures/") + name;
        info.filename = path.c_str();
        info.display_name = name;
        return gtk_file_filter_filter(filter, &info) != FALSE;
    };
    // Every extension passes in lower, upper and mixed case, and so does a name with a space.
    for (const char* name :
         {"IMG_0001.JPG", "holiday.jpg", "scan.JPEG", "logo.png", "Logo.PNG", "old.gif", "old.Gif",
          "paint.bmp", "paint.BMP", "fax.tif", "fax.TIFF", "page.Tiff", "a b.jpeg"}) {
        EXPECT_TRUE(lists(name)) << name;
    }
    // These must be refused: a different final extension, .jpe, a bare "jpg" with no dot, and a
    // picture extension that is not at the end.
    for (const char* name :
         {"notes.txt", "IMG_0001.JPG.txt", "photo.jpe", "drawing.svg", "jpg", "png.doc"}) {
        EXPECT_FALSE(lists(name)) << name;
    }
}

// Sets the process's locale for the life of the object; empty name() when it is missing.
class ScopedLocale {
public:
    // setlocale with nullptr only reads the current locale. The name is copied into a std::string
    // because the pointer setlocale returns may be overwritten by the next call.
    explicit ScopedLocale(const char* name) : m_saved(std::setlocale(LC_ALL, nullptr)) {
        m_set = std::setlocale(LC_ALL, name) != nullptr;
    }
    // The destructor restores the saved locale even when the requested one could not be set.
    ~ScopedLocale() { std::setlocale(LC_ALL, m_saved.c_str()); }
    bool IsSet() const { return m_set; }

private:
    std::string m_saved;
    bool m_set = false;
};

// The C locale plus month-first en_US, day-first en_GB and day-first de_DE, whose own dates use
// dots.
const char* const kLocales[] = {"C", "en_US.UTF-8", "en_GB.UTF-8", "de_DE.UTF-8"};

// Dates typed day first with a four-digit year, then Tab, are the dates typed; a short
// form is shown in full.
TEST_F(AssetDialogInput, DatesAreTypedDayFirstUnderEveryLocale) {
    for (const char* name : kLocales) {
        SCOPED_TRACE(name);
        ScopedLocale locale(name);
        // A missing locale is recorded as a failure, and the remaining locales still run.
        if (!locale.IsSet()) {
            ADD_FAILURE() << "locale " << name << " is missing (scripts/install-deps.sh makes it)";
            continue;
        }
        Select(Category(5));
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                          ShowForTyping(d);
                          // The add form opens with today's date in the program's own format,
                          // whatever the locale.
                          EXPECT_EQ(FormatDateText(wxDateTime::Today()),
                                    d.m_purchase_picker->GetValue());
                          TypeIntoDate(d.m_purchase_picker, "03/10/2021");
                          PressTab();
                          EXPECT_EQ("03/10/2021", d.m_purchase_picker->GetValue());
                          ClickOn(d.m_insured_check);
                          TypeIntoDate(d.m_insurance_picker, "15/06/2024");
                          PressTab();
                          EXPECT_EQ("15/06/2024", d.m_insurance_picker->GetValue());
                          ClickOn(d.m_warranty_check);
                          // A date typed without leading zeros is shown padded once Tab leaves the
                          // field, under every locale.
                          TypeIntoDate(d.m_warranty_picker, "1/2/2023");
                          PressTab();
                          EXPECT_EQ("01/02/2023", d.m_warranty_picker->GetValue());
                          return ConfirmDialog(d);
                      }));
        // Each pass confirms one new asset into category 5, so back() is the asset the current
        // pass added.
        ASSERT_FALSE(Category(5)->GetChildren().empty());
        const MyAssetTreeModelNode* asset = Category(5)->GetChildren().back();
        EXPECT_EQ("03/10/2021", asset->m_purchase_date);
        EXPECT_EQ("15/06/2024", asset->m_insurance_expiry);
        EXPECT_EQ("01/02/2023", asset->m_warranty_expiry);
    }
}

// A text that is no date stays as typed after Tab, and OK names the field and stays open.
TEST_F(AssetDialogInput, ATypedTextThatIsNoDateIsRefused) {
    struct Case {
        const char* typed;
        const char* message;
    };
    const char* kPurchase =
        "Purchase date has to be a date typed as dd/mm/yyyy, from 01/01/1600 on!";
    // The cases are a two-digit year, month first, a day that does not exist, dot separators,
    // empty, one day before 01/01/1600, and a word.
    const Case cases[] = {
        {"15/06/24", kPurchase},   {"06/15/2024", kPurchase}, {"31/02/2024", kPurchase},
        {"15.06.2024", kPurchase}, {"", kPurchase},           {"31/12/1599", kPurchase},
        {"yesterday", kPurchase},
    };
    // de_DE writes its own dates with dots, so refusing "15.06.2024" shows the field does not
    // follow the locale.
    ScopedLocale locale("de_DE.UTF-8");
    Select(Category(6));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&c](AddAssetModalDialog& d) {
                          ShowForTyping(d);
                          TypeIntoDate(d.m_purchase_picker, c.typed);
                          // An empty string types nothing, so Delete is pressed to clear the
                          // field.
                          if (c.typed[0] == '\0') {
                              wxUIActionSimulator keys;
                              keys.Char(WXK_DELETE);
                              Settle();
                          }
                          PressTab();
                          // Tab leaves a refused text as typed. It is neither corrected nor
                          // replaced by the previous date.
                          EXPECT_EQ(c.typed, d.m_purchase_picker->GetValue());
                          // The OK click must raise this notice, and ClickButton returns false
                          // because the dialog stays open.
                          wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                        ExpectNotice(c.message));
                          EXPECT_EQ(c.typed, d.m_purchase_picker->GetValue());
                          return CancelDialog(d);
                      }));
    }
    // Every case is cancelled, so no asset reaches category 6.
    EXPECT_TRUE(Category(6)->GetChildren().empty());
}

// A stored date before the field's lowest date is kept through OK, and replaced once the
// user types another date over it.
TEST_F(AssetDialogInput, AKeptStoredDateChangesOnlyWhenTyped) {
    // 1650 is below the lowest date the edit form accepts, which its notice below names as
    // 01/01/1800. "3/4/25" is a short form stored as it stands.
    MyAssetTreeModelNode* clock = PutAsset(
        0, AssetValues("Clock").PurchaseDate("02/02/1650").Insured("3/4/25").Amount("1", "0"));
    Select(clock);
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      TypeIntoDate(d.m_insurance_picker, "03/04/2025");
                      PressTab();
                      return ConfirmDialog(d);
                  }));
    // The untouched purchase date survives OK unchanged. The insurance date typed over the short
    // form is stored as typed.
    EXPECT_EQ("02/02/1650", clock->m_purchase_date);
    EXPECT_EQ("03/04/2025", clock->m_insurance_expiry);

    // A date before the lowest one cannot be typed over the kept one.
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      // 1651 is typed, so the kept value no longer applies and the lowest date is
                      // enforced.
                      TypeIntoDate(d.m_purchase_picker, "02/02/1651");
                      PressTab();
                      wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                    ExpectNotice("Purchase date has to be a date typed as "
                                                 "dd/mm/yyyy, from 01/01/1800 on!"));
                      // There is no Tab before OK here, so the field's text is taken on OK as it
                      // stands.
                      TypeIntoDate(d.m_purchase_picker, "02/02/1851");
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("02/02/1851", clock->m_purchase_date);
}

// An asset with no purchase date (an imported one) opens with none; it stays blank through
// an edit of something else, and a date typed into the empty field is taken.
TEST_F(AssetDialogInput, ABlankPurchaseDateStaysBlankUntilOneIsTyped) {
    MyAssetTreeModelNode* clock = PutAsset(0, AssetValues("Clock").Amount("1", "0"));
    // The purchase date is cleared after PutAsset, so the asset has no purchase date when the
    // dialog opens.
    clock->m_purchase_date = "";
    Select(clock);
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      EXPECT_EQ("", d.m_purchase_picker->GetValue());
                      // Focus is moved to the location field so the typing lands there and not in
                      // the empty date field.
                      d.m_location_text->SetFocus();
                      Type("attic");
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("", clock->m_purchase_date);
    EXPECT_EQ("attic", clock->m_location);

    // Typed and erased again: still no date, and OK is not refused for it.
    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      TypeIntoDate(d.m_purchase_picker, "1");
                      // Typing "1" and then erasing it leaves the field empty. This edit accepts
                      // the empty field, whereas the add form refuses an empty purchase date.
                      Press(WXK_BACK);
                      PressTab();
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("", clock->m_purchase_date);

    wxTEST_DIALOG(Activate(clock), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      TypeIntoDate(d.m_purchase_picker, "7/5/2019");
                      PressTab();
                      return ConfirmDialog(d);
                  }));
    // The typed "7/5/2019" is stored padded.
    EXPECT_EQ("07/05/2019", clock->m_purchase_date);
}

// Quantity and cost per item are refused unless plain numbers, with a message naming the
// field; accepted ones are stored trimmed.
TEST_F(AssetDialogInput, AmountsAreTakenAsTyped) {
    const char* kQuantity = "Quantity has to be a whole number of 0 or more, such as 2!";
    const char* kCost =
        "Cost/item has to be a number of 0 or more, such as 1250.50, without separators!";
    struct Case {
        const char* quantity;
        const char* cost;
        const char* message;  // nullptr: accepted
        const char* total;
    };
    // Refused are thousands separators, negatives, letters, fractional quantities and empty
    // fields. Also refused are "inf", "nan", "0x10" and "1e3", forms that a general parser such as
    // strtod would take as numbers.
    const Case cases[] = {
        {"2", "1,250.50", kCost, nullptr},
        {"-2", "3", kQuantity, nullptr},
        {"abc", "3", kQuantity, nullptr},
        {"2", "abc", kCost, nullptr},
        {"2.5", "3", kQuantity, nullptr},
        {"", "3", kQuantity, nullptr},
        {"2", "", kCost, nullptr},
        {"2", "inf", kCost, nullptr},
        {"2", "nan", kCost, nullptr},
        {"2", "0x10", kCost, nullptr},
        {"2", "-1", kCost, nullptr},
        {"2", "1e3", kCost, nullptr},
        {" 2 ", " 1250.50 ", nullptr, "2501"},
        {"0", "0", nullptr, "0"},
        {"3", ".5", nullptr, "1.5"},
    };
    // Three cases at the end of the table are accepted. Spaces are trimmed, so 2 × 1250.50 totals
    // "2501", 3 × .5 totals "1.5", and 0 × 0 totals "0".
    Select(Category(7));
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("quantity \"%s\" cost \"%s\"", c.quantity, c.cost));
        const size_t before = Category(7)->GetChildren().size();
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&c](AddAssetModalDialog& d) {
                          // The values are set directly rather than typed, so this test does not
                          // need the dialog shown for the keyboard.
                          d.m_quantity_text->SetValue(c.quantity);
                          d.m_cost_text->SetValue(c.cost);
                          if (!c.message) {
                              return ConfirmDialog(d);
                          }
                          wxTEST_DIALOG(EXPECT_FALSE(ClickButton(d, wxID_OK)),
                                        ExpectNotice(c.message));
                          return CancelDialog(d);
                      }));
        // Category 7 gains an asset only in the cases that are accepted.
        ASSERT_EQ(before + (c.message ? 0 : 1), Category(7)->GetChildren().size());
        if (!c.message) {
            const MyAssetTreeModelNode* asset = Category(7)->GetChildren().back();
            // Both amounts are stored without their leading and trailing spaces, so " 2 " is kept
            // as "2".
            EXPECT_EQ(wxString(c.quantity).Trim(true).Trim(false), asset->m_quantity);
            EXPECT_EQ(wxString(c.cost).Trim(true).Trim(false), asset->m_cost_per_item);
            EXPECT_EQ(c.total, FormatTotalCost(asset->m_quantity, asset->m_cost_per_item));
        }
    }
}

}  // namespace
