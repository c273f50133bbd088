// Resource lookup: working directory, executable's folder, installed data folder.
#include "gui/app/resources.h"

#include <wx/filename.h>
#include <wx/log.h>
#include <wx/stdpaths.h>

#ifndef CHATTELBOOK_DATA_DIR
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
        // An installed tree moved as a whole keeps its data folder beside bin/.
        exe_dir + wxFILE_SEP_PATH + ".." + wxFILE_SEP_PATH + "share" + wxFILE_SEP_PATH +
            "chattelbook",
        wxString::FromUTF8(CHATTELBOOK_DATA_DIR),
    };
    for (const wxString& folder : folders) {
        wxFileName candidate(folder, name);
        candidate.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE);
        if (candidate.FileExists()) {
            return candidate.GetFullPath();
        }
    }
    return wxString();
}

wxIcon LoadProgramIcon() {
    // Without program resources on this platform the icon is a file found by name.
    const wxString path = FindResource(kIconFile);
    if (path.empty()) {
        return wxIcon();
    }
    wxLogNull no_log;  // a broken icon leaves the default, silently
    return wxIcon(path, wxBITMAP_TYPE_ICO);
}
