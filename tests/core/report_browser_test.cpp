// The report in a real browser: written by chattelbook-cli and opened in headless Chromium.
// The embedded report shows its pictures with their files deleted, the linked one does not;
// a wide picture keeps its proportions in the report's square picture box.
#include "core/document/cbk_format.h"
#include "core/model/asset_tree.h"
#include "support/cli.h"
#include "support/files.h"
#include "support/model.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include <sys/wait.h>

#include <gtest/gtest.h>

#include <wx/image.h>
#include <wx/init.h>

namespace {

namespace fs = std::filesystem;

// One RGB triple with channels from 0 to 255. PixelsOf and BoundsOf match a pixel to it when each
// channel is within kTolerance.
struct Colour {
    unsigned char red;
    unsigned char green;
    unsigned char blue;
};
// Colours nothing else on the page has: the report's text is black, red and blue on white.
constexpr Colour kPngColour = {230, 30, 190};
// Differs from kPngColour by 200, 140 and 100 in the three channels, far more than kTolerance, so
// no pixel can count as both pictures.
constexpr Colour kJpegColour = {30, 170, 90};
// Side of the square test pictures. The report draws them in a 300 by 300 box, so the browser
// scales them up and every pixel they cover keeps the one colour.
constexpr int kPictureSize = 64;
// A JPEG of one colour comes back within a few steps of it.
constexpr int kTolerance = 12;
// The report shows each picture 300 by 300 pixels; most of that must be seen.
constexpr size_t kMinPixelsShown = 300 * 300 / 2;
// Passed to Chromium's --window-size as width,height, so each screenshot is 1200 by 1600 pixels
// and only what lies in that area can be counted.
const char kWindowSize[] = "1200,1600";

// Wraps text in single quotes for the shell that std::system runs, and turns each single quote
// inside into '\'' (close, escaped quote, reopen). For example, it's becomes 'it'\''s'.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Returns the command's own exit status. A command ended by a signal gives -1, which never equals
// the 0 that the callers assert.
int RunShell(const std::string& command) {
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Saves a kPictureSize square filled with one colour. A failed save stops only this helper, since
// ASSERT returns from the function it is in.
void MakePicture(const fs::path& path, Colour colour, wxBitmapType type) {
    wxImage image(kPictureSize, kPictureSize);
    image.SetRGB(wxRect(0, 0, kPictureSize, kPictureSize), colour.red, colour.green, colour.blue);
    ASSERT_TRUE(image.SaveFile(path.string(), type)) << path;
}

// Walks the image's packed RGB buffer three bytes per pixel and counts the pixels within
// kTolerance of the colour in all three channels.
size_t PixelsOf(const wxImage& image, Colour colour) {
    size_t count = 0;
    const unsigned char* rgb = image.GetData();
    // Widened to size_t before the multiply, so the area is not computed in int; a 1200 by 1600
    // shot has 1,920,000 pixels.
    const size_t pixels = static_cast<size_t>(image.GetWidth()) * image.GetHeight();
    for (size_t i = 0; i < pixels; ++i, rgb += 3) {
        if (std::abs(rgb[0] - colour.red) <= kTolerance &&
            std::abs(rgb[1] - colour.green) <= kTolerance &&
            std::abs(rgb[2] - colour.blue) <= kTolerance) {
            ++count;
        }
    }
    return count;
}

// The page's screenshot in headless Chromium.
void Screenshot(const fs::path& page, const fs::path& screenshot, const fs::path& dir) {
    // The profile folder inside the scratch folder keeps Chromium away from any user profile.
    // timeout 60 ends a browser that hangs, giving a nonzero status. All output goes to
    // chromium.log, which the assertion prints when the run fails.
    const std::string browser =
        "timeout 60 chromium --headless --no-sandbox --disable-gpu --no-first-run "
        "--disable-background-networking --disable-component-update --disable-sync "
        "--user-data-dir=" +
        Quoted((dir / "profile").string()) + " --window-size=" + kWindowSize +
        " --screenshot=" + Quoted(screenshot.string()) + " " + Quoted("file://" + page.string()) +
        " >" + Quoted((dir / "chromium.log").string()) + " 2>&1";
    ASSERT_EQ(0, RunShell(browser)) << ReadFileBytes(dir / "chromium.log");
}

// The smallest rectangle holding every pixel of the colour.
wxRect BoundsOf(const wxImage& image, Colour colour) {
    // Starts as an empty rectangle, which Union replaces with the first matching pixel. If no
    // pixel matches, the bounds stay 0 by 0 and the size checks fail.
    wxRect bounds;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (std::abs(image.GetRed(x, y) - colour.red) <= kTolerance &&
                std::abs(image.GetGreen(x, y) - colour.green) <= kTolerance &&
                std::abs(image.GetBlue(x, y) - colour.blue) <= kTolerance) {
                // Joining 1 by 1 rectangles counts width and height inclusively: matches from x=10
                // to x=309 give a width of 300.
                bounds.Union(wxRect(x, y, 1, 1));
            }
        }
    }
    return bounds;
}

