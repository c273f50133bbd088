// The image area below the tree following the selection (photos scaled to fit and turned
// upright, the area scrolled back to the top), its picture cache, and deleting assets by
// button and by the Delete key, with what the image area shows afterwards.
#include "core/picture/picture_probe.h"
#include "editing_support.h"
#include "gui/editing/picture_cache.h"
#include "gui/picture/picture_reader.h"
#include "support/files.h"
#include "support/pictures.h"

#include <filesystem>
#include <string>

#include <glib.h>

#include <wx/bmpbuttn.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/mstream.h>
#include <wx/scrolwin.h>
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

// An Exif segment holding only an orientation entry, as a camera writes it in either byte
// order.
std::string ExifSegment(int orientation, bool little_endian) {
    const auto put16 = [little_endian](std::string& out, int value) {
        const char high = static_cast<char>(value >> 8), low = static_cast<char>(value & 0xFF);
        out += little_endian ? std::string{low, high} : std::string{high, low};
    };
    const auto put32 = [&put16, little_endian](std::string& out, int value) {
        put16(out, little_endian ? value & 0xFFFF : value >> 16);
        put16(out, little_endian ? value >> 16 : value & 0xFFFF);
    };
    std::string tiff = little_endian ? "II" : "MM";
    put16(tiff, 42);
    put32(tiff, 8);       // the first directory follows the header
    put16(tiff, 1);       // one entry:
    put16(tiff, 0x0112);  // orientation,
    put16(tiff, 3);       // a short,
    put32(tiff, 1);       // one of them,
    put16(tiff, orientation);
    put16(tiff, 0);  // padding of the value to four bytes
    put32(tiff, 0);  // no next directory
    const std::string contents = std::string("Exif\0\0", 6) + tiff;
    std::string segment = "\xFF\xE1";
    const int length = static_cast<int>(contents.size()) + 2;
    segment += static_cast<char>(length >> 8);
    segment += static_cast<char>(length & 0xFF);
    return segment + contents;
}

// The JPEG file's bytes with an Exif segment right after the start of the image.
std::string WithSegment(const std::string& jpeg, const std::string& segment) {
    return jpeg.substr(0, 2) + segment + jpeg.substr(2);
}

// Counts GTK's warnings and criticals; each still reaches the terminal as before.
int g_gtk_complaints = 0;
GLogWriterOutput CountComplaint(GLogLevelFlags level, const GLogField* fields, gsize count,
                                gpointer data) {
    if (level & (G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL)) {
        ++g_gtk_complaints;
    }
    return g_log_writer_default(level, fields, count, data);
}
int GtkComplaints() {
    static const bool counting = [] {
        g_log_set_writer_func(CountComplaint, nullptr, nullptr);
        return true;
    }();
    return counting ? g_gtk_complaints : 0;
}

int Orientation(const std::string& bytes) {
    // An exact copy, so that a read past the end is caught by the address sanitizer.
    const std::vector<unsigned char> exact(bytes.begin(), bytes.end());
    return JpegOrientation(exact.data(), exact.size());
}

TEST(PictureOrientation, IsReadFromTheExifSegmentOrTakenAsUpright) {
    wxImage small(8, 8);
    wxMemoryOutputStream saved;
    ASSERT_TRUE(small.SaveFile(saved, wxBITMAP_TYPE_JPEG));
    std::string jpeg(saved.GetLength(), '\0');
    saved.CopyTo(jpeg.data(), jpeg.size());

    for (int orientation = 1; orientation <= 8; ++orientation) {
        for (bool little_endian : {true, false}) {
            EXPECT_EQ(orientation,
                      Orientation(WithSegment(jpeg, ExifSegment(orientation, little_endian))))
                << orientation << (little_endian ? " II" : " MM");
        }
    }
    const std::string six = ExifSegment(6, true);
    const std::string xmp = std::string("\xFF\xE1\x00\x0A", 4) + "http:/" + "/x";
    std::string wrong_type = six;
    wrong_type[10 + 8 + 2 + 2] = 4;  // a long, not a short
    std::string too_many = six;
    too_many[10 + 8] = 9;  // claims nine entries, holds one
    std::string far_directory = six;
    far_directory[10 + 4] = 0x70;  // the first directory past the end
    const struct {
        const char* what;
        std::string bytes;
        int orientation;
    } cases[] = {
        {"no Exif segment", jpeg, 1},
        {"another APP1 segment before it", WithSegment(jpeg, xmp + six), 6},
        {"value out of range", WithSegment(jpeg, ExifSegment(9, true)), 1},
        {"value zero", WithSegment(jpeg, ExifSegment(0, false)), 1},
        {"entry of the wrong type", WithSegment(jpeg, wrong_type), 1},
        {"more entries claimed than held", WithSegment(jpeg, too_many), 6},
        {"directory past the end", WithSegment(jpeg, far_directory), 1},
        {"segment cut short", jpeg.substr(0, 2) + six.substr(0, 20), 1},
        {"segment longer than the file", jpeg.substr(0, 2) + "\xFF\xE1\xFF\xFF" + "Exif", 1},
        {"not a JPEG", "\x89PNG\r\n\x1A\n", 1},
        {"empty", "", 1},
        {"after the picture data", jpeg.substr(0, jpeg.size() - 2) + six + "\xFF\xD9", 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.orientation, Orientation(c.bytes)) << c.what;
    }
}

