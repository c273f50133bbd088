// The picture probe: each format known by its content and its size read from the header, the
// hostile files refused before any decoding, a file probed as its bytes are, and the bytes
// handed to each decoder in the shape it takes safely.
#include "core/picture/picture_probe.h"
#include "support/files.h"
#include "support/pictures.h"

#include <cstdint>
#include <filesystem>
#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>

namespace {

namespace fs = std::filesystem;

const fs::path kCorpus = fs::path(TEST_DATA_DIR) / "picture-corpus";

std::string Corpus(const char* name) {
    return ReadFileBytes(kCorpus / name);
}

uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// A PNG file's first 33 bytes: signature and header chunk (its checksum is not read).
std::string PngHeader(uint32_t width, uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (uint32_t side : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes += static_cast<char>((side >> shift) & 0xFF);
        }
    }
    return bytes + std::string("\x08\x02\0\0\0\0\0\0\0", 9);
}

TEST(PictureProbe, EachFileOfTheCorpusIsKnownByItsContentWithTheSizeItsDecoderMakes) {
    using F = PictureFormat;
    using P = PictureProblem;
    const struct {
        const char* name;
        PictureFormat format;
        uint32_t width;
        uint32_t height;
        PictureProblem problem;
    } cases[] = {
        {"photo.png", F::kPng, 4, 3, P::kNone},
        {"alpha.png", F::kPng, 3, 3, P::kNone},
        {"palette.png", F::kPng, 5, 2, P::kNone},
        {"grey.jpg", F::kJpeg, 8, 8, P::kNone},
        {"sideways.jpg", F::kJpeg, 16, 8, P::kNone},
        {"still.gif", F::kGif, 3, 2, P::kNone},
        {"animated.gif", F::kGif, 2, 2, P::kNone},
        {"rgb.bmp", F::kBmp, 3, 2, P::kNone},
        {"few-colours.bmp", F::kBmp, 4, 2, P::kNone},
        {"bitfields.bmp", F::kBmp, 2, 2, P::kNone},
        {"core.bmp", F::kBmp, 8, 2, P::kNone},
        {"rgb.tif", F::kTiff, 3, 2, P::kNone},
        {"icon.ico", F::kIco, 4, 4, P::kNone},
        {"png-icon.ico", F::kIco, 4, 3, P::kNone},
        {"pointer.cur", F::kCur, 4, 4, P::kNone},
        {"grey.pgm", F::kPnm, 3, 2, P::kNone},
        {"colour.ppm", F::kPnm, 2, 1, P::kNone},
        {"text.pgm", F::kPnm, 2, 2, P::kNone},
        {"text.ppm", F::kPnm, 1, 2, P::kNone},
        {"paletted.pcx", F::kPcx, 3, 2, P::kNone},
        {"rgb.pcx", F::kPcx, 2, 2, P::kNone},
        {"rgb.tga", F::kTga, 3, 2, P::kNone},
        {"rle.tga", F::kTga, 4, 1, P::kNone},
        {"mapped.tga", F::kTga, 2, 2, P::kNone},
        {"lossless.webp", F::kWebp, 3, 2, P::kNone},
        // Too large, known from the header alone.
        {"gif-bomb.gif", F::kGif, 62733, 4557, P::kTooLarge},
        {"png-8000000.png", F::kPng, 8000000, 8000000, P::kTooLarge},
        {"jpeg-26000.jpg", F::kJpeg, 26000, 26000, P::kTooLarge},
        {"bmp-huge.bmp", F::kBmp, 40000, 40000, P::kTooLarge},
        // Refused: no signature and no TGA name, or what would fault the decoder.
        {"tga-shaped.jpg", F::kNone, 0, 0, P::kUnreadable},
        {"tga-hazard.tga", F::kTga, 4, 2, P::kUnreadable},
        {"tga-map-start.tga", F::kTga, 2, 2, P::kUnreadable},
        {"gif-code-size.gif", F::kGif, 2, 2, P::kUnreadable},
        {"bmp-rle.bmp", F::kBmp, 2, 2, P::kUnreadable},
        {"pcx-wide-lines.pcx", F::kPcx, 1, 2, P::kUnreadable},
        {"pnm-maxval-0.pgm", F::kPnm, 2, 2, P::kUnreadable},
        {"ico-offset-inside.ico", F::kIco, 0, 0, P::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PictureProbe probe = ProbePicture(Corpus(c.name), c.name);
        EXPECT_EQ(c.format, probe.format);
        EXPECT_EQ(c.problem, probe.problem);
        EXPECT_EQ(c.width, probe.width);
        EXPECT_EQ(c.height, probe.height);
    }
    // Turned upright by its Exif tag, the sideways photo shows taller than wide.
    const PictureProbe sideways = ProbePicture(Corpus("sideways.jpg"), "sideways.jpg");
    EXPECT_EQ(6, sideways.orientation);
    EXPECT_EQ(8u, sideways.ShownWidth());
    EXPECT_EQ(16u, sideways.ShownHeight());
}

TEST(PictureProbe, PicturesTheToolkitWritesAreKnownWithTheirSize) {
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    wxInitAllImageHandlers();
    ScratchDir scratch("chattelbook-picture-size");
    const struct {
        const char* name;
        wxBitmapType type;
        PictureFormat format;
    } cases[] = {
        {"wide.png", wxBITMAP_TYPE_PNG, PictureFormat::kPng},
        {"wide.jpg", wxBITMAP_TYPE_JPEG, PictureFormat::kJpeg},
        {"wide.bmp", wxBITMAP_TYPE_BMP, PictureFormat::kBmp},
        {"wide.tif", wxBITMAP_TYPE_TIFF, PictureFormat::kTiff},
        {"wide.pcx", wxBITMAP_TYPE_PCX, PictureFormat::kPcx},
        {"wide.ppm", wxBITMAP_TYPE_PNM, PictureFormat::kPnm},
        {"wide.tga", wxBITMAP_TYPE_TGA, PictureFormat::kTga},
        {"small.ico", wxBITMAP_TYPE_ICO, PictureFormat::kIco},
        {"small.cur", wxBITMAP_TYPE_CUR, PictureFormat::kCur},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Icons are at most 256 pixels a side.
        const bool icon = c.format == PictureFormat::kIco || c.format == PictureFormat::kCur;
        const wxSize size = icon ? wxSize(64, 16) : wxSize(400, 100);
        wxImage image(size);
        const wxString path = (scratch.path / c.name).string();
        ASSERT_TRUE(image.SaveFile(path, c.type));
        const PictureProbe probe = ProbePictureFile(path);
        EXPECT_EQ(c.format, probe.format);
        EXPECT_TRUE(probe.Ok());
        EXPECT_EQ(size, wxSize(probe.ShownWidth(), probe.ShownHeight()));
    }
}

TEST(PictureProbe, OnlyTheNameTgaMakesAFileWithoutSignatureATgaPicture) {
    const std::string tga = Corpus("rgb.tga");
    EXPECT_TRUE(ProbePicture(tga, "/pictures/Scan.TGA").Ok());
    for (const char* name : {"scan.jpg", "scan", "scan.tga.png", "/pictures.tga/scan"}) {
        SCOPED_TRACE(name);
        const PictureProbe probe = ProbePicture(tga, name);
        EXPECT_EQ(PictureFormat::kNone, probe.format);
        EXPECT_EQ(PictureProblem::kUnreadable, probe.problem);
    }
    // A signature decides, whatever the name says.
    EXPECT_EQ(PictureFormat::kPng, ProbePicture(Corpus("photo.png"), "photo.tga").format);
    EXPECT_EQ(PictureProblem::kUnreadable, ProbePicture("", "empty.tga").problem);
}

TEST(PictureProbe, TheLimitCountsPixelsWithoutOverflow) {
    const struct {
        uint32_t width;
        uint32_t height;
        PictureProblem problem;
    } cases[] = {
        {10000, 10000, PictureProblem::kNone},  // exactly 100 megapixels
        {10000, 10001, PictureProblem::kTooLarge},
        {100000000, 1, PictureProblem::kNone},
        {0x7FFFFFFF, 0x7FFFFFFF, PictureProblem::kTooLarge},  // the product needs 62 bits
        {0x80000000, 1, PictureProblem::kUnreadable},         // more than PNG allows
        {0, 5, PictureProblem::kUnreadable},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(c.problem, ProbePicture(PngHeader(c.width, c.height), "p.png").problem);
    }
    // The limit is the caller's to lower.
    EXPECT_EQ(PictureProblem::kTooLarge, ProbePicture(PngHeader(3, 3), "p.png", 8).problem);
    EXPECT_EQ(PictureProblem::kNone, ProbePicture(PngHeader(3, 3), "p.png", 9).problem);
}

TEST(PictureProbe, AFileIsProbedAsItsBytesAreAndAFileThatIsNotThereIsSaidToBeMissing) {
    for (const auto& entry : fs::directory_iterator(kCorpus)) {
        SCOPED_TRACE(entry.path().filename().string());
        const PictureProbe bytes = ProbePicture(ReadFileBytes(entry.path()), entry.path().string());
        const PictureProbe file = ProbePictureFile(entry.path().string());
        EXPECT_EQ(bytes.format, file.format);
        EXPECT_EQ(bytes.problem, file.problem);
        EXPECT_EQ(bytes.width, file.width);
        EXPECT_EQ(bytes.height, file.height);
        EXPECT_EQ(bytes.orientation, file.orientation);
    }
    ScratchDir scratch("chattelbook-probe");
    EXPECT_EQ(PictureProblem::kMissing,
              ProbePictureFile((scratch.path / "gone.png").string()).problem);
    // There, but no picture file: a folder, and a FIFO that no one writes to (not waited on).
    fs::create_directory(scratch.path / "folder.png");
    EXPECT_EQ(PictureProblem::kUnreadable,
              ProbePictureFile((scratch.path / "folder.png").string()).problem);
    const fs::path fifo = scratch.path / "pipe.png";
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    EXPECT_EQ(PictureProblem::kUnreadable, ProbePictureFile(fifo.string()).problem);
    // A JPEG whose frame header lies past a large Exif segment, read where it lies.
    std::string jpeg = Corpus("grey.jpg");
    const std::string exif = std::string("\xFF\xE1\xFF\xF0", 4) + std::string(0xFFEE, 'x');
    jpeg.insert(2, exif + exif + exif);
    WriteFileBytes(scratch.path / "after-exif.jpg", jpeg);
    const PictureProbe after_exif = ProbePictureFile((scratch.path / "after-exif.jpg").string());
    EXPECT_TRUE(after_exif.Ok());
    EXPECT_EQ(8u, after_exif.width);
}

TEST(PictureProbe, EachDecoderGetsTheBytesInTheShapeItTakesSafely) {
    const auto prepared = [](const char* name, PictureFormat* decoder) {
        const std::string bytes = Corpus(name);
        const PictureProbe probe = ProbePicture(bytes, name);
        EXPECT_TRUE(probe.Ok()) << name;
        return PreparedForDecoder(bytes, probe, decoder);
    };
    PictureFormat decoder = PictureFormat::kNone;

    // An animation is cut to its first picture, as version 87a, so that no further frame is
    // decoded whatever the rest of the file claims.
    const std::string animated = Corpus("animated.gif");
    const std::string gif = prepared("animated.gif", &decoder);
    EXPECT_EQ(PictureFormat::kGif, decoder);
    EXPECT_EQ("GIF87a", gif.substr(0, 6));
    EXPECT_EQ('\x3B', gif.back());
    EXPECT_LT(gif.size(), animated.size());
    EXPECT_EQ(animated.substr(6, gif.size() - 7), gif.substr(6, gif.size() - 7));

    // Two palette entries for pixel values up to 255: the palette is filled up to 256, and the
    // pixels start as far later as the palette grew.
    const std::string few = Corpus("few-colours.bmp");
    const std::string bmp = prepared("few-colours.bmp", &decoder);
    EXPECT_EQ(PictureFormat::kBmp, decoder);
    EXPECT_EQ(256u, Le32(bmp, 14 + 32));
    EXPECT_EQ(few.size() + 254 * 4, bmp.size());
    EXPECT_EQ(Le32(few, 10) + 254 * 4, Le32(bmp, 10));
    EXPECT_EQ(few.substr(Le32(few, 10)), bmp.substr(Le32(bmp, 10)));

    // Three colour masks after a basic header: the header counts them, and a fourth is added.
    const std::string bitfields = prepared("bitfields.bmp", &decoder);
    EXPECT_EQ(56u, Le32(bitfields, 14));
    EXPECT_EQ(70u, Le32(bitfields, 10));

    // A plain header, the samples as they were.
    EXPECT_EQ(std::string("P5\n3 2\n255\n") + std::string("\0\x80\xFF\xFF\x80\0", 6),
              prepared("grey.pgm", &decoder));
    EXPECT_EQ("P3\n1 2\n255\n255 0 0\n0 0 255\n", prepared("text.ppm", &decoder));

    // An icon of a PNG picture is that PNG; one of a bitmap, a directory of that one picture.
    const std::string png_icon = prepared("png-icon.ico", &decoder);
    EXPECT_EQ(PictureFormat::kPng, decoder);
    EXPECT_EQ("\x89PNG", png_icon.substr(0, 4));
    const std::string icon = prepared("icon.ico", &decoder);
    EXPECT_EQ(PictureFormat::kIco, decoder);
    EXPECT_EQ(1, icon[4]);
    EXPECT_EQ(22u, Le32(icon, 18));
    EXPECT_EQ(256u, Le32(icon, 22 + 32));

    const std::string photo = Corpus("photo.png");
    EXPECT_EQ(photo, prepared("photo.png", &decoder));
}

// Every seed and every input the fuzz target once faulted on: probed and prepared without
// fault under the sanitizers, and a picture accepted only with a size within the limit.
TEST(PictureProbe, FuzzCorpusAndRegressionsAreProbedSafely) {
    test_pictures::ForEachFuzzInput([](const std::string& bytes) {
        // As the fuzz target names every input: a file without signature taken as TGA.
        const PictureProbe probe = ProbePicture(bytes, "input.tga");
        if (probe.Ok()) {
            EXPECT_LE(uint64_t{probe.width} * probe.height, kMaxPicturePixels);
            PictureFormat decoder = PictureFormat::kNone;
            EXPECT_FALSE(PreparedForDecoder(bytes, probe, &decoder).empty());
        }
    });
}

}  // namespace
