// "Display Report": the whole tree copied into the flat table of the second page.
#include "app/dataview.h"

#include "model/field_texts.h"

#include <algorithm>

namespace {

// The rows the previous fill wrote, so that the next one empties exactly those. The
// program has one frame, hence one table.
unsigned s_report_rows = 0;

// The texts of an asset row in the table's column order (the insured flag has no column).
std::array<wxString, kListColumnCount> AssetRow(const MyAssetTreeModelNode& asset) {
    return {asset.m_asset_name,
            asset.m_description,
            asset.m_purchase_date,
            asset.m_location,
            asset.m_insurance_expiry,
            asset.m_purchased_at,
            asset.m_manufacturer,
            asset.m_model,
            asset.m_has_warranty,
            asset.m_warranty_expiry,
            asset.m_serial_number,
            asset.m_website,
            asset.m_quantity,
            asset.m_cost_per_item,
            FormatTotalCost(asset.m_quantity, asset.m_cost_per_item),
            asset.m_image_file1,
            asset.m_image_file2,
            asset.m_image_file3};
}

}  // namespace

void MyFrame::OnDisplayReport(wxCommandEvent&) {
    MyListModel& table = *m_list_model;
    for (unsigned row = 0; row < s_report_rows; ++row) {
        for (unsigned column = 0; column < kListColumnCount; ++column) {
            table.SetValueByRow(wxString(), row, column);
        }
    }

    unsigned row = 0;
    for (const MyAssetTreeModelNode* category : m_asset_model->GetRootNode()->GetChildren()) {
        if (category->GetChildren().empty()) {
            continue;
        }
        table.SetValueByRow(wxString::Format("Category: %s", category->m_asset_name), row, 0);
        ++row;
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            const std::array<wxString, kListColumnCount> texts = AssetRow(*asset);
            for (unsigned column = 0; column < kListColumnCount; ++column) {
                table.SetValueByRow(texts[column], row, column);
            }
            ++row;
        }
    }
    // Rows past the table's end were never stored.
    s_report_rows = std::min(row, table.GetRowCount());
    // The table reads its cells as it draws; no change notification is needed.
    Refresh();
}