TEST(PictureOrientation, FittedSizeKeepsProportionsAndSmallPicturesAsTheyAre) {
    const wxSize view(353, 300);
    const std::pair<wxSize, wxSize> cases[] = {
        {{4000, 3000}, {353, 265}}, {{3000, 4000}, {225, 300}}, {{353, 300}, {353, 300}},
        {{40, 30}, {40, 30}},       {{4000, 10}, {353, 1}},     {{10, 4000}, {1, 300}},
        {{400, 300}, {353, 265}},   {{353, 301}, {352, 300}},
    };
    for (const auto& [picture, fitted] : cases) {
        EXPECT_EQ(fitted, FittedPictureSize(picture, view)) << picture.x << "x" << picture.y;
    }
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
    wxString Path(const std::string& name) const { return wxString((m_folder / name).string()); }
    wxString MakePicture(const char* name, wxBitmapType type, wxSize size) {
        wxImage image(size);
        image.SetRGB(wxRect(size), 200, 40, 40);
        const wxString path = Path(name);
        EXPECT_TRUE(image.SaveFile(path, type)) << path;
        return path;
    }

    MyAssetTreeModelNode* PutPictures(int k, const wxString& first, const wxString& second,
                                      const wxString& third) {
        return PutAsset(k, AssetValues("Lamp")
                               .PurchaseDate("01/01/2020")
                               .Amount("1", "0")  // the edit form takes plain amounts only
                               .Pictures(first, second, third));
    }

    // Slot k (0 to 2) shows the picture of that size, captioned with its path.
    void ExpectPicture(int k, const wxString& path, wxSize size) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        wxBitmapButton* button = frame->ImageButton(k);
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(size, button->GetBitmap().GetSize());
        EXPECT_EQ("File: " + path, frame->ImageCaption(k)->GetLabelText());
        EXPECT_EQ(button->GetParent()->GetPosition() + wxPoint(0, 305),
                  frame->ImageCaption(k)->GetPosition());
    }
    void ExpectMissing(int k, const wxString& path) { ExpectRefused(k, path, " does not exist"); }
    // Slot k shows no picture, and its caption says why.
    void ExpectRefused(int k, const wxString& path, const wxString& why) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        EXPECT_FALSE(frame->ImageButton(k)->IsShown());
        EXPECT_EQ("Image file " + path + why, frame->ImageCaption(k)->GetLabelText());
    }
    void ExpectEmptySlot(int k) {
        SCOPED_TRACE(wxString::Format("slot %d", k + 1));
        EXPECT_FALSE(frame->ImageButton(k)->IsShown());
        EXPECT_EQ("", frame->ImageCaption(k)->GetLabelText());
    }
    void ExpectEmptyArea() {
        EXPECT_FALSE(frame->ImagesShown());
        for (int k = 0; k < kImageSlots; ++k) {
            ExpectEmptySlot(k);
        }
    }

    // A photo in four coloured quarters (red, green / blue, white), saved as a JPEG with
    // the orientation tag given (none for 0).
    wxString MakeQuartered(const std::string& name, wxSize size, int orientation) {
        wxImage image(size);
        const int half_x = size.x / 2, half_y = size.y / 2;
        image.SetRGB(wxRect(0, 0, half_x, half_y), 255, 0, 0);
        image.SetRGB(wxRect(half_x, 0, size.x - half_x, half_y), 0, 255, 0);
        image.SetRGB(wxRect(0, half_y, half_x, size.y - half_y), 0, 0, 255);
        image.SetRGB(wxRect(half_x, half_y, size.x - half_x, size.y - half_y), 255, 255, 255);
        const wxString path = Path(name);
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_JPEG));
        if (orientation != 0) {
            WriteFileBytes(path, WithSegment(ReadFileBytes(path), ExifSegment(orientation, true)));
        }
        return path;
    }

    // The colours of the quarters of the picture shown in slot k, clockwise from the top
    // left, each as the nearest of red, green, blue and white.
    std::string ShownQuarters(int k) {
        const wxImage shown = frame->ImageButton(k)->GetBitmap().ConvertToImage();
        const int w = shown.GetWidth(), h = shown.GetHeight();
        std::string colours;
        for (const wxPoint& at : {wxPoint(w / 4, h / 4), wxPoint(3 * w / 4, h / 4),
                                  wxPoint(3 * w / 4, 3 * h / 4), wxPoint(w / 4, 3 * h / 4)}) {
            const int r = shown.GetRed(at.x, at.y), g = shown.GetGreen(at.x, at.y),
                      b = shown.GetBlue(at.x, at.y);
            constexpr int kBright = 128;
            colours += r > kBright && g > kBright && b > kBright ? 'W'
                       : r > kBright                             ? 'R'
                       : g > kBright                             ? 'G'
                       : b > kBright                             ? 'B'
                                                                 : '?';
        }
        return colours;
    }

    wxString png, jpeg, tiff, missing, not_a_picture;

