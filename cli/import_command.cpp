// "import IN.json|IN.csv -o OUT.cbk [--force]": builds a document from an export and
// writes it with the program's writer, safely; nothing is written on any error. A document
// replaced with --force stays beside the new one as OUT.cbk~.
#include "cli/cli_commands.h"

#include "core/document/document_save.h"

#include <string>

#include <sys/stat.h>

namespace {

const char kOutputOption[] = "output";
const char kForceSwitch[] = "force";

void Describe(wxCmdLineParser& parser) {
    parser.AddParam("IN.json|IN.csv", wxCMD_LINE_VAL_STRING);
    parser.AddOption("o", kOutputOption, "the asset document to write", wxCMD_LINE_VAL_STRING,
                     wxCMD_LINE_OPTION_MANDATORY);
    parser.AddSwitch("", kForceSwitch,
                     "replace OUT if it exists, keeping a document it replaces as OUT~");
}

int Run(const wxCmdLineParser& parser) {
    const wxString input = parser.GetParam(0);
    wxString output;
    parser.Found(kOutputOption, &output);
    const wxString wrong_name = ImportNameProblem(input);
    if (!wrong_name.empty()) {
        PrintError(wrong_name);
        return kExitUsage;
    }
    struct stat info {};
    if (!parser.Found(kForceSwitch) && ::lstat(output.fn_str(), &info) == 0) {
        PrintError(output + ": exists already; use --force to replace it");
        return kExitBadInput;
    }
    AssetTree tree;
    DocumentHeader header;
    wxString problem;
    if (!ImportDocumentFile(input, tree, header, problem)) {
        PrintError(problem);
        return kExitBadInput;
    }
    // Without --force a file that appeared since the test above is kept, never replaced.
    const SaveMode mode = parser.Found(kForceSwitch) ? SaveMode::kReplace : SaveMode::kCreateOnly;
    const SaveResult saved = SaveDocumentWithBackup(
        output, [&](std::ostream& out) { return WriteAssetDocument(out, tree, header); }, mode);
    if (saved.exists) {
        PrintError(output + ": exists already; use --force to replace it");
        return kExitBadInput;
    }
    if (!saved.ok) {
        PrintError(output + ": could not be written: " + saved.error);
        return kExitBadInput;
    }
    if (!saved.note.empty()) {
        PrintError(output + ": " + saved.note);
    }
    return kExitOk;
}

}  // namespace

const CliCommand kImportCommand = {
    "import",
    "import IN.json|IN.csv -o OUT.cbk [--force]: build an asset document from an export "
    "(chosen by the extension) and write it; an existing OUT is replaced only with --force, "
    "and a document it replaces is kept as OUT~. "
    "A CSV (separated by commas, or by semicolons or tabs) needs only the columns category "
    "and asset_name: a value left out or empty takes what the add form starts with "
    "(quantity 1, cost 0, not insured, no warranty); dates are dd/mm/yyyy or yyyy-mm-dd. "
    "Every refused value is named, one a line",
    Describe, Run};
