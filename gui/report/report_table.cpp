// "Display Report": the whole tree copied into the flat table of the second page.
#include "gui/report/report_commands.h"

#include "core/model/field_texts.h"
#include "gui/app/frame_context.h"
#include "gui/app/view_controls.h"
#include "gui/models/asset_tree_model.h"
#include "gui/models/list_model.h"

#include <algorithm>

namespace {

// The rows the previous fill wrote, so that the next one empties exactly those. The
// program has one frame, hence one table.
unsigned s_report_rows = 0;

void WriteAssetRow(MyListModel& table, const MyAssetTreeModelNode& asset, unsigned row) {
    for (unsigned column = 0; column < kListColumnCount; ++column) {
        const int field = kListViewColumns[column].field;
        if (field == kNoField) {
            table.SetTextByRow(FormatTotalCost(asset.m_quantity, asset.m_cost_per_item), row,
                               column);
        } else {
            table.SetTextByRow(asset.Field(field), row, column);
        }
    }
}

}  // namespace

void DisplayReport(FrameContext& context) {
    MyListModel& table = context.ListModel();
    for (unsigned row = 0; row < s_report_rows; ++row) {
        for (unsigned column = 0; column < kListColumnCount; ++column) {
            table.SetTextByRow(wxString(), row, column);
        }
    }

    unsigned row = 0;
    for (const MyAssetTreeModelNode* category : context.TreeModel().GetRootNode()->GetChildren()) {
        if (category->GetChildren().empty()) {
            continue;
        }
        table.SetTextByRow(_("Category: ") + category->m_asset_name, row, kListColName);
        ++row;
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            WriteAssetRow(table, *asset, row);
            ++row;
        }
    }
    // Rows past the table's end were never stored.
    s_report_rows = std::min(row, table.GetRowCount());
    // The table reads its cells as it draws, so redrawing its rows is enough; a refresh of
    // the whole frame would repaint the page's other controls and still miss the rows.
    RedrawRows(context.ReportList());
}
