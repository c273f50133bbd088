// "report FILE -o OUT.htm [--today YYYY-MM-DD] [--embed-pictures]": the HTML report the
// program writes, from the same code, for a given day.
#include "cli/cli_commands.h"

#include "core/document/safe_save.h"
#include "core/report/html_report.h"

#include <ostream>
#include <vector>

#include <wx/datetime.h>

namespace {

const char kEmbedSwitch[] = "embed-pictures";

// FILE and -o are both required, so the parser refuses a call without -o before Run is reached.
void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    parser.AddOption("o", "output", "the report file to write (replaced when it exists)",
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_OPTION_MANDATORY);
    AddTodayOption(parser);
    parser.AddSwitch("", kEmbedSwitch,
                     "put each picture into the report itself, so that the one file can be "
                     "mailed or archived; a picture that cannot be read is named on stderr and "
                     "linked as usual");
}

int Run(const wxCmdLineParser& parser) {
    wxDateTime today;
    // --today is checked before the document is read, so a bad date is a usage error (exit 2) even
    // when the file is also bad.
    if (!ParseTodayOption(parser, today)) {
        return kExitUsage;
    }
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    wxString output;
    parser.Found("output", &output);
    // Pictures are linked unless --embed-pictures is given.
    const ReportPictures pictures =
        parser.Found(kEmbedSwitch) ? ReportPictures::kEmbedded : ReportPictures::kLinked;
    // Saved here rather than through WriteReport, so that a failure can name the path and
    // the reason.
    std::vector<wxString> unreadable;
    // unreadable is handed to WriteReportTo, and each path left in it is named on stderr after the
    // save.
    const SaveResult saved = SaveFileSafely(output, [&](std::ostream& out) {
        return WriteReportTo(out, document.tree, today, pictures, &unreadable);
    });
    // A failed save exits 1 before any picture is named.
    if (!saved.ok) {
        PrintError(output + ": the report could not be written: " + saved.error);
        return kExitBadInput;
    }
    // Each picture gets its own stderr line, and none of them changes the exit code, which stays
    // 0.
    for (const wxString& picture : unreadable) {
        PrintError(picture + ": the picture could not be read and is linked instead");
    }
    return kExitOk;
}

}  // namespace

const CliCommand kReportCommand = {
    "report",
    "report FILE -o OUT.htm [--today YYYY-MM-DD] [--embed-pictures]: write the HTML report of "
    "an asset document, with expiry warnings as of the given day, its pictures linked or "
    "embedded in the one file",
    Describe, Run};
