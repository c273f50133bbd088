// The image area below the tree following the selection, and deleting assets by button
// and by the Delete key, with what the image area shows afterwards.
#include "editing_support.h"
#include "support/files.h"

#include <filesystem>

#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/utils.h>

namespace {

namespace fs = std::filesystem;

const char kCategoryDeleteMessage[] = "Category cannot be deleted";
const char kDeleteQuestion[] = "This deletion operation cannot be undone. Do you want to continue?";

ExpectMessage ExpectCategoryRefusal() {
    return ExpectMessage(kCategoryDeleteMessage, "Deletion warning", wxICON_EXCLAMATION | wxCENTRE);
}
ExpectMessage ExpectDeleteQuestion(int answer) {
    return ExpectMessage(kDeleteQuestion, "Warning!", wxYES_NO | wxCENTRE, answer);
}

// Pictures in three formats, each of its own size, made for the test in a folder of its
// own.
class ImageArea : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        ASSERT_FALSE(m_folder.empty());
        png = MakePicture("front.png", wxBITMAP_TYPE_PNG, wxSize(40, 30));
        jpeg = MakePicture("side view.jpg", wxBITMAP_TYPE_JPEG, wxSize(50, 20));
        tiff = MakePicture("back.tif", wxBITMAP_TYPE_TIFF, wxSize(30, 60));
        missing = Path("gone.png");
        not_a_picture = Path("notes.png");
        wxFFile notes(not_a_picture, "w");
        notes.Write("not a picture");
    }
    wxString Path(const char* name) const { return wxString((m_folder / name).string()); }
    wxString MakePicture(const char* name, wxBitmapType type, wxSize size) {
        wxImage image(size);
        image.SetRGB(wxRect(size), 200, 40, 40);
        const wxString path = Path(name);
        EXPECT_TRUE(image.SaveFile(path, type)) << path;
        return path;
    }

    MyAssetTreeModelNode* PutPictures(int k, const wxString& first, const wxString& second,
                                      const wxString& third) {
        AssetFieldValues fields;
        fields[kFieldAssetName] = "Lamp";
        fields[kFieldPurchaseDate] = "01/01/2020";
        fields[kFieldQuantity] = "1";  // the edit form takes plain amounts only
        fields[kFieldCostPerItem] = "0";
        fields[kFieldImageFile1] = first;
        fields[kFieldImageFile2] = second;
        fields[kFieldImageFile3] = third;
        return PutAsset(k, fields);
    }

    // Slot k (0 to 2) shows the picture of that size, captioned with its path.
    void ExpectPicture(int k, const wxString& path, wxSize size) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        wxBitmapButton* button = frame->m_image_buttons[k];
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(size, button->GetBitmap().GetSize());
        EXPECT_EQ("File: " + path, frame->m_image_captions[k]->GetLabelText());
        EXPECT_EQ(button->GetPosition() + wxPoint(0, 305),
                  frame->m_image_captions[k]->GetPosition());
    }
    void ExpectMissing(int k, const wxString& path) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        EXPECT_FALSE(frame->m_image_buttons[k]->IsShown());
        EXPECT_EQ("Image file " + path + " does not exist",
                  frame->m_image_captions[k]->GetLabelText());
    }
    void ExpectEmptySlot(int k) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        EXPECT_FALSE(frame->m_image_buttons[k]->IsShown());
        EXPECT_EQ("", frame->m_image_captions[k]->GetLabelText());
    }
    void ExpectEmptyArea() {
        EXPECT_FALSE(frame->m_images_shown);
        for (int k = 0; k < kImageSlots; ++k) {
            ExpectEmptySlot(k);
        }
    }

    wxString png, jpeg, tiff, missing, not_a_picture;

private:
    ScratchDir m_scratch{"chattelbook-images"};
    const fs::path& m_folder = m_scratch.path;
};

TEST_F(ImageArea, ThreePicturesOfThreeFormats) {
    Select(PutPictures(3, png, jpeg, tiff));
    EXPECT_TRUE(frame->m_images_shown);
    ExpectPicture(0, png, wxSize(40, 30));
    ExpectPicture(1, jpeg, wxSize(50, 20));
    ExpectPicture(2, tiff, wxSize(30, 60));
}

TEST_F(ImageArea, AMissingSecondFileIsNamedInItsCaption) {
    Select(PutPictures(3, png, missing, tiff));
    EXPECT_TRUE(frame->m_images_shown);
    ExpectPicture(0, png, wxSize(40, 30));
    ExpectMissing(1, missing);
    ExpectPicture(2, tiff, wxSize(30, 60));
    EXPECT_FALSE(frame->m_log_window->GetValue().empty());  // the toolkit's own complaint

    Select(PutPictures(3, not_a_picture, "", ""));
    EXPECT_FALSE(frame->m_images_shown);
    ExpectMissing(0, not_a_picture);
    ExpectEmptySlot(1);
    ExpectEmptySlot(2);
}

