// What keeps the window's view of the inventory as a whole current: the totals on the
// category and root rows of the asset tree, and the status line under the pages.
#pragma once

#include <wx/string.h>

class MyAssetTreeModel;
class wxStatusBar;
struct InventorySummary;

// "N assets · total value X · K expired · J expiring within 30 days".
wxString FormatStatusLine(const InventorySummary& summary);

// Has every change the tree model announces (an asset added, changed or deleted, the tree
// read anew) reach the category and root rows above it and the status line, and writes the
// line for the tree as it is. Called once the tree control shows the model, so that the
// control has taken in each change before it is told that the totals above it moved.
void WatchAssetTree(MyAssetTreeModel& model, wxStatusBar* status_bar);
