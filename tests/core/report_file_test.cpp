// Writing the report to a file: the exact bytes of a known tree, replacing an old report,
// and failures (a path that cannot be written, a write that stops half-way) that leave
// what was there before.
#include "core/document/safe_save.h"
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"
#include "support/files.h"
#include "support/model.h"

#include <filesystem>
#include <sstream>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>

#include <wx/datetime.h>
#include <wx/filesys.h>
#include <wx/fs_mem.h>
#include <wx/uri.h>

namespace {

namespace fs = std::filesystem;

const wxDateTime kToday(15, wxDateTime::Jun, 2026);
constexpr int kArt = 1;  // the category the report tests fill

// A fresh folder for one test, removed afterwards.
class ReportFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(folder.empty()); }

    std::vector<fs::path> FolderContents() const {
        std::vector<fs::path> contents;
        for (const auto& entry : fs::directory_iterator(folder)) {
            contents.push_back(entry.path().filename());
        }
        return contents;
    }

    ScratchDir m_scratch{"chattelbook-report"};
    const fs::path& folder = m_scratch.path;
};

// The tree of the fixture two_assets.htm: "Art" with a clock and a watercolour.
ModelPtr TwoAssetTree() {
    ModelPtr model = NewModel();
    const AssetFieldValues clock = {"Mantel clock",
                                    "Brass, 1890s",
                                    "12/03/2015",
                                    "Lounge",
                                    "Yes",
                                    "01/02/2030",
                                    "Auction house",
                                    "Smith Clocks",
                                    "M-12",
                                    "Yes",
                                    "03/04/2031",
                                    "SN-0042",
                                    "http://example.com/clock",
                                    "3",
                                    "19.99",
                                    "/home/ann/clock.jpg",
                                    "",
                                    ""};
    const AssetFieldValues painting = {"Watercolour",
                                       "Harbour at dusk",
                                       "01/05/2018",
                                       "Hall",
                                       "No",
                                       "Not insured",
                                       "Gallery",
                                       "",
                                       "",
                                       "Yes",
                                       "01/01/2020",
                                       "",
                                       "",
                                       "2",
                                       "1250",
                                       "",
                                       "",
                                       ""};
    for (const AssetFieldValues* values : {&clock, &painting}) {
        AppendAssetTo(*model, kArt, *values);
    }
    return model;
}

TEST_F(ReportFile, TwoAssetsGiveTheFixturesBytes) {
    const fs::path path = folder / "report.htm";
    wxString error;
    ASSERT_TRUE(WriteReportFile(path.string(), BuildReportLines(*TwoAssetTree(), kToday), &error))
        << error;
    EXPECT_EQ(ReadFileBytes(fs::path(TEST_DATA_DIR) / "report" / "two_assets.htm"),
              ReadFileBytes(path));
}

TEST_F(ReportFile, IsUtf8AndReplacesAnOldReportWhole) {
    const fs::path path = folder / "report.htm";
    WriteFileBytes(path, std::string(100000, 'x'));
    const std::vector<wxString> lines = {wxString::FromUTF8("Caf\xc3\xa9 \xe2\x82\xac 5"), "end"};
    ASSERT_TRUE(WriteReportFile(path.string(), lines, nullptr));
    EXPECT_EQ("Caf\xc3\xa9 \xe2\x82\xac 5\nend\n", ReadFileBytes(path));
    EXPECT_EQ(std::vector<fs::path>{"report.htm"}, FolderContents());
    // Readable by others as a file the user saved normally is (no private temp-file mode).
    EXPECT_NE(fs::perms::none, fs::status(path).permissions() & fs::perms::others_read);
}

// The report's own encoder against the toolkit's: every UTF-8 length at its bounds, and
// lines the encoder leaves to the toolkit (a null character, a lone surrogate, a value past
// U+10FFFF) give the same bytes as the toolkit's conversion.
TEST_F(ReportFile, LinesAreEncodedAsTheToolkitEncodesThem) {
    const wchar_t* const texts[] = {
        L"A~\x7f", L"\x80\xe9\x7ff", L"\x800\x20ac\xd7ff\xe000\xffff", L"\x10000\x1d11e\x10ffff",
        L"",
    };
    std::vector<wxString> lines(std::begin(texts), std::end(texts));
    lines.push_back(wxString(L"a\0b", 3));
    lines.push_back(wxString(L"x") + wxUniChar(0xD800) + "y");
    lines.push_back(wxString(L"x") + wxUniChar(0x110000) + "y");
    std::string expected;
    for (const wxString& line : lines) {
        const wxScopedCharBuffer bytes = line.utf8_str();
        expected.append(bytes.data(), bytes.length());
        expected += '\n';
    }
    const fs::path path = folder / "report.htm";
    ASSERT_TRUE(WriteReportFile(path.string(), lines, nullptr));
    EXPECT_EQ(expected, ReadFileBytes(path));
}

TEST_F(ReportFile, UnwritablePathsAreReportedAndTouchNothing) {
    const fs::path missing_folder = folder / "missing" / "report.htm";
    const fs::path a_folder = folder / "sub";
    fs::create_directories(a_folder);
    for (const fs::path& path : {missing_folder, a_folder, fs::path()}) {
        wxString error;
        EXPECT_FALSE(WriteReportFile(path.string(), {"line"}, &error)) << path;
        EXPECT_EQ(kReportOpenError, error) << path;
    }
    EXPECT_TRUE(fs::is_directory(a_folder));
    EXPECT_EQ(std::vector<fs::path>{"sub"}, FolderContents());
}

