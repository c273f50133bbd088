// What the commands of chattelbook-cli share: reading a document file and printing.
#include "cli/cli_commands.h"

#include "core/document/regular_file.h"
#include "core/document/text_encoding.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <istream>

#include <wx/strconv.h>

void PrintError(const wxString& text) {
    // The file-name conversion gives back the bytes of a name that is not UTF-8.
    const wxCharBuffer bytes = text.mb_str(*wxConvFileName);
    // A null buffer means the file-name conversion failed, and the line is printed in its UTF-8
    // form instead, so a message always comes out.
    const std::string line = bytes.data() ? std::string(bytes.data()) : ToUtf8(text);
    std::fprintf(stderr, "chattelbook-cli: %s\n", line.c_str());
}

bool PrintOut(const std::string& bytes) {
    // errno is cleared so that a failure which sets no errno is reported as "write failed", not
    // with a reason left over from an earlier call.
    errno = 0;
    // Success needs both the full byte count and a good flush, so a short write, or buffered bytes
    // that fail only on the flush, both count as failure.
    if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
        std::fflush(stdout) == 0) {
        return true;
    }
    // errno is copied before PrintError runs, since its own output calls may change it.
    const int error = errno;
    PrintError("could not write to standard output: " +
               wxString::FromUTF8(error != 0 ? std::strerror(error) : "write failed"));
    return false;
}

bool LoadDocumentFile(const wxString& path, LoadedDocument& document) {
    const OpenedFile opened = OpenRegularFile(path);
    // A negative descriptor means the open failed, and opened.error holds the reason printed after
    // the path.
    if (opened.fd < 0) {
        PrintError(path + ": " + opened.error);
        return false;
    }
    ReadOpenedFile(opened.fd, [&document](std::istream& in) {
        document.read = ReadAssetDocument(in, document.tree);
    });
    // Every status but kOk prints one line that starts with the path and returns false; a damaged
    // document also reports how many assets were read.
    switch (document.read.status) {
        case ReadStatus::kOk:
            return true;
        case ReadStatus::kNotDocument:
            PrintError(path + ": not an asset document (the signature is missing)");
            break;
        case ReadStatus::kUnreadable:
            PrintError(path + ": " + document.read.message);
            break;
        case ReadStatus::kDamaged:
            PrintError(wxString::Format("%s: damaged: %s; assets that could be read: %zu", path,
                                        document.read.message, document.read.assets_read));
            break;
    }
    return false;
}

const char kTodayFormat[] = "%Y-%m-%d";

void AddTodayOption(wxCmdLineParser& parser) {
    parser.AddOption("", "today",
                     "the day expiry dates are compared with, as YYYY-MM-DD (default: today)",
                     wxCMD_LINE_VAL_STRING);
}

bool ParseTodayOption(const wxCmdLineParser& parser, wxDateTime& today) {
    // today is set to the current day first, so it holds a day even when the option is absent or
    // its text is refused.
    today = wxDateTime::Today();
    wxString today_text;
    if (!parser.Found("today", &today_text)) {
        return true;
    }
    wxDateTime parsed;
    wxString::const_iterator end;
    // ParseFormat may succeed on a prefix, so end must also reach the end of the text: a valid day
    // followed by stray characters is refused.
    if (!parsed.ParseFormat(today_text, kTodayFormat, &end) || end != today_text.end()) {
        PrintError("--today takes a date as YYYY-MM-DD, not \"" + today_text + "\"");
        return false;
    }
    // GetDateOnly drops any time part, so expiry comparisons are by whole days.
    today = parsed.GetDateOnly();
    return true;
}
