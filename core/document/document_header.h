// What a document holds beside its tree: the name and version of the product that wrote
// it. The .cbk reader, the CSV and JSON exchange and the open document keep it as one value.
#pragma once

#include <wx/string.h>

// The program's name and version, as titles, the about box and document headers give them.
extern const char kProductName[];     // "Chattelbook"
extern const char kProductVersion[];  // "2.1", from CMake's project()

// This program's own values until a file says otherwise.
struct DocumentHeader {
    wxString product = kProductName;
    wxString version = kProductVersion;
};
