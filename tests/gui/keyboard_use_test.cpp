// The program used without a mouse: Tab and Shift+Tab through the asset form, dates typed
// and picked in the calendar with keys, Escape in the calendar and in the form, and in the
// main window the menus, the pages, the tree, the buttons and the report page's switches.
#include "editing_support.h"
#include "keyboard_support.h"

#include "core/model/field_texts.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/notebook.h>

namespace {

using KeyboardForm = EditingTest;
using KeyboardWindow = EditingTest;

// The controls of the form as they stand on screen, row by row, left to right: the shown
// ones only. The standard buttons stand Cancel first on GTK.
std::vector<std::pair<wxWindow*, std::string>> ShownControlsInScreenOrder(AddAssetModalDialog& d) {
    const std::pair<wxWindow*, const char*> all[] = {
        {d.m_name_text, "name"},
        {d.m_description_text, "description"},
        {d.m_location_text, "location"},
        {d.m_insured_check, "insured box"},
        {d.m_insurance_picker, "insurance expiry"},
        {d.m_purchase_picker, "purchase date"},
        {d.m_purchased_at_text, "purchased at"},
        {d.m_manufacturer_text, "manufacturer"},
        {d.m_model_text, "model"},
        {d.m_warranty_check, "warranty box"},
        {d.m_warranty_picker, "warranty expiry"},
        {d.m_serial_text, "serial number"},
        {d.m_website_text, "web site"},
        {d.m_quantity_text, "quantity"},
        {d.m_cost_text, "cost"},
        {d.m_image_text1, "image 1"},
        {d.m_browse_button1, "browse 1"},
        {d.m_image_text2, "image 2"},
        {d.m_browse_button2, "browse 2"},
        {d.m_image_text3, "image 3"},
        {d.m_browse_button3, "browse 3"},
        {d.FindWindow(wxID_CANCEL), "Cancel"},
        {d.FindWindow(wxID_OK), "OK"},
    };
    std::vector<std::pair<wxWindow*, std::string>> shown;
    for (const auto& [control, name] : all) {
        if (control && control->IsShown()) {
            shown.emplace_back(control, name);
        }
    }
    return shown;
}

// Whether `next` stands after `previous` on screen: on a lower row, or further right on
// the same row.
bool StandsAfter(const wxWindow* previous, const wxWindow* next) {
    const wxRect a = previous->GetScreenRect();
    const wxRect b = next->GetScreenRect();
    const int row_tolerance = std::min(a.height, b.height) / 2;
    const int a_middle = a.y + a.height / 2;
    const int b_middle = b.y + b.height / 2;
    if (std::abs(b_middle - a_middle) < row_tolerance) {
        return b.x > a.x;
    }
    return b_middle > a_middle;
}

// The form's own control that holds the keyboard (a date field for the entry inside it).
wxWindow* FocusedControl(wxDialog& dialog) {
    wxWindow* focus = wxWindow::FindFocus();
    while (focus && focus->GetParent() != &dialog) {
        focus = focus->GetParent();
    }
    return focus;
}

std::string NameOf(wxWindow* control,
                   const std::vector<std::pair<wxWindow*, std::string>>& controls) {
    for (const auto& [window, name] : controls) {
        if (window == control) {
            return name;
        }
    }
    return control ? "another control" : "nothing";
}

// Presses the key once per control, from the name field, and lists where the keyboard went.
std::vector<std::string> WalkWith(AddAssetModalDialog& d, int modifiers,
                                  const std::vector<std::pair<wxWindow*, std::string>>& controls) {
    d.m_name_text->SetFocus();
    Settle();
    std::vector<std::string> visited;
    for (size_t k = 0; k < controls.size(); ++k) {
        Press(WXK_TAB, modifiers);
        visited.push_back(NameOf(FocusedControl(d), controls));
    }
    return visited;
}

// Presses a key that should close the dialog and returns what ShowModal would then return:
// the id of the button the key pressed (Enter presses OK, Escape Cancel). A dialog that
// stays open is a failure, and is cancelled.
int PressToClose(wxDialog& dialog, int key) {
    auto pressed = std::make_shared<int>(wxID_NONE);
    dialog.Bind(wxEVT_BUTTON, [pressed](wxCommandEvent& event) {
        *pressed = event.GetId();
        event.Skip();
    });
    Press(key);
    if (dialog.IsShown()) {
        ADD_FAILURE() << "the key did not close the dialog";
        return CancelDialog(dialog);
    }
    return *pressed;
}

// Ticks a box as the keyboard does: the box takes the keyboard and Space ticks it.
void TickWithSpace(wxCheckBox* box) {
    box->SetFocus();
    Settle();
    Press(WXK_SPACE);
    EXPECT_TRUE(box->GetValue());
}

AssetFieldValues StoredAsset(const char* insured, const char* has_warranty) {
    AssetFieldValues fields;
    fields[kFieldAssetName] = "Camera";
    fields[kFieldPurchaseDate] = "02/03/2020";
    fields[kFieldInsured] = insured;
    fields[kFieldInsuranceExpiry] = wxString(insured) == kYes ? "02/03/2030" : kNotInsured;
    fields[kFieldHasWarranty] = has_warranty;
    fields[kFieldWarrantyExpiry] = wxString(has_warranty) == kYes ? "02/03/2022" : kNoWarranty;
    fields[kFieldQuantity] = "1";
    fields[kFieldCostPerItem] = "0";
    return fields;
}

// Tab visits every shown control once, in the order they stand on screen, the date fields
// right after their boxes; Shift+Tab visits them in the reverse order.
TEST_F(KeyboardForm, TabAndShiftTabVisitEveryShownControlInScreenOrder) {
    struct Case {
        const char* form;
        bool edit;
        const char* stored_flags;  // the edit form's insured and has-warranty values
        bool tick;                 // tick both boxes with the keyboard first
        size_t date_fields;        // date fields the keyboard must visit
    };
    const Case cases[] = {
        {"add form, boxes ticked", false, "", true, 3},
        {"add form, boxes left alone", false, "", false, 1},
        {"edit form, stored as ticked", true, "Yes", false, 3},
        {"edit form, boxes ticked", true, "No", true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form);
        auto walk = [&c](AddAssetModalDialog& d) {
            ShowForTyping(d);
            if (c.tick) {
                TickWithSpace(d.m_insured_check);
                TickWithSpace(d.m_warranty_check);
            }
            const auto controls = ShownControlsInScreenOrder(d);
            std::vector<std::string> names;
            size_t date_fields = 0;
            for (size_t k = 0; k < controls.size(); ++k) {
                names.push_back(controls[k].second);
                date_fields += dynamic_cast<DateField*>(controls[k].first) != nullptr;
                if (k > 0) {
                    EXPECT_TRUE(StandsAfter(controls[k - 1].first, controls[k].first))
                        << controls[k].second << " does not stand after " << controls[k - 1].second;
                }
            }
            EXPECT_EQ(c.date_fields, date_fields);

            // From the name, Tab goes round to the name again.
            std::vector<std::string> forward(names.begin() + 1, names.end());
            forward.push_back(names.front());
            EXPECT_EQ(forward, WalkWith(d, wxMOD_NONE, controls));
            std::vector<std::string> backward(names.rbegin(), names.rend());
            EXPECT_EQ(backward, WalkWith(d, wxMOD_SHIFT, controls));
            return CancelDialog(d);
        };
        if (c.edit) {
            MyAssetTreeModelNode* camera = PutAsset(1, StoredAsset(c.stored_flags, c.stored_flags));
            Select(camera);
            wxTEST_DIALOG(Activate(camera), ExpectAssetDialog(walk));
        } else {
            Select(Category(1));
            wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog(walk));
        }
    }
}

