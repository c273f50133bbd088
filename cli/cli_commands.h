// The commands of chattelbook-cli and what they share: exit codes, reading a document
// file, and the asset fields by their export names.
#pragma once

#include <string>

#include <wx/cmdline.h>
#include <wx/string.h>

#include "document/cbk_format.h"
#include "model/mymodels.h"

enum ExitCode {
    kExitOk = 0,
    kExitBadInput = 1,  // a bad or damaged input file, or an output that cannot be written
    kExitUsage = 2,
};

// One command: its name, a line for --help, the options it takes, and its body, which
// runs once the options were parsed.
struct CliCommand {
    const char* name;
    const char* description;
    void (*describe)(wxCmdLineParser& parser);
    int (*run)(const wxCmdLineParser& parser);
};

extern const CliCommand kCheckCommand;
extern const CliCommand kExportCommand;
extern const CliCommand kImportCommand;
extern const CliCommand kReportCommand;

// The export key of each field, in the one field order.
extern const char* const kFieldKeys[kAssetFieldCount];
extern const char kCategoryKey[];   // "category"
extern const char kTotalCostKey[];  // "total_cost"

// A document read from a file, with what the reader said.
struct LoadedDocument {
    wxObjectDataPtr<MyAssetTreeModel> model{new MyAssetTreeModel};
    ReadResult read;
};

// Reads the file; on any fault prints one line on stderr and returns false.
bool LoadDocumentFile(const wxString& path, LoadedDocument& document);

// Prints one line "chattelbook-cli: <text>" on stderr.
void PrintError(const wxString& text);
// Writes UTF-8 bytes to standard output; false when that failed.
bool PrintOut(const std::string& bytes);