// Writes a one-asset document whose first picture is the given file, and its report.
void WriteReportOf(const fs::path& picture, const fs::path& dir, const fs::path& report,
                   bool embed) {
    // The document is built in memory and saved as wide.cbk. Each call overwrites the wide.cbk of
    // the call before. The fixed --today keeps the report independent of the day the test runs.
    ModelPtr model = NewModel();
    // Only the first picture slot is filled, so the page shows a single image in the colour being
    // looked for.
    AppendAssetTo(*model, 0,
                  AssetValues("Mantel clock").NotInsured().NoWarranty().Pictures(picture.string()));
    std::ostringstream document;
    WriteAssetDocument(document, *model, DocumentHeader());
    WriteFileBytes(dir / "wide.cbk", document.str());
    ASSERT_EQ(0, RunShell("timeout 60 " + Quoted(kCli) + " report " +
                          Quoted((dir / "wide.cbk").string()) + " --today 2026-06-15 -o " +
                          Quoted(report.string()) + (embed ? " --embed-pictures" : "")));
}

// Checks the picture box for both the linked and the embedded report: a 4:1 picture must fill the
// box's width but only a quarter of its height.
TEST(ReportInBrowser, AWidePictureKeepsItsProportionsInItsBox) {
    if (!*kCli) {
        GTEST_SKIP() << "chattelbook-cli is not built";
    }
    // Looks Chromium up on PATH. When it is missing, the test fails instead of skipping.
    ASSERT_EQ(0, RunShell("command -v chromium >/dev/null"))
        << "chromium is not installed: run scripts/install-deps.sh chromium";
    // The toolkit must be initialised, and the PNG handler added, before wxImage can save the
    // picture or load the screenshot.
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    wxImage::AddHandler(new wxPNGHandler);

    ScratchDir scratch("chattelbook-browser-wide");
    const fs::path& dir = scratch.path;
    const fs::path png = dir / "wide.png";
    // A 400 by 100 picture is far from square, so stretching to fill the box would show 300 rows
    // instead of about 75.
    constexpr int kWide = 400;
    constexpr int kLow = 100;
    wxImage image(kWide, kLow);
    image.SetRGB(wxRect(0, 0, kWide, kLow), kPngColour.red, kPngColour.green, kPngColour.blue);
    ASSERT_TRUE(image.SaveFile(png.string(), wxBITMAP_TYPE_PNG));

    // Fitted into the 300 x 300 box: 300 x 75, not stretched to 300 x 300.
    constexpr int kBox = 300;
    // 300 * 100 / 400 = 75 rows when the width fills the 300-pixel box.
    constexpr int kFittedHeight = kBox * kLow / kWide;
    // Allows two pixels either way for scaling and smoothing at the picture's edges.
    constexpr int kSlack = 2;
    // The PNG is never deleted here, so both the linked and the embedded page can show it. Each
    // pass rewrites wide.cbk and reuses one screenshot path.
    for (const bool embed : {false, true}) {
        SCOPED_TRACE(embed ? "embedded" : "linked");
        const fs::path report = dir / (embed ? "embedded.htm" : "linked.htm");
        ASSERT_NO_FATAL_FAILURE(WriteReportOf(png, dir, report, embed));
        const fs::path screenshot = dir / "wide-shot.png";
        ASSERT_NO_FATAL_FAILURE(Screenshot(report, screenshot, dir));
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(screenshot.string(), wxBITMAP_TYPE_PNG));
        const wxRect shown = BoundsOf(shot, kPngColour);
        // The matched area's width must be the box's 300 within kSlack, and its height the fitted
        // 75.
        EXPECT_NEAR(kBox, shown.width, kSlack);
        EXPECT_NEAR(kFittedHeight, shown.height, kSlack);
    }
}