// The whole add form filled in from the keyboard: the box ticked with Space, the expiry
// date typed after Tab, Enter to confirm.
TEST_F(KeyboardForm, AnInsuredAssetIsAddedWithATypedExpiryDate) {
    Select(Category(2));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      Type("Camera");
                      for (int k = 0; k < 3; ++k) {
                          PressTab();
                      }
                      Press(WXK_SPACE);
                      EXPECT_TRUE(d.m_insured_check->GetValue());
                      PressTab();
                      Type("15/06/2031");
                      PressTab();
                      EXPECT_EQ("15/06/2031", d.m_insurance_picker->GetValue());
                      return PressToClose(d, WXK_RETURN);
                  }));
    ASSERT_EQ(1u, Category(2)->GetChildren().size());
    const MyAssetTreeModelNode* camera = Category(2)->GetChildren()[0];
    EXPECT_EQ("Camera", camera->m_asset_name);
    EXPECT_EQ(kYes, camera->m_insured);
    EXPECT_EQ("15/06/2031", camera->m_insurance_expiry);
    EXPECT_EQ(FormatDateText(wxDateTime::Today()), camera->m_purchase_date);
}

// Alt+Down opens the calendar on the field's date; arrows, Page Up/Down, Home and End move
// the day within the field's range, Enter takes it, Escape leaves the field as it was and
// Tab leaves it too and moves on. Only the calendar closes: the form stays with what was
// typed.
TEST_F(KeyboardForm, TheCalendarIsDrivenByKeys) {
    struct Key {
        int code;
        int modifiers;
    };
    struct Case {
        const char* start;
        std::vector<Key> keys;
        int closing_key;
        const char* result;
    };
    const Case cases[] = {
        {"15/06/2030", {{WXK_RIGHT, 0}, {WXK_DOWN, 0}}, WXK_RETURN, "23/06/2030"},
        {"15/06/2030", {{WXK_LEFT, 0}, {WXK_UP, 0}, {WXK_PAGEUP, 0}}, WXK_RETURN, "07/05/2030"},
        {"31/01/2030", {{WXK_PAGEDOWN, 0}}, WXK_RETURN, "28/02/2030"},
        {"15/06/2030", {{WXK_PAGEDOWN, wxMOD_CONTROL}}, WXK_RETURN, "15/06/2031"},
        {"15/06/2030", {{WXK_END, 0}}, WXK_RETURN, "30/06/2030"},
        {"15/06/2030", {{WXK_HOME, 0}}, WXK_RETURN, "01/06/2030"},
        // not below the field's lowest date
        {"03/01/1800", {{WXK_UP, 0}}, WXK_RETURN, "01/01/1800"},
        {"15/06/2030", {{WXK_RIGHT, 0}, {WXK_PAGEDOWN, 0}}, WXK_ESCAPE, "15/06/2030"},
        {"15/06/2030", {{WXK_RIGHT, 0}}, WXK_TAB, "15/06/2030"},
        // typing goes to the calendar, not to the field behind it
        {"15/06/2030", {{'7', 0}}, WXK_ESCAPE, "15/06/2030"},
    };
    Select(Category(3));
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%s, closed with %d", c.start, c.closing_key));
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([&c](AddAssetModalDialog& d) {
                          ShowForTyping(d);
                          Type("Typed name");
                          TickWithSpace(d.m_insured_check);
                          TypeIntoDate(d.m_insurance_picker, c.start);
                          Press(WXK_DOWN, wxMOD_ALT);
                          EXPECT_TRUE(d.m_insurance_picker->IsPopupShown());
                          for (const Key& key : c.keys) {
                              Press(key.code, key.modifiers);
                          }
                          Press(c.closing_key);
                          EXPECT_FALSE(d.m_insurance_picker->IsPopupShown());
                          EXPECT_TRUE(d.IsShown()) << "the key closed the form";
                          EXPECT_EQ(c.result, d.m_insurance_picker->GetValue());
                          EXPECT_EQ("Typed name", d.m_name_text->GetValue());
                          EXPECT_TRUE(d.m_insured_check->GetValue());
                          // The keyboard is back in the field, and Tab goes on from there.
                          if (c.closing_key != WXK_TAB) {
                              EXPECT_EQ(d.m_insurance_picker, FocusedControl(d));
                              PressTab();
                          }
                          EXPECT_EQ(d.m_purchase_picker, FocusedControl(d));
                          return CancelDialog(d);
                      }));
    }
    EXPECT_TRUE(Category(3)->GetChildren().empty());
}

