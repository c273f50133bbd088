// The picture reader on every format it reads and on the hostile files: each good picture
// decoded upright and fitted into its box, each hostile one refused with the line that says
// why, a picture far over the limit refused before decoding, and the fuzz corpus replayed.
#include "gui/picture/picture_reader.h"
#include "support/files.h"
#include "support/pictures.h"

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(TEST_DATA_DIR) / "picture-corpus";
const wxSize kView(353, 300);  // the image area's

PictureRead Decode(const char* name, const wxSize& box = kView,
                   uint64_t max_pixels = kMaxPicturePixels) {
    return DecodePicture(ReadFileBytes(kCorpus / name), name, box, max_pixels);
}

// The colour of a pixel as one letter: R, G, B, W(hite), K (black), or ? for anything else.
char ColourAt(const wxImage& picture, int x, int y) {
    const int r = picture.GetRed(x, y);
    const int g = picture.GetGreen(x, y);
    const int b = picture.GetBlue(x, y);
    constexpr int kHigh = 200;
    constexpr int kLow = 60;
    if (r > kHigh && g > kHigh && b > kHigh) {
        return 'W';
    }
    if (r < kLow && g < kLow && b < kLow) {
        return 'K';
    }
    if (r > kHigh && g < kLow && b < kLow) {
        return 'R';
    }
    if (g > kHigh && r < kLow && b < kLow) {
        return 'G';
    }
    if (b > kHigh && r < kLow && g < kLow) {
        return 'B';
    }
    return '?';
}

// The first row's colours, left to right.
std::string TopRow(const wxImage& picture) {
    std::string colours;
    for (int x = 0; x < picture.GetWidth(); ++x) {
        colours += ColourAt(picture, x, 0);
    }
    return colours;
}

