// "export FILE [--format json|csv]": the document as JSON or CSV on standard output.
#include "cli/cli_commands.h"

namespace {

const char kFormatOption[] = "format";
const char kJsonFormat[] = "json";
const char kCsvFormat[] = "csv";

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    parser.AddOption("f", kFormatOption, "output format: json (default) or csv");
}

int Run(const wxCmdLineParser& parser) {
    wxString format = kJsonFormat;
    parser.Found(kFormatOption, &format);
    if (format != kJsonFormat && format != kCsvFormat) {
        PrintError("unknown format \"" + format + "\": use json or csv");
        return kExitUsage;
    }
    LoadedDocument document;
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    const std::string text = format == kJsonFormat ? ExportJson(document.tree, document.read.header)
                                                   : ExportCsv(document.tree, document.read.header);
    return PrintOut(text) ? kExitOk : kExitBadInput;
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export FILE [--format json|csv]: write the document to standard output as JSON "
    "(default) or CSV, UTF-8",
    Describe, Run};
