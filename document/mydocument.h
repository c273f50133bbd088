// The document: one inventory, read from and written to a .cbk file.
#pragma once

#include <wx/docview.h>

#include "model/mymodels.h"

class MyDocument : public wxDocument {
public:
    MyDocument();
    ~MyDocument() override;

    wxObjectDataPtr<MyAssetTreeModel> m_tree_model;
    wxString m_file_name;
    wxString m_product_name;
    wxString m_version;
};
