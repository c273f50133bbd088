// "report FILE -o OUT.htm [--today YYYY-MM-DD]": the HTML report the program writes, from
// the same code, for a given day.
#include "cli/cli_commands.h"

#include "core/document/safe_save.h"
#include "core/document/text_encoding.h"
#include "core/report/html_report.h"

#include <ostream>
#include <vector>

#include <wx/datetime.h>

namespace {

const char kTodayFormat[] = "%Y-%m-%d";

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    parser.AddOption("o", "output", "the report file to write (replaced when it exists)",
                     wxCMD_LINE_VAL_STRING, wxCMD_LINE_OPTION_MANDATORY);
    parser.AddOption("", "today",
                     "the day expiry dates are compared with, as YYYY-MM-DD (default: today)",
                     wxCMD_LINE_VAL_STRING);
}

int Run(const wxCmdLineParser& parser) {
    wxDateTime today = wxDateTime::Today();
    wxString today_text;
    if (parser.Found("today", &today_text)) {
        wxDateTime parsed;
        wxString::const_iterator end;
        if (!parsed.ParseFormat(today_text, kTodayFormat, &end) || end != today_text.end()) {
            PrintError("--today takes a date as YYYY-MM-DD, not \"" + today_text + "\"");
            return kExitUsage;
        }
        today = parsed.GetDateOnly();
    }
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    wxString output;
    parser.Found("output", &output);
    // The lines the program's report is made of, saved here so that a failure can name
    // the path and the reason.
    const std::vector<wxString> lines = BuildReportLines(*document.model, today);
    const SaveResult saved = SaveFileSafely(output, [&lines](std::ostream& out) {
        for (const wxString& line : lines) {
            const std::string bytes = ToUtf8(line) + "\n";
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        }
        return out.good();
    });
    if (!saved.ok) {
        PrintError(output + ": the report could not be written: " + saved.error);
        return kExitBadInput;
    }
    return kExitOk;
}

}  // namespace

const CliCommand kReportCommand = {
    "report",
    "report FILE -o OUT.htm [--today YYYY-MM-DD]: write the HTML report of an asset "
    "document, with expiry warnings as of the given day",
    Describe, Run};
