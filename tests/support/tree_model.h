// The tree model the views see, and assets appended to it as the add command leaves them.
#pragma once

#include "gui/models/asset_tree_model.h"
#include "support/model.h"

using TreeModelPtr = wxObjectDataPtr<MyAssetTreeModel>;

inline TreeModelPtr NewTreeModel() {
    return TreeModelPtr(new MyAssetTreeModel);
}

// Appends an asset to category k and announces it to any view of the model.
inline MyAssetTreeModelNode* AppendAssetTo(MyAssetTreeModel& model, int k,
                                           const AssetFieldValues& values) {
    MyAssetTreeModelNode* asset = AppendAssetTo(model.Tree(), k, values);
    model.ItemAdded(wxDataViewItem(asset->GetParent()), wxDataViewItem(asset));
    return asset;
}
