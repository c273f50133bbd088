// Resource lookup: working directory, executable's folder, installed data folder.
#include "app/resources.h"

#include <wx/filename.h>
#include <wx/stdpaths.h>

#ifndef CHATTELBOOK_DATA_DIR
// Used only when the build does not define the folder, which is the last one searched.
#define CHATTELBOOK_DATA_DIR "/usr/local/share/chattelbook"
#endif

const char kIconFile[] = "cbk.ico";
const char kSplashFile[] = "splash_CB2_1.png";
const char kHelpFile[] = "cbkHelp.htm";

wxString FindResource(const wxString& name) {
    const wxString exe_dir = wxFileName(wxStandardPaths::Get().GetExecutablePath()).GetPath();
    const wxString folders[] = {
        wxFileName::GetCwd(),
        exe_dir,
        wxString::FromUTF8(CHATTELBOOK_DATA_DIR),
    };
    // The folders are tried in this order, so a copy in the working directory wins over the
    // executable's folder and the data folder, and the first file found is returned as a full
    // path.
    for (const wxString& folder : folders) {
        const wxFileName candidate(folder, name);
        if (candidate.FileExists()) {
            return candidate.GetFullPath();
        }
    }
    // An empty string means that no folder holds the file.
    return wxString();
}