// A date picked in the calendar with keys is stored; Escape in the form, wherever the
// keyboard is, cancels it as the toolkit does.
TEST_F(KeyboardForm, APickedDateIsStoredAndEscapeInTheFormCancels) {
    Select(Category(4));
    const wxDateTime picked = wxDateTime::Today().Add(wxDateSpan::Month()).Add(wxDateSpan::Day());
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      Type("Bicycle");
                      for (int k = 0; k < 8; ++k) {
                          PressTab();
                      }
                      Press(WXK_SPACE);
                      EXPECT_TRUE(d.m_warranty_check->GetValue());
                      PressTab();
                      Press(WXK_DOWN, wxMOD_ALT);
                      Press(WXK_PAGEDOWN);
                      Press(WXK_RIGHT);
                      Press(WXK_RETURN);
                      EXPECT_TRUE(d.IsShown());
                      return PressToClose(d, WXK_RETURN);
                  }));
    ASSERT_EQ(1u, Category(4)->GetChildren().size());
    EXPECT_EQ(kYes, Category(4)->GetChildren()[0]->m_has_warranty);
    EXPECT_EQ(FormatDateText(picked), Category(4)->GetChildren()[0]->m_warranty_expiry);

    // Escape from a text field, from a date field and from a box.
    for (int tabs : {0, 4, 3}) {
        SCOPED_TRACE(tabs);
        wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([tabs](AddAssetModalDialog& d) {
                          ShowForTyping(d);
                          Type("Scooter");
                          for (int k = 0; k < tabs; ++k) {
                              PressTab();
                          }
                          const int answer = PressToClose(d, WXK_ESCAPE);
                          EXPECT_EQ(wxID_CANCEL, answer);
                          return answer;
                      }));
    }
    EXPECT_EQ(1u, Category(4)->GetChildren().size());
}