// Both reports are written while the pictures exist, and then the picture files are deleted. After
// that, only pictures carried inside the page itself can still be drawn.
TEST(ReportInBrowser, EmbeddedPicturesShowWithTheirFilesDeleted) {
    if (!*kCli) {
        GTEST_SKIP() << "chattelbook-cli is not built";
    }
    // The test command installs Chromium; without it this test fails rather than passing
    // unseen.
    ASSERT_EQ(0, RunShell("command -v chromium >/dev/null"))
        << "chromium is not installed: run scripts/install-deps.sh chromium";
    wxInitializer toolkit;
    ASSERT_TRUE(toolkit.IsOk());
    wxImage::AddHandler(new wxPNGHandler);
    // The JPEG handler is needed because back.jpg is saved as a JPEG; screenshots are loaded as
    // PNG.
    wxImage::AddHandler(new wxJPEGHandler);

    ScratchDir scratch("chattelbook-browser");
    const fs::path& dir = scratch.path;
    const fs::path png = dir / "front.png";
    const fs::path jpeg = dir / "back.jpg";
    MakePicture(png, kPngColour, wxBITMAP_TYPE_PNG);
    MakePicture(jpeg, kJpegColour, wxBITMAP_TYPE_JPEG);

    ModelPtr model = NewModel();
    // One asset in category 0, with front.png in the first picture slot and back.jpg in the
    // second.
    AppendAssetTo(*model, 0,
                  AssetValues("Mantel clock")
                      .NotInsured()
                      .NoWarranty()
                      .Amount("1", "1250")
                      .Pictures(png.string(), jpeg.string()));
    std::ostringstream document;
    WriteAssetDocument(document, *model, DocumentHeader());
    WriteFileBytes(dir / "home.cbk", document.str());

    const fs::path embedded = dir / "embedded.htm";
    const fs::path linked = dir / "linked.htm";
    // The shared command prefix. Each report appends its own -o target, and the embedded report
    // also adds --embed-pictures.
    const std::string report = "timeout 60 " + Quoted(kCli) + " report " +
                               Quoted((dir / "home.cbk").string()) + " --today 2026-06-15 -o ";
    ASSERT_EQ(0, RunShell(report + Quoted(embedded.string()) + " --embed-pictures"));
    ASSERT_EQ(0, RunShell(report + Quoted(linked.string())));
    // fs::remove returns false when nothing was removed, so these lines also prove that both files
    // existed until now.
    ASSERT_TRUE(fs::remove(png));
    ASSERT_TRUE(fs::remove(jpeg));

    // Pairs a report page with whether its pictures must appear once the files are gone.
    struct Case {
        fs::path page;
        bool shows_pictures;
    };
    for (const Case& c : {Case{embedded, true}, Case{linked, false}}) {
        SCOPED_TRACE(c.page.filename().string());
        // Named after the page (embedded.png, linked.png), so neither screenshot replaces the
        // other.
        const fs::path screenshot = dir / (c.page.stem().string() + ".png");
        ASSERT_NO_FATAL_FAILURE(Screenshot(c.page, screenshot, dir));
        wxImage shot;
        ASSERT_TRUE(shot.LoadFile(screenshot.string(), wxBITMAP_TYPE_PNG));
        if (c.shows_pictures) {
            // Each colour must cover at least 45,000 pixels, half of one 300 by 300 box.
            EXPECT_GE(PixelsOf(shot, kPngColour), kMinPixelsShown);
            EXPECT_GE(PixelsOf(shot, kJpegColour), kMinPixelsShown);
        } else {
            // Exactly zero pixels: whatever the browser draws for a missing image must contain
            // neither colour.
            EXPECT_EQ(0u, PixelsOf(shot, kPngColour));
            EXPECT_EQ(0u, PixelsOf(shot, kJpegColour));
        }
    }
}

}  // namespace