private:
    ScratchDir m_scratch{"chattelbook-images"};
    const fs::path& m_folder = m_scratch.path;
};

TEST_F(ImageArea, ThreePicturesOfThreeFormats) {
    Select(PutPictures(3, png, jpeg, tiff));
    EXPECT_TRUE(frame->ImagesShown());
    ExpectPicture(0, png, wxSize(40, 30));
    ExpectPicture(1, jpeg, wxSize(50, 20));
    ExpectPicture(2, tiff, wxSize(30, 60));
}

TEST_F(ImageArea, AMissingSecondFileIsNamedInItsCaption) {
    Select(PutPictures(3, png, missing, tiff));
    EXPECT_TRUE(frame->ImagesShown());
    ExpectPicture(0, png, wxSize(40, 30));
    ExpectMissing(1, missing);
    ExpectPicture(2, tiff, wxSize(30, 60));
    EXPECT_FALSE(frame->LogWindow()->GetValue().empty());  // the toolkit's own complaint

    Select(PutPictures(3, not_a_picture, "", ""));
    EXPECT_FALSE(frame->ImagesShown());
    ExpectRefused(0, not_a_picture, " is not a picture this program can read");
    ExpectEmptySlot(1);
    ExpectEmptySlot(2);
}

TEST_F(ImageArea, OnlyTheThirdPathSetAfterAnAssetWithThree) {
    Select(PutPictures(3, png, jpeg, tiff));
    Select(PutPictures(3, "", "", jpeg));
    EXPECT_TRUE(frame->ImagesShown());
    ExpectEmptySlot(0);
    ExpectEmptySlot(1);
    ExpectPicture(2, jpeg, wxSize(50, 20));
}

