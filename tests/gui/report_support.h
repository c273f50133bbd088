// Shared pieces of the report and utility command tests: message boxes checked by text,
// recorded printer and browser calls, a scratch working folder, assets in the tree.
#pragma once

#include "gui/app/user_choices.h"
#include "gui/models/asset_tree_model.h"
#include "gui/report/printing.h"
#include "gui_test_support.h"
#include "support/files.h"
#include "support/tree_model.h"

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/filefn.h>
#include <wx/image.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

// Records the calls on the printing object. Header and footer are passed on to it (they
// only set texts); print, preview and page setup stop here.
class PrintScript {
public:
    struct Call {
        ReportPrintCall::Kind kind;
        wxString text;
        wxString header;  // the header and footer in force when the call was made
        wxString footer;
    };

    PrintScript()
        : m_redirect(ReportPrinterSlot(),
                     [this](wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
                         if (call.kind == ReportPrintCall::kSetHeader) {
                             m_header = call.text;
                         } else if (call.kind == ReportPrintCall::kSetFooter) {
                             m_footer = call.text;
                         }
                         calls.push_back({call.kind, call.text, m_header, m_footer});
                         printer_used = &printer;
                         if (call.kind == ReportPrintCall::kSetHeader ||
                             call.kind == ReportPrintCall::kSetFooter) {
                             return PerformReportPrintCall(printer, call);
                         }
                         return true;
                     }) {}

    std::vector<Call> calls;
    wxHtmlEasyPrinting* printer_used = nullptr;

private:
    wxString m_header;
    wxString m_footer;
    ScopedRedirect<ReportPrinter> m_redirect;
};

// Records browser launches instead of starting a browser.
class BrowserScript {
public:
    explicit BrowserScript(bool result = true)
        : m_redirect(BrowserLauncherSlot(), [this, result](const wxString& url, int flags) {
              launches.emplace_back(url, flags);
              return result;
          }) {}

    std::vector<std::pair<wxString, int>> launches;

private:
    ScopedRedirect<BrowserLauncher> m_redirect;
};

// Runs the test in a fresh empty working folder, with a fresh temporary folder of its own
// beside it (where "tempReport.htm" is written).
class ScratchFolder {
public:
    ScratchFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        path = std::filesystem::temp_directory_path() /
               (std::string("chattelbook_") + test->test_suite_name() + "_" + test->name());
        temp = path.string() + "_tmp";
        for (const std::filesystem::path& folder : {path, temp}) {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
        }
        m_previous = wxGetCwd();
        m_had_temp = wxGetEnv(kTempVariable, &m_previous_temp);
        wxSetWorkingDirectory(path.string());
        wxSetEnv(kTempVariable, temp.string());
    }
    ~ScratchFolder() {
        wxSetWorkingDirectory(m_previous);
        if (m_had_temp) {
            wxSetEnv(kTempVariable, m_previous_temp);
        } else {
            wxUnsetEnv(kTempVariable);
        }
        std::filesystem::remove_all(path);
        std::filesystem::remove_all(temp);
    }
    wxString File(const char* name) const { return (path / name).string(); }
    wxString TempFile(const char* name) const { return (temp / name).string(); }
    // Where print and preview write their report: the window's own folder in the temporary
    // one, once it is made.
    wxString TempReport() const {
        for (const auto& entry : std::filesystem::directory_iterator(temp)) {
            if (entry.is_directory() &&
                entry.path().filename().string().rfind(kOwnFolder, 0) == 0) {
                return (entry.path() / "tempReport.htm").string();
            }
        }
        return (temp / "no-folder-yet" / "tempReport.htm").string();
    }

    std::filesystem::path path;
    std::filesystem::path temp;

private:
    static constexpr const char* kTempVariable = "TMPDIR";
    static constexpr const char* kOwnFolder = "chattelbook-";
    wxString m_previous;
    wxString m_previous_temp;
    bool m_had_temp = false;
};

// The smallest rectangle of pixels within `tolerance` of the colour in each channel (0: the
// colour exactly), as a printed or rendered page shows a picture or a link.
inline wxRect BoundsNear(const wxImage& image, const wxColour& colour, int tolerance = 0) {
    wxRect bounds;
    for (int y = 0; y < image.GetHeight(); ++y) {
        for (int x = 0; x < image.GetWidth(); ++x) {
            if (std::abs(image.GetRed(x, y) - colour.Red()) <= tolerance &&
                std::abs(image.GetGreen(x, y) - colour.Green()) <= tolerance &&
                std::abs(image.GetBlue(x, y) - colour.Blue()) <= tolerance) {
                bounds.Union(wxRect(x, y, 1, 1));
            }
        }
    }
    return bounds;
}

// The standard output of a command (pdfinfo, pdftotext...), failing the test when it fails.
inline std::string CommandOutput(const wxString& command) {
    wxArrayString lines;
    wxArrayString errors;
    EXPECT_EQ(0, wxExecute(command, lines, errors, wxEXEC_SYNC)) << command;
    std::string output;
    for (const wxString& line : lines) {
        output += line.utf8_string() + "\n";
    }
    return output;
}

// An asset whose every field names itself, e.g. "Clock:location".
inline AssetFieldValues NamedAsset(const wxString& name) {
    static const char* const kFieldNames[kAssetFieldCount] = {
        "name",         "description",   "purchase date", "location", "insured",
        "insurance",    "purchased at",  "manufacturer",  "model",    "warranty flag",
        "warranty",     "serial number", "website",       "quantity", "cost",
        "image file 1", "image file 2",  "image file 3"};
    AssetFieldValues values;
    for (int field = 0; field < kAssetFieldCount; ++field) {
        values[field] = name + ":" + kFieldNames[field];
    }
    values[kFieldAssetName] = name;
    values[kFieldInsured] = "Yes";
    values[kFieldInsuranceExpiry] = "01/01/2099";
    values[kFieldHasWarranty] = "Yes";
    values[kFieldWarrantyExpiry] = "01/01/2099";
    values[kFieldQuantity] = "3";
    values[kFieldCostPerItem] = "19.99";
    return values;
}