TEST_F(ImageArea, OnlyTheThirdPathSetAfterAnAssetWithThree) {
    Select(PutPictures(3, png, jpeg, tiff));
    Select(PutPictures(3, "", "", jpeg));
    EXPECT_TRUE(frame->m_images_shown);
    ExpectEmptySlot(0);
    ExpectEmptySlot(1);
    ExpectPicture(2, jpeg, wxSize(50, 20));
}

TEST_F(ImageArea, ACategoryAnAssetWithoutPicturesOrNothingEmptiesIt) {
    MyAssetTreeModelNode* lamp = PutPictures(3, png, jpeg, tiff);
    MyAssetTreeModelNode* bare = PutAsset(3, "Chair");
    const std::pair<const char*, std::function<void()>> selections[] = {
        {"category", [this] { Select(Category(3)); }},
        {"root", [this] { Select(Model().m_root); }},
        {"asset without pictures", [this, bare] { Select(bare); }},
        {"nothing", [this] { SelectNothing(); }},
    };
    for (const auto& [what, select] : selections) {
        SCOPED_TRACE(what);
        Select(lamp);
        ASSERT_TRUE(frame->m_images_shown);
        select();
        ExpectEmptyArea();
    }
    // Captions left by pictures that could not be loaded go as well.
    Select(PutPictures(3, missing, missing, ""));
    Select(Category(3));
    ExpectEmptyArea();
}

TEST_F(ImageArea, EditedPathsShowAtOnce) {
    MyAssetTreeModelNode* lamp = PutPictures(3, png, "", "");
    Select(lamp);
    const wxString new_second = jpeg;
    wxTEST_DIALOG(Activate(lamp), ExpectAssetDialog([&new_second](AddAssetModalDialog& d) {
                      d.m_image_text1->SetValue("");
                      d.m_image_text2->SetValue(new_second);
                      return ConfirmDialog(d);
                  }));
    ExpectEmptySlot(0);
    ExpectPicture(1, jpeg, wxSize(50, 20));
}

using DeleteAsset = ImageArea;

TEST_F(DeleteAsset, ACategoryOrTheRootIsRefusedByButtonAndByKey) {
    PutAsset(0, "Lamp");
    for (MyAssetTreeModelNode* node : {Category(0), Model().m_root}) {
        SCOPED_TRACE(node->m_asset_name);
        Select(node);
        MarkClean();
        wxTEST_DIALOG(SendButton(ID_DELETE_ASSET), ExpectCategoryRefusal());
        bool passed_on = true;
        wxTEST_DIALOG(passed_on = TypeInTree(WXK_DELETE), ExpectCategoryRefusal());
        EXPECT_FALSE(passed_on);
        EXPECT_EQ(kDefaultCategoryCount, static_cast<int>(Model().m_root->GetChildren().size()));
        EXPECT_EQ(1u, Model().CountAssets());
        ExpectClean();
    }
}

TEST_F(DeleteAsset, AnAssetGoesOnlyAfterYes) {
    MyAssetTreeModelNode* lamp = PutPictures(5, png, "", tiff);
    PutAsset(5, "Chair");
    Select(lamp);
    MarkClean();
    wxTEST_DIALOG(SendButton(ID_DELETE_ASSET), ExpectDeleteQuestion(wxNO));
    EXPECT_EQ(2u, Category(5)->GetChildren().size());
    ExpectClean();
    ExpectPicture(0, png, wxSize(40, 30));  // still selected, still shown

    wxTEST_DIALOG(SendButton(ID_DELETE_ASSET), ExpectDeleteQuestion(wxYES));
    ASSERT_EQ(1u, Category(5)->GetChildren().size());
    EXPECT_EQ("Chair", Category(5)->GetChildren()[0]->m_asset_name);
    ExpectModified();
    ExpectEmptyArea();
}

TEST_F(DeleteAsset, TheDeleteKeyAsksAndOtherKeysArePassedOn) {
    MyAssetTreeModelNode* lamp = PutAsset(5, "Lamp");
    Select(lamp);
    MarkClean();
    for (int key : {int('a'), int(WXK_DOWN), int(WXK_RETURN), int(WXK_BACK)}) {
        EXPECT_TRUE(TypeInTree(key)) << key;  // any dialog fails the test
    }
    ExpectClean();
    wxTEST_DIALOG(TypeInTree(WXK_DELETE), ExpectDeleteQuestion(wxNO));
    EXPECT_EQ(1u, Model().CountAssets());
    wxTEST_DIALOG(TypeInTree(WXK_DELETE), ExpectDeleteQuestion(wxYES));
    EXPECT_EQ(0u, Model().CountAssets());
    ExpectModified();
}

TEST_F(DeleteAsset, NothingSelectedAsksNothing) {
    PutAsset(5, "Lamp");
    SelectNothing();
    MarkClean();
    SendButton(ID_DELETE_ASSET);
    EXPECT_EQ(1u, Model().CountAssets());
    ExpectClean();
    ExpectEmptyArea();
}

}  // namespace
