// The commands of chattelbook-cli and what they share: exit codes, reading a document
// file, and printing.
#pragma once

#include "core/document/cbk_format.h"
#include "core/exchange/exchange.h"
#include "core/model/asset_tree.h"

#include <string>

#include <wx/cmdline.h>
#include <wx/datetime.h>
#include <wx/string.h>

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
extern const CliCommand kSummaryCommand;

// A document read from a file, with what the reader said.
struct LoadedDocument {
    AssetTree tree;
    ReadResult read;
};

// Reads the file; on any fault prints one line on stderr and returns false.
bool LoadDocumentFile(const wxString& path, LoadedDocument& document);

// Prints one line "chattelbook-cli: <text>" on stderr. File names in it come out as the
// bytes they were given as.
void PrintError(const wxString& text);
// Writes bytes to standard output; on failure prints why and returns false.
bool PrintOut(const std::string& bytes);

// How --today is written, and how the commands print a day: YYYY-MM-DD.
extern const char kTodayFormat[];
// The option --today YYYY-MM-DD, for commands that judge expiry dates.
void AddTodayOption(wxCmdLineParser& parser);
// The day the option names, or today when it is not given. A text that is no such date is a
// usage error: prints one line and returns false.
bool ParseTodayOption(const wxCmdLineParser& parser, wxDateTime& today);
