// "Display Report": the whole tree copied into the flat table of the second page.
#include "app/dataview.h"

#include "model/field_texts.h"

#include <algorithm>

namespace {

// The rows the previous fill wrote, so that the next one empties exactly those. The
// program has one frame, hence one table.
unsigned s_report_rows = 0;

// The table's columns in order: the asset field each shows (the insured flag has no
// column); column 14, the total, is computed.
constexpr unsigned kTotalCostColumn = 14;
wxString MyAssetTreeModelNode::*const kRowMembers[kListColumnCount] = {
    &MyAssetTreeModelNode::m_asset_name,      &MyAssetTreeModelNode::m_description,
    &MyAssetTreeModelNode::m_purchase_date,   &MyAssetTreeModelNode::m_location,
    &MyAssetTreeModelNode::m_insurance_expiry, &MyAssetTreeModelNode::m_purchased_at,
    &MyAssetTreeModelNode::m_manufacturer,    &MyAssetTreeModelNode::m_model,
    &MyAssetTreeModelNode::m_has_warranty,    &MyAssetTreeModelNode::m_warranty_expiry,
    &MyAssetTreeModelNode::m_serial_number,   &MyAssetTreeModelNode::m_website,
    &MyAssetTreeModelNode::m_quantity,        &MyAssetTreeModelNode::m_cost_per_item,
    nullptr,                                  &MyAssetTreeModelNode::m_image_file1,
    &MyAssetTreeModelNode::m_image_file2,     &MyAssetTreeModelNode::m_image_file3,
};

void WriteAssetRow(MyListModel& table, const MyAssetTreeModelNode& asset, unsigned row) {
    for (unsigned column = 0; column < kListColumnCount; ++column) {
        if (column == kTotalCostColumn) {
            table.SetTextByRow(FormatTotalCost(asset.m_quantity, asset.m_cost_per_item), row,
                               column);
        } else {
            table.SetTextByRow(asset.*kRowMembers[column], row, column);
        }
    }
}

}  // namespace

void MyFrame::OnDisplayReport(wxCommandEvent&) {
    MyListModel& table = *m_list_model;
    for (unsigned row = 0; row < s_report_rows; ++row) {
        for (unsigned column = 0; column < kListColumnCount; ++column) {
            table.SetTextByRow(wxString(), row, column);
        }
    }

    unsigned row = 0;
    for (const MyAssetTreeModelNode* category : m_asset_model->GetRootNode()->GetChildren()) {
        if (category->GetChildren().empty()) {
            continue;
        }
        table.SetTextByRow("Category: " + category->m_asset_name, row, 0);
        ++row;
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            WriteAssetRow(table, *asset, row);
            ++row;
        }
    }
    // Rows past the table's end were never stored.
    s_report_rows = std::min(row, table.GetRowCount());
    // The table reads its cells as it draws; no change notification is needed. Only the
    // table is redrawn: a refresh of the whole frame repainted the report page's fifteen
    // switches and its button for nothing, a third of the fill's time, and still missed the
    // table's rows.
    RedrawRows(*m_ctrl[1]);
}