TEST_F(ImageArea, ACategoryAnAssetWithoutPicturesOrNothingEmptiesIt) {
    MyAssetTreeModelNode* lamp = PutPictures(3, png, jpeg, tiff);
    MyAssetTreeModelNode* bare = PutAsset(3, "Chair");
    const std::pair<const char*, std::function<void()>> selections[] = {
        {"category", [this] { Select(Category(3)); }},
        {"root", [this] { Select(Model().GetRootNode()); }},
        {"asset without pictures", [this, bare] { Select(bare); }},
        {"nothing", [this] { SelectNothing(); }},
    };
    for (const auto& [what, select] : selections) {
        SCOPED_TRACE(what);
        Select(lamp);
        ASSERT_TRUE(frame->ImagesShown());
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

TEST_F(ImageArea, APhonePhotoIsScaledDownToFitAndShowsTheRightWayUp) {
    // A 12-megapixel photo with a dark frame around a light middle: shown whole, the frame
    // is at its edges; a piece of its middle would be light all over.
    const wxSize photo_size(4000, 3000);
    wxImage photo(photo_size);
    photo.SetRGB(wxRect(photo_size), 0, 0, 0);
    photo.SetRGB(wxRect(wxPoint(400, 400), photo_size - wxSize(800, 800)), 255, 255, 255);
    const wxString whole = Path("phone.jpg");
    ASSERT_TRUE(photo.SaveFile(whole, wxBITMAP_TYPE_JPEG));
    // Stored sideways, as a phone held upright keeps it, with the tag that turns it upright.
    const wxString sideways = MakeQuartered("sideways.jpg", photo_size, 6);

    Select(PutPictures(3, whole, sideways, png));
    ExpectPicture(0, whole, wxSize(353, 265));
    const wxImage shown = frame->ImageButton(0)->GetBitmap().ConvertToImage();
    EXPECT_LT(shown.GetRed(5, 5), 64);
    EXPECT_LT(shown.GetRed(347, 259), 64);
    EXPECT_GT(shown.GetRed(176, 132), 192);
    ExpectPicture(1, sideways, wxSize(225, 300));
    EXPECT_EQ("BRGW", ShownQuarters(1));
    ExpectPicture(2, png, wxSize(40, 30));  // a picture that fits keeps its size

    // Laid out again, as a resized window is, each caption stays below its picture.
    frame->PictureArea()->Layout();
    ExpectPicture(0, whole, wxSize(353, 265));
    ExpectPicture(2, png, wxSize(40, 30));
}

TEST_F(ImageArea, EveryOrientationTagShowsThePictureUpright) {
    // Quarters clockwise from the top left as the picture shows, for a stored picture of
    // red, green / blue, white.
    const std::pair<int, const char*> cases[] = {
        {0, "RGWB"}, {1, "RGWB"}, {2, "GRBW"}, {3, "WBRG"}, {4, "BWGR"},
        {5, "RBWG"}, {6, "BRGW"}, {7, "WGRB"}, {8, "GWBR"},
    };
    const wxSize stored(80, 40);
    for (const auto& [orientation, quarters] : cases) {
        SCOPED_TRACE(wxString::Format("orientation %d", orientation));
        const wxString path =
            MakeQuartered("tag" + std::to_string(orientation) + ".jpg", stored, orientation);
        Select(PutPictures(3, path, "", ""));
        const bool turned = orientation >= 5;
        ExpectPicture(0, path, turned ? wxSize(stored.y, stored.x) : stored);
        EXPECT_EQ(quarters, ShownQuarters(0));
    }
}

TEST_F(ImageArea, AnotherSelectionStartsAtTheTopOfThePictures) {
    MyAssetTreeModelNode* lamp = PutPictures(3, png, jpeg, tiff);
    MyAssetTreeModelNode* chair = PutPictures(4, tiff, "", "");
    // A small window: the pictures scroll. It may be made that small once it is on screen.
    const wxSize small(800, 600);
    const wxLongLong give_up = wxGetLocalTimeMillis() + 3000;
    while (frame->GetMinSize() != small && wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    frame->SetSize(small);
    wxScrolledWindow* area = frame->PictureArea();
    while (area->GetClientSize().y >= area->GetVirtualSize().y &&
           wxGetLocalTimeMillis() < give_up) {
        wxTheApp->Yield(true);
        wxMilliSleep(10);
    }
    ASSERT_LT(area->GetClientSize().y, area->GetVirtualSize().y);
    const int complaints = GtkComplaints();

    const std::pair<const char*, std::function<void()>> selections[] = {
        {"another asset", [&] { Select(chair); }},
        {"a category", [&] { Select(Category(3)); }},
    };
    for (const auto& [what, select] : selections) {
        SCOPED_TRACE(what);
        Select(lamp);
        area->Scroll(0, 10);
        Pump();
        ASSERT_GT(area->GetViewStart().y, 0);
        select();
        Pump();
        EXPECT_EQ(wxPoint(0, 0), area->GetViewStart());
        // Scrolled with some pictures hidden, as the mouse wheel would.
        area->Scroll(0, 10);
        Pump();
    }
    EXPECT_EQ(complaints, GtkComplaints()) << "GTK complained on the terminal";

    // Only the third picture, out of sight to the right in so narrow a window: it is
    // brought into view.
    Select(PutPictures(4, "", "", png));
    Pump();
    wxWindow* third = frame->ImageButton(2)->GetParent();
    EXPECT_GT(area->GetViewStart().x, 0);
    EXPECT_EQ(0, area->GetViewStart().y);
    EXPECT_GE(third->GetPosition().x, 0);
    EXPECT_LE(third->GetRect().GetRight(), area->GetClientSize().x);
    Select(lamp);
    EXPECT_EQ(wxPoint(0, 0), area->GetViewStart());
}

TEST_F(ImageArea, HostilePicturesAreRefusedInTheirCaptionsAndTheOthersStillShow) {
    const auto hostile = [this](const char* name) {
        const wxString path = Path(name);
        WriteFileBytes(
            path, ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / "picture-corpus" / name));
        return path;
    };
    // A TGA-shaped file named .jpg (the toolkit's TGA decoder faults on it), 55 bytes that
    // decode as 62733 x 4557 pixels, a PNG header claiming 8,000,000 pixels a side, a JPEG of
    // 26000 x 26000 in 2.3 KB, and a real PNG of 25000 x 25000 pixels.
    const wxString tga_shaped = hostile("tga-shaped.jpg");
    const wxString bomb = hostile("gif-bomb.gif");
    const wxString png_header = hostile("png-8000000.png");
    const wxString jpeg = hostile("jpeg-26000.jpg");
    const wxString huge_png = Path("huge.png");
    WriteFileBytes(huge_png, test_pictures::BlackPng(25000, 25000));

    const wxString kUnreadable = " is not a picture this program can read";
    const auto too_large = [](const char* size) {
        return wxString::FromUTF8(" is too large: ") + wxString::FromUTF8(size) +
               " pixels, at most 100 megapixels";
    };
    Select(PutPictures(3, tga_shaped, bomb, png_header));
    EXPECT_FALSE(frame->ImagesShown());
    ExpectRefused(0, tga_shaped, kUnreadable);
    ExpectRefused(1, bomb, too_large("62733 \u00D7 4557"));
    ExpectRefused(2, png_header, too_large("8000000 \u00D7 8000000"));

    Select(PutPictures(3, jpeg, png, huge_png));
    EXPECT_TRUE(frame->ImagesShown());
    ExpectRefused(0, jpeg, too_large("26000 \u00D7 26000"));
    ExpectPicture(1, png, wxSize(40, 30));
    ExpectRefused(2, huge_png, too_large("25000 \u00D7 25000"));
}

TEST(PictureCache, KeepsAPictureUntilItsFileChanges) {
    ScratchDir scratch("chattelbook-cache");
    const auto make = [&scratch](const char* name, wxSize size, unsigned char red) {
        wxImage image(size);
        image.SetRGB(wxRect(size), red, 0, 0);
        const wxString path = wxString((scratch.path / name).string());
        EXPECT_TRUE(image.SaveFile(path, wxBITMAP_TYPE_PNG));
        return path;
    };
    const wxSize view(353, 300);
    const wxString first = make("first.png", wxSize(40, 30), 200);
    const wxString second = make("second.png", wxSize(40, 30), 200);
    const wxString third = make("third.png", wxSize(40, 30), 200);

    PictureCache cache(2);
    const wxBitmap shown = cache.Get(first, view);
    ASSERT_TRUE(shown.IsOk());
    EXPECT_TRUE(shown.IsSameAs(cache.Get(first, view)));  // not read again

    // The same path written again, with another picture and another time.
    make("first.png", wxSize(50, 20), 100);
    const wxDateTime later = wxDateTime::Now() + wxTimeSpan::Minutes(1);
    ASSERT_TRUE(wxFileName(first).SetTimes(nullptr, &later, nullptr));
    const wxBitmap changed = cache.Get(first, view);
    EXPECT_FALSE(changed.IsSameAs(shown));
    EXPECT_EQ(wxSize(50, 20), changed.GetSize());
    EXPECT_EQ(100, changed.ConvertToImage().GetRed(0, 0));

    // Only the most recently shown stay.
    cache.Get(second, view);
    cache.Get(third, view);
    EXPECT_EQ(2u, cache.Count());
    EXPECT_FALSE(changed.IsSameAs(cache.Get(first, view)));

    // A file that has gone is not shown from the cache.
    wxRemoveFile(first);
    wxLogNull no_frame_to_log_to;
    EXPECT_FALSE(cache.Get(first, view).IsOk());
}

using DeleteAsset = ImageArea;

TEST_F(DeleteAsset, ACategoryOrTheRootIsRefusedByButtonAndByKey) {
    PutAsset(0, "Lamp");
    for (MyAssetTreeModelNode* node : {Category(0), Model().GetRootNode()}) {
        SCOPED_TRACE(node->m_asset_name);
        Select(node);
        MarkClean();
        wxTEST_DIALOG(SendButton(ID_DELETE_ASSET), ExpectCategoryRefusal());
        bool passed_on = true;
        wxTEST_DIALOG(passed_on = TypeInTree(WXK_DELETE), ExpectCategoryRefusal());
        EXPECT_FALSE(passed_on);
        EXPECT_EQ(kDefaultCategoryCount,
                  static_cast<int>(Model().GetRootNode()->GetChildren().size()));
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
