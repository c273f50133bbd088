// What keeps the window's view of the inventory as a whole current: the totals on the
// category and root rows of the asset tree, and the status line under the pages.
#pragma once

#include <cstddef>

#include <wx/string.h>

class MyAssetTreeModel;
class MyAssetTreeModelNode;
class wxDataViewCtrl;
class wxStatusBar;
struct InventorySummary;

// "N assets, total value X · K assets with expired cover (C covers) · J assets with cover
// expiring within 30 days (D covers)", then, when a category or an asset is selected,
// " · Antiques: 3 assets, total 5050.5" for that category. Nothing is added for the root
// "My Asset" or no selection: the line already gives the whole inventory's totals.
wxString FormatStatusLine(const InventorySummary& summary,
                          const MyAssetTreeModelNode* selected = nullptr);

// While the tree is filtered by a search, the line starts "12 of 800 assets match · " (the
// assets found of all), and the rest is as above: the totals still count every asset. When
// assets edited or added during the search show though the text no longer finds them, the
// count says so: "11 of 801 assets match, 13 shown · ".
wxString FormatSearchCount(size_t matching, size_t total, size_t shown);

// Has every change the tree model announces (an asset added, changed or deleted, the tree
// read anew) reach the category and root rows above it and the status line, and writes the
// line for the tree as it is. Called once the tree control shows the model, so that the
// control has taken in each change before it is told that the totals above it moved. The
// line names the category of what is selected in `tree`.
void WatchAssetTree(MyAssetTreeModel& model, wxStatusBar* status_bar, wxDataViewCtrl* tree);

// Writes the line again at once, for changes the model does not announce: the selection
// moved, a category was renamed. Does nothing for a bar that WatchAssetTree was not given.
void RewriteStatusLine(wxStatusBar* status_bar);
