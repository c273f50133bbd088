// How a report page divides into the pieces the printer packs into pages, and the picture
// sizes it reads from the files' first bytes.
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"
#include "support/files.h"
#include "support/model.h"
#include "support/pictures.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

const wxDateTime kToday(15, wxDateTime::Jun, 2026);

AssetFieldValues Asset(const wxString& name, const wxString& insurance_expiry) {
    return AssetValues(name).Insured(insurance_expiry).NoWarranty();
}

TEST(ReportOutline, HeadingsAndAssetBlocksCoverTheBodyInOrder) {
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 0, Asset("Clock", "01/01/2040"));
    AppendAssetTo(*model, 0, Asset("Radio", "01/01/2001"));  // with a warning table
    AppendAssetTo(*model, 4, Asset("Table", "01/01/2040"));
    const std::vector<wxString> lines = BuildReportLines(*model, kToday);
    const ReportOutline outline = OutlineReport(lines);
    ASSERT_TRUE(outline.ok);
    EXPECT_TRUE(lines[outline.body_line].StartsWith("<BODY"));
    EXPECT_TRUE(lines[outline.head_end - 1].Contains("ASSET REPORT"));

    const std::vector<ReportPiece::Kind> kinds = {ReportPiece::kHeading, ReportPiece::kAsset,
                                                  ReportPiece::kAsset, ReportPiece::kHeading,
                                                  ReportPiece::kAsset};
    ASSERT_EQ(kinds.size(), outline.pieces.size());
    const char* const names[] = {"", "Clock", "Radio", "", "Table"};
    size_t next = outline.head_end;
    for (size_t p = 0; p < kinds.size(); ++p) {
        const ReportPiece& piece = outline.pieces[p];
        EXPECT_EQ(kinds[p], piece.kind) << p;
        EXPECT_EQ(next, piece.first) << "a gap or an overlap before piece " << p;
        next = piece.end;
        wxString text;
        for (size_t i = piece.first; i < piece.end; ++i) {
            text += lines[i];
        }
        if (piece.kind == ReportPiece::kAsset) {
            // The whole block: its name, its picture table, the warning where there is one.
            EXPECT_TRUE(text.Contains(wxString("> ") + names[p] + " <")) << text;
            EXPECT_TRUE(text.Contains("Space for image 3")) << text;
            EXPECT_EQ(p == 2, text.Contains("Warning:")) << text;
        }
    }
    EXPECT_EQ(lines.size(), next);
}

TEST(ReportOutline, AnEmptyReportIsItsNoticeAndAForeignPageIsNotOutlined) {
    const std::vector<wxString> empty = BuildReportLines(*NewModel(), kToday);
    const ReportOutline outline = OutlineReport(empty);
    ASSERT_TRUE(outline.ok);
    ASSERT_EQ(1u, outline.pieces.size());
    EXPECT_EQ(ReportPiece::kOther, outline.pieces[0].kind);

    EXPECT_FALSE(OutlineReport({"<HTML><BODY>", "<P>Some other page</P>"}).ok);
    // A report with text added between its blocks is printed as a whole page instead.
    std::vector<wxString> edited = BuildReportLines(*NewModel(), kToday);
    edited.insert(edited.end() - 1, "<P>added by hand</P>");
    EXPECT_FALSE(OutlineReport(edited).ok);
}

TEST(PictureSize, IsReadFromTheHeaderOfEachTypeTheReportShows) {
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    wxInitAllImageHandlers();
    ScratchDir scratch("chattelbook-picture-size");
    struct Case {
        const char* name;
        wxBitmapType type;
    };
    const Case cases[] = {{"wide.png", wxBITMAP_TYPE_PNG},
                          {"wide.jpg", wxBITMAP_TYPE_JPEG},
                          {"wide.bmp", wxBITMAP_TYPE_BMP}};
    constexpr int kWidth = 400;
    constexpr int kHeight = 100;
    wxImage image(kWidth, kHeight);
    for (const Case& c : cases) {
        const wxString path = (scratch.path / c.name).string();
        ASSERT_TRUE(image.SaveFile(path, c.type)) << c.name;
        int width = 0;
        int height = 0;
        EXPECT_TRUE(ReadPictureSize(path, &width, &height)) << c.name;
        EXPECT_EQ(kWidth, width) << c.name;
        EXPECT_EQ(kHeight, height) << c.name;
    }

    // The size of a GIF is its first picture's.
    WriteFileBytes(scratch.path / "wide.gif", test_pictures::GifPicture("GIF89a", kWidth, kHeight));
    int gif_width = 0;
    int gif_height = 0;
    EXPECT_TRUE(ReadPictureSize((scratch.path / "wide.gif").string(), &gif_width, &gif_height));
    EXPECT_EQ(wxSize(kWidth, kHeight), wxSize(gif_width, gif_height));

    // A photo's EXIF data with its thumbnail can come before the JPEG's frame.
    std::string jpeg = ReadFileBytes(scratch.path / "wide.jpg");
    constexpr size_t kExifBytes = 60000;
    std::string exif = "\xFF\xE1";
    exif += static_cast<char>((kExifBytes + 2) >> 8);
    exif += static_cast<char>((kExifBytes + 2) & 0xFF);
    exif += std::string(kExifBytes, 'x');
    jpeg.insert(2, exif);
    WriteFileBytes(scratch.path / "photo.jpg", jpeg);
    int width = 0;
    int height = 0;
    EXPECT_TRUE(ReadPictureSize((scratch.path / "photo.jpg").string(), &width, &height));
    EXPECT_EQ(wxSize(kWidth, kHeight), wxSize(width, height));

    WriteFileBytes(scratch.path / "notes.txt", std::string("not a picture"));
    EXPECT_FALSE(ReadPictureSize((scratch.path / "notes.txt").string(), &width, &height));
    EXPECT_FALSE(ReadPictureSize((scratch.path / "missing.png").string(), &width, &height));
    // A picture over the pixel limit has no size to print at: it is not printed.
    WriteFileBytes(scratch.path / "huge.png", test_pictures::PngHeader(8000000, 8000000));
    EXPECT_FALSE(ReadPictureSize((scratch.path / "huge.png").string(), &width, &height));
    // A photo stored sideways prints at its upright size.
    const std::string sideways =
        ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / "picture-corpus" / "sideways.jpg");
    WriteFileBytes(scratch.path / "sideways.jpg", sideways);
    EXPECT_TRUE(ReadPictureSize((scratch.path / "sideways.jpg").string(), &width, &height));
    EXPECT_EQ(wxSize(8, 16), wxSize(width, height));
}

}  // namespace