TEST_F(ReportFile, AWriteFailingHalfWayIsReportedAndKeepsTheOldReport) {
    const fs::path path = folder / "report.htm";
    const std::string old_report = "<HTML>the last good report</HTML>\n";
    WriteFileBytes(path, old_report);
    const std::vector<wxString> lines = BuildReportLines(*TwoAssetTree(), kToday);

    const size_t full_size =
        ReadFileBytes(fs::path(TEST_DATA_DIR) / "report" / "two_assets.htm").size();
    for (size_t budget : {size_t{0}, size_t{700}, full_size - 1}) {
        ScopedSaveByteLimit full_disk(budget);
        wxString error;
        EXPECT_FALSE(WriteReportFile(path.string(), lines, &error)) << budget;
        EXPECT_EQ(wxString::Format(kReportWriteError, path.string()), error);
        EXPECT_EQ(old_report, ReadFileBytes(path)) << budget;
        EXPECT_EQ(std::vector<fs::path>{"report.htm"}, FolderContents()) << budget;
    }

    // Nothing was there before: nothing is there after.
    fs::remove(path);
    ScopedSaveByteLimit full_disk(100);
    EXPECT_FALSE(WriteReportFile(path.string(), lines, nullptr));
    EXPECT_TRUE(FolderContents().empty());
}

// The picture sources of a report written elsewhere lead to the files, read as a browser
// reads a URL relative to the page and as the toolkit's HTML engine (preview, printing)
// opens it; a relative path is found in the folder the program runs in.
TEST_F(ReportFile, PictureSourcesLeadToTheFilesWithOddNames) {
    const fs::path pictures = folder / "pictures #1";
    const fs::path reports = folder / "reports";
    fs::create_directories(pictures);
    fs::create_directories(reports);
    const std::string names[] = {"no #2.jpg", "what?.jpg", "100%25.jpg", "back\\slash.jpg",
                                 "caf\xc3\xa9.jpg"};
    ModelPtr model = NewModel();
    std::vector<fs::path> expected;
    for (size_t i = 0; i < std::size(names); ++i) {
        expected.push_back(pictures / names[i]);
        WriteFileBytes(expected.back(), "picture " + std::to_string(i));
        // The last one relative to the current folder.
        const bool relative = i + 1 == std::size(names);
        AppendAssetTo(*model, kArt,
                      AssetValues("Item").Pictures(
                          wxString::FromUTF8(relative ? ("pictures #1/" + names[i]).c_str()
                                                      : expected.back().string().c_str())));
    }
    const fs::path report = reports / "report.htm";
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    wxString error;
    const bool written = WriteReport(report.string(), *model, kToday, &error);
    fs::current_path(previous);
    ASSERT_TRUE(written) << error;

    std::vector<wxString> sources;
    std::istringstream page(ReadFileBytes(report));
    for (std::string line; std::getline(page, line);) {
        const std::string start = "<IMG SRC=\"";
        const size_t at = line.find(start);
        if (at != std::string::npos) {
            const size_t from = at + start.size();
            sources.push_back(wxString::FromUTF8(line.substr(from, line.find('"', from) - from)));
        }
    }
    ASSERT_EQ(expected.size(), sources.size());
    const wxURI page_address("file://" + reports.string() + "/report.htm");
    wxFileSystem::AddHandler(new wxLocalFSHandler);
    wxFileSystem files;
    files.ChangePathTo(wxString(report.string()));
    for (size_t i = 0; i < sources.size(); ++i) {
        SCOPED_TRACE(expected[i].string());
        wxURI address(sources[i]);
        address.Resolve(page_address);
        EXPECT_EQ("file", address.GetScheme());
        EXPECT_EQ(expected[i].string(), wxURI::Unescape(address.GetPath()).utf8_string());
        std::unique_ptr<wxFSFile> opened(files.OpenFile(sources[i]));
        ASSERT_TRUE(opened);
        char bytes[32] = {};
        opened->GetStream()->Read(bytes, sizeof bytes - 1);
        EXPECT_EQ("picture " + std::to_string(i), std::string(bytes));
    }
    wxFileSystem::CleanUpHandlers();
}

// A value longer than the writer's buffer goes through its growth path whole, also with
// characters of several bytes, directly and from lines made first.
TEST_F(ReportFile, AValueLongerThanTheWriteBufferIsWrittenWhole) {
    ModelPtr model = NewModel();
    const wxString pattern = L"Brass \x20ac \x1d11e, ";
    wxString description;
    while (description.length() < 80000) {
        description += pattern;
    }
    description.Truncate(80000);
    AppendAssetTo(*model, kArt, AssetValues("Long").Description(description));
    const std::vector<wxString> lines = BuildReportLines(*model, kToday);
    std::string expected;
    for (const wxString& line : lines) {
        expected += line.utf8_string() + "\n";
    }
    const std::string described = "<TD > " + description.utf8_string() + " </TD>\n";
    ASSERT_NE(std::string::npos, expected.find(described));

    const fs::path direct = folder / "direct.htm";
    const fs::path from_lines = folder / "lines.htm";
    ASSERT_TRUE(WriteReport(direct.string(), *model, kToday, nullptr));
    ASSERT_TRUE(WriteReportFile(from_lines.string(), lines, nullptr));
    EXPECT_EQ(expected, ReadFileBytes(direct));
    EXPECT_EQ(expected, ReadFileBytes(from_lines));
}

}  // namespace
