// Writes the report of a sample inventory, with pictures, through the program's own
// report code: make_sample_report OUTPUT_FOLDER [--embed-pictures]. For looking at the page
// in a browser; with the switch the pictures are inside the page.
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/image.h>
#include <wx/init.h>

namespace {

constexpr int kPictureSize = 300;

// A plain picture: a soft background in one hue and a disc in another.
wxString MakePicture(const wxString& folder, const wxString& name, unsigned char red,
                     unsigned char green, unsigned char blue) {
    wxImage image(kPictureSize, kPictureSize);
    const double centre = kPictureSize / 2.0;
    for (int y = 0; y < kPictureSize; ++y) {
        for (int x = 0; x < kPictureSize; ++x) {
            const double distance = std::hypot(x - centre, y - centre);
            const bool disc = distance < kPictureSize * 0.35;
            const double shade = 0.75 + 0.25 * y / kPictureSize;
            image.SetRGB(x, y, disc ? red : static_cast<unsigned char>(235 * shade),
                         disc ? green : static_cast<unsigned char>(230 * shade),
                         disc ? blue : static_cast<unsigned char>(220 * shade));
        }
    }
    const wxString path = wxFileName(folder, name).GetFullPath();
    image.SaveFile(path, wxBITMAP_TYPE_PNG);
    return path;
}

void Add(AssetTree& model, int category, const AssetFieldValues& values) {
    MyAssetTreeModelNode* parent = model.GetRootNode()->GetChildren()[category];
    parent->Append(new MyAssetTreeModelNode(parent, values));
}

}  // namespace

int main(int argc, char** argv) {
    wxInitializer toolkit;
    const bool embed = argc == 3 && std::strcmp(argv[2], "--embed-pictures") == 0;
    if ((argc != 2 && !embed) || !toolkit.IsOk()) {
        std::fprintf(stderr, "usage: make_sample_report OUTPUT_FOLDER [--embed-pictures]\n");
        return 2;
    }
    wxImage::AddHandler(new wxPNGHandler);
    const wxString folder = wxFileName::DirName(argv[1]).GetFullPath();
    const wxString clock1 = MakePicture(folder, "clock-front.png", 176, 132, 48);
    const wxString clock2 = MakePicture(folder, "clock-back.png", 120, 90, 40);
    const wxString laptop = MakePicture(folder, "laptop.png", 60, 90, 150);
    const wxString ring = MakePicture(folder, "ring.png", 212, 175, 55);

    AssetTree model;
    // Antiques: insurance and warranty both expired.
    Add(model, 0,
        {"Mantel clock", "Brass carriage clock, 1890s", "12/03/2015", "Lounge", "Yes", "01/02/2026",
         "Harbour Auctions", "Smith & Sons", "Carriage", "Yes", "30/04/2020", "SC-1890-42",
         "https://auctions.example/lot/42", "1", "1250", clock1, clock2, ""});
    // Electronic item: all current, two of them.
    Add(model, 3,
        {"Laptop", "14\" ultrabook, 32 GB", "02/09/2025", "Study", "Yes", "01/09/2027", "Tech Shop",
         "Northwind", "NW-14", "Yes", "02/09/2027", "NW14-88812", "http://northwind.example/nw-14",
         "2", "1999.99", laptop, "", ""});
    // Jewellery: insurance expired today, a name with characters HTML would take as markup.
    Add(model, 6,
        {"Ring <18ct gold> & case", "Engagement ring, 'Solitaire'", "14/02/2019", "Bedroom", "Yes",
         "15/06/2026", "Goldsmith & Co", "", "", "No", "", "R-0007", "www.goldsmith.example", "1",
         "3400", ring, "", ""});
    // Vehicle: no cover, no pictures, a site that must not become a link.
    Add(model, 11,
        {"Bicycle", "Touring bike", "05/05/2021", "Garage", "No", "", "Cycle Hub", "Roadster",
         "R-700", "No", "", "", "javascript:alert(1)", "1", "abc", "", "", ""});

    const wxDateTime today(15, wxDateTime::Jun, 2026);
    const wxString report = wxFileName(folder, "report.htm").GetFullPath();
    wxString error;
    std::vector<wxString> unreadable;
    const bool written =
        WriteReport(report, model, today, &error,
                    embed ? ReportPictures::kEmbedded : ReportPictures::kLinked, &unreadable);
    if (written && !unreadable.empty()) {
        error = "a picture could not be embedded: " + unreadable.front();
    }
    if (!written || !unreadable.empty()) {
        std::fprintf(stderr, "%s\n", static_cast<const char*>(error.utf8_str()));
        return 1;
    }
    std::printf("%s\n", static_cast<const char*>(report.utf8_str()));
    return 0;
}
