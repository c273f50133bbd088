// The report list's grid of text.
#include "gui/models/list_model.h"

namespace {

const wxString kStringType = "string";

}  // namespace

// The base is told kListRowCount rows, and each column gets that many empty strings, so every row
// below kListRowCount is valid in every column from construction on.
MyListModel::MyListModel() : wxDataViewVirtualListModel(kListRowCount) {
    for (wxArrayString& column : m_columns) {
        column.Add(wxString(), kListRowCount);
    }
}

unsigned int MyListModel::GetColumnCount() const {
    return kListColumnCount;
}

wxString MyListModel::GetColumnType(unsigned int col) const {
    // Only the description column is typed as icon with text; every other column is plain string.
    return col == kListColDescription ? wxString("wxDataViewIconText") : kStringType;
}

void MyListModel::GetValueByRow(wxVariant& variant, unsigned int row, unsigned int col) const {
    wxASSERT_MSG(col != kListColumnCount, "invalid column");
    // A column or row out of range leaves the variant as it was; the assert above catches only a
    // column equal to the count.
    if (col >= kListColumnCount || row >= m_columns[col].size()) {
        return;
    }
    variant = m_columns[col][row];
}

bool MyListModel::SetValueByRow(const wxVariant& variant, unsigned int row, unsigned int col) {
    return SetTextByRow(variant.GetString(), row, col);
}

bool MyListModel::SetTextByRow(const wxString& text, unsigned int row, unsigned int col) {
    wxASSERT_MSG(col != kListColumnCount, "invalid column");
    if (col >= kListColumnCount || row >= m_columns[col].size()) {
        return false;
    }
    m_columns[col][row] = text;
    return true;
}

unsigned int MyListModel::GetRowCount() const {
    // Column 0 stands for all: the constructor filled every column to the same length and nothing
    // here resizes one, so this is kListRowCount.
    return static_cast<unsigned int>(m_columns[0].size());
}
