// A program of the core and the exchange alone, for the layer check: what it loads is what
// any user of those two libraries loads.
#include "core/document/cbk_format.h"
#include "core/exchange/exchange.h"
#include "core/report/html_report.h"
#include "core/report/inventory_summary.h"

#include <iostream>
#include <sstream>

int main() {
    AssetTree tree;
    std::ostringstream out;
    const bool written =
        WriteAssetDocument(out, tree, DocumentHeader()) &&
        WriteReportTo(out, tree, wxDateTime::Today(), ReportPictures::kLinked, nullptr);
    const InventorySummary summary = SummariseInventory(tree, wxDateTime::Today());
    std::cout << ExportJson(tree, DocumentHeader()).size() << ' ' << summary.assets << '\n';
    return written ? 0 : 1;
}
