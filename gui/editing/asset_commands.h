// The asset commands: add, edit, rename and delete on the asset tree, and what the tree's
// selection changes.
#pragma once

class FrameContext;
class wxDataViewEvent;
class wxDataViewItem;
class wxKeyEvent;
class wxString;

// "Add new asset": the add form for the selected category, or the category of the selected
// asset, unless the document is full.
void AddAssetToSelection(FrameContext& context);
// Shows the add form over the window and appends the new asset under the category item
// `parent`; false when nothing was added.
bool AddAsset(FrameContext& context, const wxDataViewItem& parent);
// A double click or Enter on a row: the edit form of an asset, the rename dialog of a
// category, a refusal for the root.
void ActivateTreeItem(FrameContext& context, wxDataViewEvent& event);
// Renames the category whose name is `name` when the user accepts a new one.
void RenameCategory(FrameContext& context, wxString& name);
// Deletes the selected assets, each after its own question; a category is refused.
void DeleteSelectedAssets(FrameContext& context);
// The Delete key in the tree deletes; every other key goes on to the control.
void DeleteOnDeleteKey(FrameContext& context, wxKeyEvent& event);
// The selection moved: the image area and the status line follow it.
void FollowTreeSelection(FrameContext& context);