// Gives the main window the keyboard, in the tree.
void FocusTree(MyFrame* frame) {
    frame->Raise();
    frame->TreeView()->SetFocus();
    EXPECT_TRUE(WaitForFocusIn(*frame));
    Settle();
}

// Arrows move along the tree and Enter edits the asset or renames the category.
TEST_F(KeyboardWindow, EnterOnATreeRowEditsIt) {
    MyAssetTreeModelNode* clock = PutAsset(2, AssetValues("Clock").PurchaseDate("01/02/2003"));
    frame->TreeView()->Expand(wxDataViewItem(Category(2)));
    FocusTree(frame);
    Press(WXK_HOME);
    for (int k = 0; k < 20 && frame->TreeView()->GetCurrentItem() != wxDataViewItem(Category(2));
         ++k) {
        Press(WXK_DOWN);
    }
    ASSERT_EQ(wxDataViewItem(Category(2)), frame->TreeView()->GetCurrentItem());
    Press(WXK_DOWN);
    EXPECT_EQ(wxDataViewItem(clock), frame->TreeView()->GetCurrentItem());
    wxTEST_DIALOG(Press(WXK_RETURN), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      EXPECT_EQ("Editing the asset Clock", d.GetTitle());
                      return CancelDialog(d);
                  }));
    Press(WXK_UP);
    const wxString category = Category(2)->m_asset_name;
    wxTEST_DIALOG(Press(WXK_RETURN), ExpectCategoryDialog([&category](EditCategoryModalDialog& d) {
                      EXPECT_EQ(category, d.m_old_name);
                      return CancelDialog(d);
                  }));
}

