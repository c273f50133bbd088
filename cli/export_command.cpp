// "export FILE [--format json|csv|xlsx] [-o OUT]": the document as JSON, CSV or a spreadsheet
// workbook, on standard output or into a file.
#include "cli/cli_commands.h"

#include "core/document/safe_save.h"

#include <cstdio>
#include <ostream>

#include <unistd.h>

namespace {

const char kFormatOption[] = "format";
const char kOutputOption[] = "output";
const char kJsonFormat[] = "json";
const char kCsvFormat[] = "csv";
const char kXlsxFormat[] = "xlsx";

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("FILE", wxCMD_LINE_VAL_STRING);
    parser.AddOption("f", kFormatOption, "output format: json (default), csv or xlsx");
    parser.AddOption("o", kOutputOption,
                     "the file to write (replaced when it exists) instead of standard output",
                     wxCMD_LINE_VAL_STRING);
}

int Run(const wxCmdLineParser& parser) {
    // json is the format used when --format is not given.
    wxString format = kJsonFormat;
    parser.Found(kFormatOption, &format);
    // The name is compared exactly, so a spelling such as JSON is a usage error.
    if (format != kJsonFormat && format != kCsvFormat && format != kXlsxFormat) {
        PrintError("unknown format \"" + format + "\": use json, csv or xlsx");
        return kExitUsage;
    }
    wxString output;
    parser.Found(kOutputOption, &output);
    // A workbook is binary: on a terminal it would only garble the screen.
    if (format == kXlsxFormat && output.empty() && isatty(fileno(stdout))) {
        PrintError("xlsx is a binary format: give -o FILE or redirect standard output to a file");
        return kExitUsage;
    }
    // A slip such as "-o inventory.cbk" must not replace the document with its own export.
    const FileStamp input = StampOfFile(parser.GetParam(0));
    const FileStamp target = StampOfFile(output);
    if (input.exists && target.exists && input.device == target.device &&
        input.inode == target.inode) {
        PrintError(output + ": is the document being exported; give another output file");
        return kExitUsage;
    }
    LoadedDocument document;
    // The document is read only after every usage check has passed, so a usage error exits 2
    // before the input is read.
    if (!LoadDocumentFile(parser.GetParam(0), document)) {
        return kExitBadInput;
    }
    std::string bytes;
    if (format == kXlsxFormat) {
        wxString error;
        // The workbook is built into bytes and can fail with a reason, printed with the output
        // path or "standard output"; the JSON and CSV exports return their text directly.
        if (!ExportXlsx(document.tree, document.read.header, bytes, error)) {
            PrintError((output.empty() ? wxString("standard output") : output) +
                       ": could not be written: " + error);
            return kExitBadInput;
        }
    } else {
        bytes = format == kJsonFormat ? ExportJson(document.tree, document.read.header)
                                      : ExportCsv(document.tree, document.read.header);
    }
    if (output.empty()) {
        // With no -o the bytes go to standard output, and a failed write there gives exit 1.
        return PrintOut(bytes) ? kExitOk : kExitBadInput;
    }
    // The callback writes the whole byte string at once and reports success through out.good().
    const SaveResult saved = SaveFileSafely(output, [&bytes](std::ostream& out) {
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return out.good();
    });
    if (!saved.ok) {
        PrintError(output + ": could not be written: " + saved.error);
        return kExitBadInput;
    }
    return kExitOk;
}

}  // namespace

const CliCommand kExportCommand = {
    "export",
    "export FILE [--format json|csv|xlsx] [-o OUT]: write the document as JSON (default), CSV "
    "(UTF-8) or a spreadsheet workbook with typed cells, to standard output or to OUT",
    Describe, Run};
