// The report with its pictures embedded: only the cells of readable pictures change, each
// holding the file's own bytes under its own type; every other picture keeps the linked cell.
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"
#include "support/files.h"
#include "support/model.h"
#include "support/pictures.h"

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace {

namespace fs = std::filesystem;

// A fixed day keeps the built reports the same from run to run, so the two builds below can be
// compared line for line.
const wxDateTime kToday(15, wxDateTime::Jun, 2026);

// Decodes base64 with padding; false on any character or length base64 does not allow.
bool DecodeBase64(const std::string& text, std::string& bytes) {
    // A character's position in this string is its 6-bit value, and find returns npos for any
    // character outside it.
    static const std::string alphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Every 4 characters decode to 3 bytes, so a length that is not a multiple of 4 is refused
    // before anything is decoded.
    if (text.size() % 4 != 0) {
        return false;
    }
    bytes.clear();
    for (size_t i = 0; i < text.size(); i += 4) {
        unsigned value = 0;
        int padding = 0;
        for (size_t k = 0; k < 4; ++k) {
            const char c = text[i + k];
            const size_t digit = alphabet.find(c);
            // '=' counts as padding only in the last group and only at position 2 or 3. It still
            // shifts in six zero bits, so the group always fills 24 bits; for example, "AA=="
            // gives value 0 with padding 2, and so a single 0x00 byte.
            if (c == '=' && i + 4 == text.size() && k >= 2) {
                ++padding;
                value <<= 6;
            } else if (digit == std::string::npos || padding > 0) {
                return false;
            } else {
                value = (value << 6) | static_cast<unsigned>(digit);
            }
        }
        // The top 8 of the 24 bits always make a byte. One '=' drops the last byte and two drop
        // the last two, so "TWE=" yields "Ma".
        bytes += static_cast<char>(value >> 16);
        if (padding < 2) {
            bytes += static_cast<char>((value >> 8) & 0xFF);
        }
        if (padding < 1) {
            bytes += static_cast<char>(value & 0xFF);
        }
    }
    return true;
}

// Converts to UTF-8 so the picture lists can be compared with the std::string paths the test
// writes.
std::vector<std::string> Utf8(const std::vector<wxString>& texts) {
    std::vector<std::string> converted;
    for (const wxString& text : texts) {
        converted.push_back(text.utf8_string());
    }
    return converted;
}

// Quantity 1 at 10 each, plus three picture paths. The paths pass through FromUTF8 so that names
// with spaces or symbols reach the model unchanged.
AssetFieldValues WithPictures(const wxString& name, const std::string& image1,
                              const std::string& image2, const std::string& image3) {
    return AssetValues(name).Amount("1", "10").Pictures(
        wxString::FromUTF8(image1), wxString::FromUTF8(image2), wxString::FromUTF8(image3));
}

class ReportPicturesTest : public ::testing::Test {
protected:
    // Every test writes its pictures into this folder, so the test stops here if the scratch
    // folder has no path.
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    // The full path is returned as a string, which is the form the asset's picture fields take.
    std::string Picture(const std::string& name, const std::string& bytes) {
        WriteFileBytes(folder / name, bytes);
        return (folder / name).string();
    }

    ScratchDir m_scratch{"chattelbook-pictures"};
    // A reference into m_scratch. It is declared after m_scratch, so it is initialised after the
    // folder exists.
    const fs::path& folder = m_scratch.path;
};

TEST_F(ReportPicturesTest, ReadablePicturesAreEmbeddedAndEveryOtherCellStaysLinked) {
    using namespace test_pictures;
    // Each known type by its header, with lengths that need no, one and two padding
    // characters, and bytes that would break a text encoding (a null, 0xFF, 0x80).
    const std::string webp = "RIFF" + Le32(18) + "WEBPVP8L" + Le32(5) + "\x2F" + Le32(2 | 1 << 14) +
                             std::string(1, '\0');
    // Keyed by path, so iterating gives sorted order. paths[0] is a.png, paths[1] to paths[5] are
    // b.jpg through f.webp, and paths[6] is the name with spaces, because 'n' sorts after 'f'.
    const std::map<std::string, std::string> readable = {
        {Picture("a.png", PngHeader(1, 1) + std::string("\0\xff\x80", 3)), "image/png"},
        {Picture("b.jpg", JpegHeader(2, 1) + "rest"), "image/jpeg"},
        {Picture("c.gif", GifPicture("GIF89a", 1, 1)), "image/gif"},
        {Picture("d.gif", GifPicture("GIF87a", 2, 1) + "."), "image/gif"},
        {Picture("e.bmp", BmpHeader(1, -1)), "image/bmp"},
        {Picture("f.webp", webp), "image/webp"},
        {Picture("name with space & #.png", PngHeader(2, 2) + "xyz"), "image/png"},
    };
    const std::string text = Picture("notes.png", "just some text, no picture");
    // A RIFF container holding WAVE rather than WEBP. The RIFF wrapper and the .webp name alone do
    // not make a picture.
    const std::string riff_wave = Picture("sound.webp", std::string("RIFF\x10\0\0\0WAVEfmt ", 16));
    const std::string missing = (folder / "gone.png").string();
    const std::string directory = (folder / "pictures.png").string();
    // The directory and the fifo are both named .png but are not regular files, so neither may be
    // embedded.
    fs::create_directory(directory);
    const std::string fifo = (folder / "pipe.png").string();
    // mkfifo returns 0 on success, so the test stops if the fifo could not be made.
    ASSERT_EQ(0, ::mkfifo(fifo.c_str(), 0600));
    // Pictures the program refuses to read are not handed to a browser either: one larger than
    // the pixel limit, one a browser would show as TIFF, one whose header is cut short.
    const std::string too_large = Picture("too-large.png", PngHeader(20000, 20000));
    const std::string tiff = Picture("scan.tif", std::string("II*\0\x08\0\0\0", 8));
    const std::string cut = Picture("cut.gif", GifPicture("GIF89a", 1, 1).substr(0, 16));
    // Sparse: one byte over the cap, without taking the space.
    const std::string huge = Picture("huge.png", "\x89PNG\r\n\x1a\n");
    // The file keeps only the 8-byte signature it was written with and grows to
    // kMaxEmbeddedPictureBytes + 1, so it is refused for its size alone.
    fs::resize_file(huge, kMaxEmbeddedPictureBytes + 1);

    std::vector<std::string> paths;
    for (const auto& [path, type] : readable) {
        paths.push_back(path);
    }
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 0, WithPictures("one", paths[0], paths[1], paths[2]));
    // An empty second picture appears nowhere in the unreadable list below.
    AppendAssetTo(*model, 0, WithPictures("two", paths[3], "", paths[4]));
    AppendAssetTo(*model, 4, WithPictures("three", paths[5], paths[6], text));
    AppendAssetTo(*model, 4, WithPictures("four", missing, directory, fifo));
    // The http URL and, below, the data URI are absent from the unreadable list, so they are not
    // read as files.
    AppendAssetTo(*model, 9, WithPictures("five", huge, riff_wave, "http://example.org/x.png"));
    // A picture that failed once is listed once, wherever else it appears.
    AppendAssetTo(*model, 9, WithPictures("six", "data:image/png;base64,AAAA", missing, paths[0]));
    AppendAssetTo(*model, 9, WithPictures("seven", too_large, tiff, cut));

    std::vector<wxString> linked_unreadable;
    const std::vector<wxString> linked =
        BuildReportLines(*model, kToday, ReportPictures::kLinked, &linked_unreadable);
    // Calling with the default arguments gives the same lines as kLinked, and the linked build
    // lists nothing as unreadable.
    EXPECT_EQ(BuildReportLines(*model, kToday), linked);
    EXPECT_TRUE(linked_unreadable.empty());

    std::vector<wxString> unreadable;
    const std::vector<wxString> embedded =
        BuildReportLines(*model, kToday, ReportPictures::kEmbedded, &unreadable);
    // Embedding replaces cells in place and never adds or removes a line, so the two builds can be
    // compared index by index.
    ASSERT_EQ(linked.size(), embedded.size());
    const std::string kCellStart = "<TD WIDTH=\"33%\"><IMG SRC=\"";
    std::map<std::string, int> embedded_count;
    for (size_t i = 0; i < linked.size(); ++i) {
        if (linked[i] == embedded[i]) {
            continue;
        }
        const std::string line = embedded[i].utf8_string();
        SCOPED_TRACE(linked[i].utf8_string());
        // rfind with position 0 is a starts-with test: the changed line must open with the cell
        // prefix followed by "data:".
        ASSERT_EQ(0u, line.rfind(kCellStart + "data:", 0));
        // The type starts after the 5 characters of "data:", and the base64 text starts after the
        // 8 characters of ";base64,". For example, "data:image/png;base64,..." gives the type
        // "image/png".
        const size_t type_start = kCellStart.size() + 5;
        const size_t base64_start = line.find(";base64,", type_start) + 8;
        const size_t base64_end = line.find('"', base64_start);
        ASSERT_NE(std::string::npos, base64_end);
        // The linked cell, with the file's URL where the data URI is.
        const std::string linked_line = linked[i].utf8_string();
        const size_t linked_end = linked_line.find('"', kCellStart.size());
        // After the closing quote of SRC both lines must match, so only the picture's address
        // changed.
        EXPECT_EQ(linked_line.substr(linked_end), line.substr(base64_end));

        std::string bytes;
        ASSERT_TRUE(DecodeBase64(line.substr(base64_start, base64_end - base64_start), bytes));
        const std::string type = line.substr(type_start, base64_start - 8 - type_start);
        bool found = false;
        for (const auto& [path, expected_type] : readable) {
            // The decoded bytes are compared with each readable file's own bytes, so a data URI
            // holding anything else fails with "no picture has these bytes".
            if (ReadFileBytes(fs::path(path)) == bytes) {
                EXPECT_EQ(expected_type, type) << path;
                ++embedded_count[path];
                found = true;
            }
        }
        EXPECT_TRUE(found) << "no picture has these bytes";
    }
    // Every readable picture once, the first twice.
    for (const auto& [path, type] : readable) {
        // paths[0] is the first picture of "one" and the third of "six", so it is embedded in two
        // cells.
        EXPECT_EQ(path == paths[0] ? 2 : 1, embedded_count[path]) << path;
    }
    const std::vector<std::string> expected_unreadable = {
        text, missing, directory, fifo, huge, riff_wave, too_large, tiff, cut};
    // Listed in the order of first appearance, each once. "missing" is in both "four" and "six",
    // and the unreadable pictures of "four" come before "five" because assets follow their
    // categories, 0, 4 and then 9.
    EXPECT_EQ(expected_unreadable, Utf8(unreadable));

    // The file written line by line holds the same page.
    const fs::path streamed = folder / "streamed.htm";
    const fs::path listed = folder / "listed.htm";
    std::vector<wxString> written_unreadable;
    // WriteReport builds and writes in one pass, and its file must match, byte for byte, the file
    // written from the embedded line list.
    ASSERT_TRUE(WriteReport(streamed.string(), *model, kToday, nullptr, ReportPictures::kEmbedded,
                            &written_unreadable));
    ASSERT_TRUE(WriteReportFile(listed.string(), embedded, nullptr));
    EXPECT_TRUE(ReadFileBytes(streamed) == ReadFileBytes(listed));
    EXPECT_EQ(expected_unreadable, Utf8(written_unreadable));
}

TEST_F(ReportPicturesTest, RelativePathsAreReadFromTheCurrentFolderAndNoListIsNeeded) {
    const std::string png = test_pictures::PngHeader(1, 1) + "relative";
    Picture("here.png", png);
    const fs::path before = fs::current_path();
    // "here.png" and "not-here.png" are relative, so they are resolved against the current folder.
    // It is set back before the checks below run.
    fs::current_path(folder);
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 2, WithPictures("relative", "here.png", "not-here.png", ""));
    const std::vector<wxString> lines =
        BuildReportLines(*model, kToday, ReportPictures::kEmbedded, nullptr);
    fs::current_path(before);
    std::string joined;
    for (const wxString& line : lines) {
        joined += line.utf8_string() + "\n";
    }
    // The PNG signature in base64, read from the current folder.
    EXPECT_NE(std::string::npos, joined.find("SRC=\"data:image/png;base64,iVBORw0KGgo")) << joined;
    // The unreadable relative picture keeps a linked cell with its path exactly as written,
    // followed by the ALT text.
    EXPECT_NE(std::string::npos, joined.find("not-here.png\" ALT=\"image2\""));
}

}  // namespace