TEST(PictureReader, EachFormatDecodesUprightWithItsColours) {
    const struct {
        const char* name;
        wxSize size;
        const char* top_row;  // null where the colours are not the point
    } cases[] = {
        {"photo.png", {4, 3}, "RRRR"},
        {"alpha.png", {3, 3}, nullptr},
        {"palette.png", {5, 2}, "RGBGR"},
        {"grey.jpg", {8, 8}, nullptr},
        {"sideways.jpg", {8, 16}, nullptr},  // stored 16 x 8, tagged to turn a quarter
        {"still.gif", {3, 2}, "KRG"},
        {"animated.gif", {2, 2}, "KR"},  // the first picture of two
        {"rgb.bmp", {3, 2}, "RRR"},
        {"few-colours.bmp", {4, 2}, "BRKR"},  // the value 200 has no colour: black
        {"bitfields.bmp", {2, 2}, "BW"},
        {"core.bmp", {8, 2}, "KWKWKWKW"},
        {"rgb.tif", {3, 2}, "RRR"},
        {"icon.ico", {4, 4}, "KWKW"},
        {"png-icon.ico", {4, 3}, "RRRR"},
        {"pointer.cur", {4, 4}, "WKWK"},
        {"grey.pgm", {3, 2}, "K?W"},
        {"colour.ppm", {2, 1}, "RB"},
        {"text.pgm", {2, 2}, "KW"},
        {"text.ppm", {1, 2}, "R"},
        {"paletted.pcx", {3, 2}, "RGB"},
        {"rgb.pcx", {2, 2}, "RG"},
        {"rgb.tga", {3, 2}, "RGB"},
        {"rle.tga", {4, 1}, "RRRR"},
        {"mapped.tga", {2, 2}, "RB"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureRead read = Decode(c.name);
        ASSERT_TRUE(read.Ok()) << PictureProblemText(read.probe, c.name, false);
        EXPECT_EQ(PictureProblem::kNone, read.probe.problem);
        EXPECT_EQ(c.size, read.picture.GetSize());
        if (c.top_row) {
            EXPECT_EQ(c.top_row, TopRow(read.picture));
        }
    }
}

TEST(PictureReader, APictureLargerThanItsBoxIsScaledDownKeepingItsProportions) {
    const PictureRead small = Decode("photo.png", wxSize(2, 2));
    ASSERT_TRUE(small.Ok());
    EXPECT_EQ(wxSize(2, 2), small.picture.GetSize());  // 4 x 3 into 2 x 2: 2 x 1.5
    const PictureRead tall = Decode("sideways.jpg", wxSize(4, 4));
    ASSERT_TRUE(tall.Ok());
    EXPECT_EQ(wxSize(2, 4), tall.picture.GetSize());
}

TEST(PictureReader, HostileFilesAreRefusedWithTheLineThatSaysWhy) {
    const std::string kUnreadable = " is not a picture this program can read";
    const struct {
        const char* name;
        PictureProblem problem;
        std::string says;
    } cases[] = {
        {"tga-shaped.jpg", PictureProblem::kUnreadable, kUnreadable},
        {"tga-hazard.tga", PictureProblem::kUnreadable, kUnreadable},
        {"tga-map-start.tga", PictureProblem::kUnreadable, kUnreadable},
        {"gif-code-size.gif", PictureProblem::kUnreadable, kUnreadable},
        {"bmp-rle.bmp", PictureProblem::kUnreadable, kUnreadable},
        {"pcx-wide-lines.pcx", PictureProblem::kUnreadable, kUnreadable},
        {"pnm-maxval-0.pgm", PictureProblem::kUnreadable, kUnreadable},
        {"ico-offset-inside.ico", PictureProblem::kUnreadable, kUnreadable},
        {"lossless.webp", PictureProblem::kUnreadable, kUnreadable},  // no decoder for it
        {"gif-bomb.gif", PictureProblem::kTooLarge,
         " is too large: 62733 \u00D7 4557 pixels, at most 100 megapixels"},
        {"png-8000000.png", PictureProblem::kTooLarge,
         " is too large: 8000000 \u00D7 8000000 pixels, at most 100 megapixels"},
        {"jpeg-26000.jpg", PictureProblem::kTooLarge,
         " is too large: 26000 \u00D7 26000 pixels, at most 100 megapixels"},
        {"bmp-huge.bmp", PictureProblem::kTooLarge,
         " is too large: 40000 \u00D7 40000 pixels, at most 100 megapixels"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const wxString path = (kCorpus / c.name).string();
        const PictureRead read = ReadPicture(path, kView);
        EXPECT_FALSE(read.Ok());
        EXPECT_EQ(c.problem, read.probe.problem);
        EXPECT_EQ("Image file " + path + wxString::FromUTF8(c.says),
                  PictureProblemText(read.probe, path, false));
    }
    const wxString missing = (kCorpus / "gone.png").string();
    EXPECT_EQ("Image file " + missing + " does not exist",
              PictureProblemText(ReadPicture(missing, kView).probe, missing, false));
}

TEST(PictureReader, APngOf25000By25000PixelsIsRefusedFromItsHeader) {
    const std::string png = test_pictures::BlackPng(25000, 25000);
    const PictureRead read = DecodePicture(png, "huge.png", kView);
    EXPECT_FALSE(read.Ok());
    EXPECT_EQ(PictureProblem::kTooLarge, read.probe.problem);
    EXPECT_EQ(25000u, read.probe.width);
    // The same bytes as a picture within a raised limit decode: it is the size that refuses.
    const std::string small = test_pictures::BlackPng(500, 400);
    const PictureRead shown = DecodePicture(small, "small.png", kView);
    ASSERT_TRUE(shown.Ok());
    EXPECT_EQ(wxSize(353, 282), shown.picture.GetSize());
    EXPECT_EQ('K', ColourAt(shown.picture, 100, 100));
}

TEST(PictureReader, AJpegOver26000PixelsASideDecodesAtAnEighthWhenTheLimitAllowsIt) {
    // Only with the limit lifted: the reader otherwise refuses it from its header. The
    // decoder reduces it by eight while decoding (26000 to 3250), never holding it whole.
    const PictureRead read = Decode("jpeg-26000.jpg", kView, std::numeric_limits<uint64_t>::max());
    ASSERT_TRUE(read.Ok());
    EXPECT_EQ(wxSize(300, 300), read.picture.GetSize());
}

// Every seed and every input the fuzz target once faulted on, decoded as the fuzz target does:
// no fault under the sanitizers, and a picture only within its box and the limit.
TEST(PictureReader, FuzzCorpusAndRegressionsDecodeSafely) {
    test_pictures::ForEachFuzzInput([](const std::string& bytes) {
        const PictureRead read = DecodePicture(bytes, "input.tga", kView);
        EXPECT_EQ(read.Ok(), read.probe.Ok());
        if (read.Ok()) {
            EXPECT_LE(read.picture.GetWidth(), kView.x);
            EXPECT_LE(read.picture.GetHeight(), kView.y);
        }
    });
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    wxInitializer toolkit(argc, argv);
    if (!toolkit.IsOk()) {
        return 1;
    }
    wxInitAllImageHandlers();
    return RUN_ALL_TESTS();
}
