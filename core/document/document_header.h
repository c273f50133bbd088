// What a document holds beside its tree: the name and version of the product that wrote
// it. The .cbk reader, the CSV and JSON exchange and the open document keep it as one value.
#pragma once

#include "core/model/mymodels.h"

#include <wx/string.h>

// This program's own values until a file says otherwise.
struct DocumentHeader {
    wxString product = kProductName;
    wxString version = kProductVersion;
};
