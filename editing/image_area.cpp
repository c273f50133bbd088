// The pictures of the selected asset below the tree.
#include "app/dataview.h"

void MyFrame::ShowSelectedAssetImages() {}
void MyFrame::ClearAssetImages() {}
