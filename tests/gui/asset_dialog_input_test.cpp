// The asset and rename dialogs driven as a user drives them: keys typed into the shown
// dialog, dates typed under several locales, amounts as typed, the check box labels, and
// the picture chooser's filter as GTK applies it.
#include "editing_support.h"

#include <clocale>
#include <string>

#include <gtk/gtk.h>
#include <wx/filedlg.h>
#include <wx/uiaction.h>

#include "model/field_texts.h"

namespace {

using AssetDialogInput = EditingTest;

// Shows the dialog as ShowModal does (the test hook does not) and waits, for a bounded
// number of rounds, until one of its controls has the keyboard focus.
void ShowForTyping(wxDialog& dialog) {
    dialog.Show();
    dialog.Raise();
    constexpr int kRounds = 200;
    for (int round = 0; round < kRounds; ++round) {
        wxTheApp->Yield(true);
        const wxWindow* focus = wxWindow::FindFocus();
        if (focus && wxGetTopLevelParent(const_cast<wxWindow*>(focus)) == &dialog) {
            return;
        }
        wxMilliSleep(10);
    }
    ADD_FAILURE() << "the dialog never took the keyboard focus";
}

// Lets the toolkit deliver what the simulated keys and clicks queued.
void Settle() {
    for (int i = 0; i < 20; ++i) {
        wxTheApp->Yield(true);
        wxMilliSleep(5);
    }
}

void Type(const char* text) {
    wxUIActionSimulator keys;
    keys.Text(text);
    Settle();
}

void PressTab() {
    wxUIActionSimulator keys;
    keys.Char(WXK_TAB);
    Settle();
}

// Clicks the middle of a control with the mouse.
void ClickOn(wxWindow* control) {
    wxUIActionSimulator mouse;
    mouse.MouseMove(control->GetScreenRect().GetPosition() + control->GetSize() / 2);
    Settle();
    mouse.MouseClick();
    Settle();
}

// Puts the keyboard into a date field with its text selected, as a triple click does.
void TypeIntoDate(DateField* field, const char* text) {
    field->SetFocus();
    field->SelectAll();
    Settle();
    Type(text);
}

TEST_F(AssetDialogInput, EachDialogOpensWithTheKeyboardInItsFirstField) {
    AssetFieldValues radio;
    radio[kFieldAssetName] = "Radio";
    radio[kFieldPurchaseDate] = "01/02/2003";
    PutAsset(3, radio);
    Select(Category(3));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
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
                      return ConfirmDialog(d);
                  }));
    EXPECT_EQ("Audio", Category(3)->m_asset_name);
}

TEST_F(AssetDialogInput, CheckBoxLabelsShowWhole) {
    Select(Category(0));
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ShowForTyping(d);
                      for (wxCheckBox* box : {d.m_insured_check, d.m_warranty_check}) {
                          ClickOn(box);
                          EXPECT_TRUE(box->GetValue());
                          EXPECT_NE("", box->GetLabel());
                          EXPECT_GE(box->GetSize().x, box->GetBestSize().x) << box->GetLabel();
                      }
                      return CancelDialog(d);
                  }));
}

// The filter GTK builds from the wildcard the picture chooser asks for.
TEST_F(AssetDialogInput, ThePictureChooserListsImagesInAnyLetterCase) {
    Select(Category(0));
    FileChoiceScript files;
    files.Answer(std::nullopt);
    wxTEST_DIALOG(SendButton(ID_ADD_ASSET), ExpectAssetDialog([](AddAssetModalDialog& d) {
                      ClickButton(d, ID_BROWSE_IMAGE2);
                      return CancelDialog(d);
                  }));
    ASSERT_EQ(1u, files.requests.size());
    const FileChoiceRequest& request = files.requests[0];
    wxFileDialog dialog(frame, request.message, request.default_dir, request.default_file,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        request.name);
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(dialog.GetHandle()));
    ASSERT_NE(nullptr, filter);
    auto lists = [filter](const char* name) {
        GtkFileFilterInfo info = {};
        info.contains = GtkFileFilterFlags(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
        const std::string path = std::string("/home/me/Pictures/") + name;
        info.filename = path.c_str();
        info.display_name = name;
        return gtk_file_filter_filter(filter, &info) != FALSE;
    };
    for (const char* name :
         {"IMG_0001.JPG", "holiday.jpg", "scan.JPEG", "logo.png", "Logo.PNG", "old.gif", "old.Gif",
          "paint.bmp", "paint.BMP", "fax.tif", "fax.TIFF", "page.Tiff", "a b.jpeg"}) {
        EXPECT_TRUE(lists(name)) << name;
    }
    for (const char* name :
         {"notes.txt", "IMG_0001.JPG.txt", "photo.jpe", "drawing.svg", "jpg", "png.doc"}) {
        EXPECT_FALSE(lists(name)) << name;
    }
}

}  // namespace
