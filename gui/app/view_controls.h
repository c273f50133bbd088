// The two data view controls: building them, the report list's hide switches, and drag and
// drop on the asset tree.
#pragma once

#include "gui/models/view_columns.h"

#include <array>
#include <vector>

#include <wx/dataview.h>

class FrameContext;
class MyAssetTreeModel;
class MyDocument;
class MyListModel;
class wxNotebook;
class wxSearchCtrl;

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

// The search field above the asset tree: as the user types, the tree shows only the assets
// the text finds (MyAssetTreeModel::SetFilter), their categories open and the others
// hidden. Escape or the field's clear button ends the search: the whole tree comes back
// with the categories that were open before it open again and the row that was selected
// selected again. Enter takes the keyboard to the tree. New, Open and Import (which empty
// the tree) end a search too.
class AssetSearch {
public:
    AssetSearch(wxSearchCtrl& field, FrameContext& context);
    ~AssetSearch();
    AssetSearch(const AssetSearch&) = delete;
    AssetSearch& operator=(const AssetSearch&) = delete;

    // Ctrl+K: the field takes the keyboard, its text selected, on the asset page.
    void Focus();
    // What the tree model announces that a search must know of.
    void Deleted(const wxDataViewItem& item);
    void TreeCleared();

private:
    void OnText(wxCommandEvent& event);
    void OnKey(wxKeyEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnEnter(wxCommandEvent& event);
    void OnFocus(wxFocusEvent& event);
    void Apply(const wxString& text);
    void RememberView();
    void RestoreView();
    void ForgetView();

    wxSearchCtrl& m_field;
    FrameContext& m_context;
    wxDataViewModelNotifier* m_notifier = nullptr;  // owned by the model
    // The tree as it was when the search began.
    bool m_searching = false;
    bool m_root_was_open = false;
    std::vector<wxDataViewItem> m_open_before;
    wxDataViewItem m_selected_before;
    // Its category: deleting the category deletes it too.
    wxDataViewItem m_selected_parent_before;
    // The model's notice of a search's own new filter is not a new tree.
    bool m_applying = false;
};
