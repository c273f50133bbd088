// A folder of this process alone for its scratch files (the report that print, preview and
// the PDF read back): made on first use, readable by its owner only, removed with it.
#pragma once

#include <wx/string.h>

class PrivateFolder {
public:
    // `parent` is where the folder goes; empty for the system's temporary folder.
    explicit PrivateFolder(const wxString& parent = wxString()) : m_parent(parent) {}
    ~PrivateFolder();
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // The folder, made now if it is not there yet (mode 0700, a fresh name no other process
    // holds); empty when none could be made, with the reason in `error`.
    wxString Path(wxString* error = nullptr);

private:
    wxString m_parent;
    wxString m_path;
};
