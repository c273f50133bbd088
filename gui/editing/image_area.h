// The image area below the tree: the pictures of the selected asset, each with a caption
// naming its file or saying why it cannot be shown.
#pragma once

#include <array>

#include <wx/gdicmn.h>

class PictureCache;
class wxBitmapButton;
class wxDataViewCtrl;
class wxScrolledWindow;
class wxStaticText;

constexpr int kImageSlots = 3;
// Each picture's view; a larger picture is scaled down to fit it.
const wxSize kImageViewSize(353, 300);

// The frame's parts of the image area, as built with its asset page.
struct ImageArea {
    wxScrolledWindow* area;
    const std::array<wxBitmapButton*, kImageSlots>& buttons;
    const std::array<wxStaticText*, kImageSlots>& captions;
    PictureCache& cache;
    // Whether any slot shows a picture.
    bool& shown;
};

// Fills the area from the first selected row of `tree`: an asset's pictures, or nothing.
void ShowSelectedAssetImages(const ImageArea& images, const wxDataViewCtrl& tree);
// Empties the area; the captions go too.
void ClearAssetImages(const ImageArea& images);
