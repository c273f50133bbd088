// The two data view controls: building them, the report list's hide switches, and drag and
// drop on the asset tree.
#pragma once

#include "gui/models/view_columns.h"

#include <array>

#include <wx/dataview.h>

class MyAssetTreeModel;
class MyDocument;
class MyListModel;
class wxNotebook;

// The report list's columns by list model column, and whether each is shown; the hide
// switches turn them.
struct ListColumnSwitches {
    std::array<wxDataViewColumn*, kListColumnCount>& columns;
    std::array<bool, kListColumnCount>& shown;
};

// The asset tree (page "My Assets") on `parent`, on a new tree model that `model` and the
// document share; its root selected and open. Ctrl+Page Up/Down in it turn `pages`.
wxDataViewCtrl* BuildAssetTree(wxWindow* parent, long style, wxNotebook& pages,
                               MyDocument& document, wxObjectDataPtr<MyAssetTreeModel>& model);
// The report list (page "Display Report") on `parent`, on a new list model, with its columns.
wxDataViewCtrl* BuildReportList(wxWindow* parent, long style, wxNotebook& pages,
                                wxObjectDataPtr<MyListModel>& model,
                                const ListColumnSwitches& switches);

// Deletes every category from the tree.
void ClearAssetTree(MyAssetTreeModel& model);
// A hide switch was clicked: its column is hidden or shown again.
void ToggleListColumn(const ListColumnSwitches& switches, int switch_id);

// Drag and drop in the tree: an asset may be dragged, as its name, onto a category; the
// dropped text is taken and the tree stays as it is.
void StartAssetDrag(const MyAssetTreeModel& model, wxDataViewEvent& event);
void CheckAssetDrop(const MyAssetTreeModel& model, wxDataViewEvent& event);
void TakeAssetDrop(const MyAssetTreeModel& model, wxDataViewEvent& event);

// Asks for a data view's rows to be drawn again. A refresh of the frame does not repaint
// them: the control's GTK tree view draws them in a window of its own. The changes that rely
// on a refresh rather than a model notification (an edited asset, a renamed category, a
// new report table) call this after it, or the rows kept their old texts on screen until
// the pointer passed over them.
void RedrawRows(wxDataViewCtrl& control);
