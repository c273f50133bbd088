// The pictures of the selected asset below the tree.
#include "gui/editing/image_area.h"

#include "gui/editing/picture_cache.h"
#include "gui/models/asset_tree_model.h"

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

namespace {

// A caption sits below its picture: the button's height plus a small gap.
constexpr int kCaptionOffset = 305;
const char kShownCaptionFormat[] = wxTRANSLATE("File: %s");

// Scrolls the picture area sideways to the first slot in use when it is out of sight.
void BringFirstPictureIntoView(const ImageArea& images, const wxString (&paths)[kImageSlots]) {
    // In a narrow window the first slot in use may lie past the right edge, and the area
    // would look empty.
    int k = 0;
    while (k < kImageSlots && paths[k].empty()) {
        ++k;
    }
    if (k == kImageSlots) {
        return;
    }
    const wxWindow* place = images.buttons[k]->GetParent();
    if (place->GetRect().GetRight() < images.area->GetClientSize().x) {
        return;
    }
    int unit_x = 0, unit_y = 0;
    images.area->GetScrollPixelsPerUnit(&unit_x, &unit_y);
    if (unit_x > 0) {
        images.area->Scroll(place->GetPosition().x / unit_x, 0);
    }
}

}  // namespace

void ClearAssetImages(const ImageArea& images) {
    // Captions go even when no picture is shown: a refresh in which no file could be
    // loaded leaves only captions behind.
    images.area->Scroll(0, 0);
    for (int k = 0; k < kImageSlots; ++k) {
        images.buttons[k]->Hide();
        images.captions[k]->SetLabelText(wxString());
    }
    images.shown = false;
}

void ShowSelectedAssetImages(const ImageArea& images, const wxDataViewCtrl& tree) {
    wxDataViewItemArray selection;
    tree.GetSelections(selection);
    if (selection.empty()) {
        ClearAssetImages(images);
        return;
    }
    const MyAssetTreeModelNode* asset = NodeOf(selection[0]);
    if (!asset) {
        return;
    }
    if (asset->IsContainer()) {
        ClearAssetImages(images);
        return;
    }
    const wxString paths[kImageSlots] = {asset->m_image_file1, asset->m_image_file2,
                                         asset->m_image_file3};
    if (paths[0].empty() && paths[1].empty() && paths[2].empty()) {
        ClearAssetImages(images);
        return;
    }

    // Another asset's pictures start at the top, wherever the last ones were scrolled to.
    images.area->Scroll(0, 0);
    for (wxBitmapButton* button : images.buttons) {
        button->Hide();
    }
    images.shown = false;
    for (int k = 0; k < kImageSlots; ++k) {
        wxBitmapButton* button = images.buttons[k];
        wxStaticText* caption = images.captions[k];
        if (paths[k].empty()) {
            caption->SetLabelText(wxString());
            continue;
        }
        // The button fills its place in the picture area.
        caption->Move(button->GetParent()->GetPosition() + wxPoint(0, kCaptionOffset));
        // Scaled down to fit the view and turned upright; read again only when the file changed.
        // A picture that cannot be shown says why in its caption.
        wxString text;
        const wxBitmap picture = images.cache.Get(paths[k], kImageViewSize, &text);
        if (picture.IsOk()) {
            text = wxString::Format(wxGetTranslation(kShownCaptionFormat), paths[k]);
            button->ClearBackground();
            button->Show();
            button->SetBitmap(picture, wxLEFT);
            button->Refresh(true);
            images.shown = true;
        }
        caption->SetLabelText(text);
    }
    BringFirstPictureIntoView(images, paths);
}
