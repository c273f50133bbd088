// A fresh asset tree and assets appended to it as the add command leaves them.
#pragma once

#include "core/model/mymodels.h"

using ModelPtr = wxObjectDataPtr<MyAssetTreeModel>;

inline ModelPtr NewModel() {
    return ModelPtr(new MyAssetTreeModel);
}

// Appends an asset to category k and announces it to any view of the model.
inline MyAssetTreeModelNode* AppendAssetTo(MyAssetTreeModel& model, int k,
                                           const AssetFieldValues& values) {
    MyAssetTreeModelNode* category = model.m_categories[k];
    MyAssetTreeModelNode* asset = AppendAsset(category, values);
    model.ItemAdded(wxDataViewItem(category), wxDataViewItem(asset));
    return asset;
}
