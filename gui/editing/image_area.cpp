// The pictures of the selected asset below the tree.
#include "gui/app/dataview.h"

#include "gui/editing/picture_cache.h"

#include <wx/bmpbuttn.h>
#include <wx/scrolwin.h>
#include <wx/stattext.h>

namespace {

// A caption sits below its picture: the button's height plus a small gap.
constexpr int kCaptionOffset = 305;
const char kShownCaptionFormat[] = "File: %s";
const char kMissingCaptionFormat[] = "Image file %s does not exist";

}  // namespace

void MyFrame::ClearAssetImages() {
    // Captions go even when no picture is shown: a refresh in which no file could be
    // loaded leaves only captions behind.
    m_picture_area->Scroll(0, 0);
    for (int k = 0; k < kImageSlots; ++k) {
        m_image_buttons[k]->Hide();
        m_image_captions[k]->SetLabelText(wxString());
    }
    m_images_shown = false;
}

void MyFrame::ShowSelectedAssetImages() {
    wxDataViewItemArray selection;
    m_ctrl[0]->GetSelections(selection);
    if (selection.empty()) {
        ClearAssetImages();
        return;
    }
    const MyAssetTreeModelNode* asset = NodeOf(selection[0]);
    if (!asset) {
        return;
    }
    if (asset->IsContainer()) {
        ClearAssetImages();
        return;
    }
    const wxString paths[kImageSlots] = {asset->m_image_file1, asset->m_image_file2,
                                         asset->m_image_file3};
    if (paths[0].empty() && paths[1].empty() && paths[2].empty()) {
        ClearAssetImages();
        return;
    }

    // Another asset's pictures start at the top, wherever the last ones were scrolled to.
    m_picture_area->Scroll(0, 0);
    for (wxBitmapButton* button : m_image_buttons) {
        button->Hide();
    }
    m_images_shown = false;
    for (int k = 0; k < kImageSlots; ++k) {
        wxBitmapButton* button = m_image_buttons[k];
        wxStaticText* caption = m_image_captions[k];
        if (paths[k].empty()) {
            caption->SetLabelText(wxString());
            continue;
        }
        // The button fills its place in the picture area.
        caption->Move(button->GetParent()->GetPosition() + wxPoint(0, kCaptionOffset));
        // Scaled down to fit the view and turned upright; read again only when the file changed.
        const wxBitmap picture = m_picture_cache->Get(paths[k], kImageViewSize);
        wxString text;
        if (picture.IsOk()) {
            text = wxString::Format(kShownCaptionFormat, paths[k]);
            button->ClearBackground();
            button->Show();
            button->SetBitmap(picture, wxLEFT);
            button->Refresh(true);
            m_images_shown = true;
        } else {
            text = wxString::Format(kMissingCaptionFormat, paths[k]);
        }
        caption->SetLabelText(text);
    }
    BringFirstPictureIntoView(paths);
}

void MyFrame::BringFirstPictureIntoView(const wxString (&paths)[kImageSlots]) {
    // In a narrow window the first slot in use may lie past the right edge, and the area
    // would look empty.
    int k = 0;
    while (k < kImageSlots && paths[k].empty()) {
        ++k;
    }
    if (k == kImageSlots) {
        return;
    }
    const wxWindow* place = m_image_buttons[k]->GetParent();
    if (place->GetRect().GetRight() < m_picture_area->GetClientSize().x) {
        return;
    }
    int unit_x = 0, unit_y = 0;
    m_picture_area->GetScrollPixelsPerUnit(&unit_x, &unit_y);
    if (unit_x > 0) {
        m_picture_area->Scroll(place->GetPosition().x / unit_x, 0);
    }
}
