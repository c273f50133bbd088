// How a report page divides into the pieces the printer packs into pages.
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"
#include "support/model.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <wx/datetime.h>

namespace {

// A fixed day, so whether an expiry has passed does not depend on when the test runs: 01/01/2001
// is past by then and 01/01/2040 is still ahead.
const wxDateTime kToday(15, wxDateTime::Jun, 2026);

// Without a warranty, only the insurance expiry decides whether the report gives the asset a
// warning.
AssetFieldValues Asset(const wxString& name, const wxString& insurance_expiry) {
    return AssetValues(name).Insured(insurance_expiry).NoWarranty();
}

TEST(ReportOutline, HeadingsAndAssetBlocksCoverTheBodyInOrder) {
    ModelPtr model = NewModel();
    // Categories 0 and 4 get assets and the rest stay empty, which is why the expected outline
    // below has two headings.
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
    // Five pieces: a heading for category 0 with Clock and Radio, then a heading for category 4
    // with Table.
    ASSERT_EQ(kinds.size(), outline.pieces.size());
    const char* const names[] = {"", "Clock", "Radio", "", "Table"};
    // The pieces must tile the body. The first starts at head_end, each starts where the one
    // before ended, and the last ends at lines.size(), which is checked after the loop.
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
            // Only Radio, piece 2, gets a warning, because its insurance ran out in 2001, before
            // kToday.
            EXPECT_EQ(p == 2, text.Contains("Warning:")) << text;
        }
    }
    EXPECT_EQ(lines.size(), next);
}

TEST(ReportOutline, AnEmptyReportIsItsNoticeAndAForeignPageIsNotOutlined) {
    const std::vector<wxString> empty = BuildReportLines(*NewModel(), kToday);
    const ReportOutline outline = OutlineReport(empty);
    ASSERT_TRUE(outline.ok);
    // A model with no assets still outlines as ok, as a single kOther piece.
    ASSERT_EQ(1u, outline.pieces.size());
    EXPECT_EQ(ReportPiece::kOther, outline.pieces[0].kind);

    EXPECT_FALSE(OutlineReport({"<HTML><BODY>", "<P>Some other page</P>"}).ok);
    // A report with text added between its blocks is printed as a whole page instead.
    std::vector<wxString> edited = BuildReportLines(*NewModel(), kToday);
    // Inserting before the final line puts a paragraph that belongs to no piece into the body, so
    // the outline no longer accounts for every line and ok is false.
    edited.insert(edited.end() - 1, "<P>added by hand</P>");
    EXPECT_FALSE(OutlineReport(edited).ok);
}

}  // namespace