// Alt and a menu's letter open it; an item is chosen by its letter or with the arrows.
TEST_F(KeyboardWindow, MenusOpenWithAltAndLetters) {
    FocusTree(frame);
    frame->LogWindow()->SetValue("an old message");
    Press('s', wxMOD_ALT);
    Press('c');
    EXPECT_EQ("", frame->LogWindow()->GetValue()) << "Settings > Clear log was not chosen";

    FileChoiceScript files;
    files.Answer(std::nullopt);
    Press('f', wxMOD_ALT);
    Press(WXK_DOWN);  // past New, to Open...
    Press(WXK_RETURN);
    ASSERT_EQ(1u, files.requests.size());
    EXPECT_EQ(wxFD_OPEN, files.requests[0].style & wxFD_OPEN) << files.requests[0].message;
}

// Ctrl+Page Down and Ctrl+Page Up turn the pages, from the tree and the report list too;
// Tab and Shift+Tab reach the page tabs, where the arrows turn the pages.
TEST_F(KeyboardWindow, ThePagesTurnFromTheKeyboard) {
    wxNotebook* pages = frame->Pages();
    FocusTree(frame);
    Press(WXK_PAGEDOWN, wxMOD_CONTROL);
    EXPECT_EQ(1, pages->GetSelection());
    frame->ReportList()->SetFocus();
    Settle();
    Press(WXK_PAGEUP, wxMOD_CONTROL);
    EXPECT_EQ(0, pages->GetSelection());

    FocusTree(frame);
    for (int k = 0; k < 4 && wxWindow::FindFocus() != pages; ++k) {
        Press(WXK_TAB, wxMOD_SHIFT);
    }
    ASSERT_EQ(pages, wxWindow::FindFocus()) << "Shift+Tab did not reach the page tabs";
    Press(WXK_RIGHT);
    EXPECT_EQ(1, pages->GetSelection());
    Press(WXK_LEFT);
    EXPECT_EQ(0, pages->GetSelection());
}

// Tab from the tree reaches the buttons, and Space presses them; on the report page Tab
// reaches every column switch, and Space switches it.
TEST_F(KeyboardWindow, TabReachesTheButtonsAndTheColumnSwitches) {
    Select(Category(5));
    FocusTree(frame);
    PressTab();
    ASSERT_EQ(frame->FindWindow(ID_ADD_ASSET), wxWindow::FindFocus());
    wxTEST_DIALOG(Press(WXK_SPACE), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      EXPECT_EQ("Add new asset", d.GetTitle());
                      return CancelDialog(d);
                  }));
    for (int id : {ID_DELETE_ASSET, ID_CREATE_HTML_REPORT, ID_PRINT_REPORT}) {
        PressTab();
        EXPECT_EQ(frame->FindWindow(id), wxWindow::FindFocus()) << id;
    }

    frame->Pages()->SetSelection(1);
    frame->ReportList()->SetFocus();
    Settle();
    PressTab();
    EXPECT_EQ(frame->FindWindow(ID_DISPLAY_REPORT), wxWindow::FindFocus());
    const int switches[] = {
        ID_HIDE_PURCHASE_DATE, ID_HIDE_LOCATION,    ID_HIDE_INSURANCE_EXPIRY, ID_HIDE_PURCHASED_AT,
        ID_HIDE_MANUFACTURER,  ID_HIDE_MODEL,       ID_HIDE_WARRANTY_EXPIRY,  ID_HIDE_SERIAL_NUMBER,
        ID_HIDE_WEBSITE,       ID_HIDE_QUANTITY,    ID_HIDE_COST_PER_ITEM,    ID_HIDE_TOTAL_COST,
        ID_HIDE_IMAGE_FILE1,   ID_HIDE_IMAGE_FILE2, ID_HIDE_IMAGE_FILE3};
    for (int id : switches) {
        PressTab();
        EXPECT_EQ(frame->FindWindow(id), wxWindow::FindFocus()) << id;
    }
    // Back to "Hide Location", and Space hides the column.
    for (int k = 0; k < 13; ++k) {
        Press(WXK_TAB, wxMOD_SHIFT);
    }
    ASSERT_EQ(frame->FindWindow(ID_HIDE_LOCATION), wxWindow::FindFocus());
    Press(WXK_SPACE);
    EXPECT_FALSE(frame->IsListColumnShown(kListColLocation));
}

}  // namespace
