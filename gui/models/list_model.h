// The fixed grid of text behind the report list on the "Display Report" page.
#pragma once

#include "gui/models/view_columns.h"

#include <array>

#include <wx/arrstr.h>
#include <wx/dataview.h>

constexpr unsigned kListRowCount = 1000;

class MyListModel : public wxDataViewVirtualListModel {
public:
    MyListModel();

    unsigned int GetColumnCount() const override;
    wxString GetColumnType(unsigned int col) const override;
    void GetValueByRow(wxVariant& variant, unsigned int row, unsigned int col) const override;
    bool SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int col) override;
    // SetValueByRow without the variant: a fill stores thousands of cells, and unwrapping
    // each from a variant would outweigh the rest of the fill.
    bool SetTextByRow(const wxString& text, unsigned int row, unsigned int col);
    unsigned int GetRowCount() const;

private:
    std::array<wxArrayString, kListColumnCount> m_columns;
};
