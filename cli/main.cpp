// chattelbook-cli: checks, exports and imports asset documents without a window, for
// backups, scripts and spreadsheets. Each command lives in its own file.
#include "cli/cli_commands.h"
#include "core/document/text_encoding.h"

#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <langinfo.h>

#include <wx/init.h>
#include <wx/msgout.h>
#include <wx/strconv.h>

namespace {

const char kProgramName[] = "chattelbook-cli";
const char kUtf8Locale[] = "C.UTF-8";

// The commands in the order --help lists them. A new command is one more file and one
// more line here.
const CliCommand* const kCommands[] = {
    &kCheckCommand, &kExportCommand, &kImportCommand, &kReportCommand, &kSummaryCommand,
};

std::string OverallUsage() {
    std::string text =
        std::string("Usage: ") + kProgramName + " COMMAND [OPTIONS] ARGUMENTS\n\nCommands:\n";
    for (const CliCommand* command : kCommands) {
        text += "  " + ToUtf8(command->description) + "\n";
    }
    text += std::string("\nRun '") + kProgramName +
            " COMMAND --help' for the options of one command.\n"
            "Exit codes: 0 success, 1 bad or damaged input file, 2 usage error.\n";
    return text;
}

bool IsHelp(const char* argument) {
    return std::strcmp(argument, "--help") == 0 || std::strcmp(argument, "-h") == 0;
}

// File names and texts on the command line are taken as UTF-8 whatever the locale says.
void UseUtf8Locale() {
    std::setlocale(LC_ALL, "");
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0) {
        std::setlocale(LC_CTYPE, kUtf8Locale);
    }
    // A second guard: figures are handed on, so a conversion that reads the locale must still
    // write "1299.99", never the "1299,99" of a German or French one.
    std::setlocale(LC_NUMERIC, "C");
}

// Arguments and file names are UTF-8, and a byte that is not keeps its own value on the
// way in and out (the converter maps it to a private-use character and back), so a name
// such as out\xE9.cbk names that very file.
void UseLosslessFileNames() {
    static wxMBConvUTF8 conversion(wxMBConvUTF8::MAP_INVALID_UTF8_TO_PUA);
    wxConvFileName = &conversion;
}

int RunCommand(const CliCommand& command, int argc, char** argv) {
    // The command's own arguments, parsed as if the command were the program.
    wxCmdLineParser parser;
    parser.SetLogo(wxString::FromUTF8(command.description));
    parser.AddSwitch("h", "help", "show this help", wxCMD_LINE_OPTION_HELP);
    command.describe(parser);
    std::vector<std::wstring> arguments;
    arguments.push_back((wxString(kProgramName) + " " + command.name).ToStdWstring());
    for (int i = 0; i < argc; ++i) {
        arguments.push_back(wxString(argv[i], *wxConvFileName).ToStdWstring());
    }
    std::vector<wxChar*> pointers;
    for (std::wstring& argument : arguments) {
        pointers.push_back(argument.data());
    }
    pointers.push_back(nullptr);
    parser.SetCmdLine(static_cast<int>(arguments.size()), pointers.data());
    wxMessageOutput::Set(new wxMessageOutputStderr);
    const int parsed = parser.Parse(false);
    if (parsed == -1) {
        std::fputs(ToUtf8(parser.GetUsageString()).c_str(), stdout);
        return kExitOk;
    }
    if (parsed != 0) {
        std::fputs(ToUtf8(parser.GetUsageString()).c_str(), stderr);
        return kExitUsage;
    }
    return command.run(parser);
}

}  // namespace

int main(int argc, char** argv) {
    UseUtf8Locale();
    UseLosslessFileNames();
    // The toolkit gets no arguments: it would convert them with the locale's conversion and
    // warn about names that are not UTF-8. The commands parse their own.
    int toolkit_argc = 1;
    wxInitializer initializer(toolkit_argc, argv);
    if (!initializer.IsOk()) {
        std::fprintf(stderr, "%s: the toolkit could not be initialised\n", kProgramName);
        return kExitBadInput;
    }
    if (argc < 2) {
        std::fputs(OverallUsage().c_str(), stderr);
        return kExitUsage;
    }
    if (IsHelp(argv[1])) {
        std::fputs(OverallUsage().c_str(), stdout);
        return kExitOk;
    }
    for (const CliCommand* command : kCommands) {
        if (std::strcmp(argv[1], command->name) == 0) {
            return RunCommand(*command, argc - 2, argv + 2);
        }
    }
    std::fprintf(stderr, "%s: unknown command '%s'\n\n%s", kProgramName, argv[1],
                 OverallUsage().c_str());
    return kExitUsage;
}
