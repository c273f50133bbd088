// Shared pieces of the asset editing tests: expected message boxes and dialogs, clicks
// on a dialog's buttons and boxes as a user makes them, and assets put into the tree.
#pragma once

#include "gui/editing/asset_dialog.h"
#include "gui/editing/category_dialog.h"
#include "gui_test_support.h"
#include "support/tree_model.h"

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

#include <wx/checkbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>

// Values a person types into the asset form, for checking that its fields show them whole.
inline const char kTypicalValue[] = "Oak dining table, six chairs";
inline const char kTypicalPicturePath[] = "/home/anna/Pictures/clock.jpg";
inline const char kWidestDate[] = "28/08/2028";

// The window shows the text whole in its own font: a field with its frame and padding, a
// label or a button at least as wide as the text.
inline void ExpectShownWhole(wxWindow* window, const wxString& text) {
    int needed = window->GetTextExtent(text).x;
    if (auto* control = dynamic_cast<wxControl*>(window)) {
        needed = std::max(needed, control->GetSizeFromText(text).x);
    }
    EXPECT_GE(window->GetSize().x, needed) << '"' << text << "\" is cut short";
}

// A person sees the shown controls of a dialog whole and apart: inside it, clear of its
// edges, and no two overlapping.
inline void ExpectControlsApart(wxWindow* dialog, const std::vector<wxWindow*>& controls) {
    constexpr int kClearOfEdge = 2;
    const wxRect inside = wxRect(dialog->GetClientSize()).Deflate(kClearOfEdge);
    std::vector<std::pair<wxWindow*, wxRect>> shown;
    for (wxWindow* control : controls) {
        if (control && control->IsShown()) {
            shown.emplace_back(control, wxRect(dialog->ScreenToClient(control->GetScreenPosition()),
                                               control->GetSize()));
        }
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const auto& [control, rect] = shown[i];
        EXPECT_TRUE(inside.Contains(rect)) << control->GetLabel() << " reaches the edge";
        for (size_t j = i + 1; j < shown.size(); ++j) {
            EXPECT_FALSE(rect.Intersects(shown[j].second))
                << control->GetLabel() << " overlaps " << shown[j].first->GetLabel();
        }
    }
}

using ExpectAssetDialog = ExpectDialog<AddAssetModalDialog>;
using ExpectCategoryDialog = ExpectDialog<EditCategoryModalDialog>;

// Clicks one of the dialog's buttons; whether the dialog closed. A hooked ShowModal does
// not show its dialog, so it is shown here to see it close.
inline bool ClickButton(wxDialog& dialog, int id) {
    if (!dialog.IsShown()) {
        dialog.Show();
    }
    wxWindow* button = dialog.FindWindow(id);
    EXPECT_NE(nullptr, button) << "no button " << id;
    if (!button) {
        return false;
    }
    wxCommandEvent click(wxEVT_BUTTON, id);
    click.SetEventObject(button);
    button->ProcessWindowEvent(click);
    return !dialog.IsShown();
}

// Presses OK and expects the dialog to accept it.
inline int ConfirmDialog(wxDialog& dialog) {
    const bool closed = ClickButton(dialog, wxID_OK);
    EXPECT_TRUE(closed) << "the dialog refused OK";
    if (!closed) {
        ClickButton(dialog, wxID_CANCEL);
        return wxID_CANCEL;
    }
    return wxID_OK;
}

// Presses OK, expects the dialog to stay open, then leaves it with Cancel.
inline int RefuseThenCancel(wxDialog& dialog) {
    EXPECT_FALSE(ClickButton(dialog, wxID_OK)) << "the dialog closed on OK";
    EXPECT_TRUE(ClickButton(dialog, wxID_CANCEL));
    return wxID_CANCEL;
}

inline int CancelDialog(wxDialog& dialog) {
    EXPECT_TRUE(ClickButton(dialog, wxID_CANCEL));
    return wxID_CANCEL;
}

// Ticks or unticks a check box as a click does.
inline void ClickCheckBox(wxCheckBox* box) {
    box->SetValue(!box->GetValue());
    wxCommandEvent click(wxEVT_CHECKBOX, box->GetId());
    click.SetEventObject(box);
    click.SetInt(box->GetValue() ? 1 : 0);
    box->ProcessWindowEvent(click);
}

inline wxDateTime Day(int day, wxDateTime::Month month, int year) {
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), month, year);
}

// The asset frame with helpers to put assets in and to act on the tree as a user does.
class EditingTest : public FrameTest {
protected:
    // An asset with these fields (unset flags are "No") under category k, announced to
    // the view.
    MyAssetTreeModelNode* PutAsset(int k, AssetFieldValues values) {
        for (int flag : {kFieldInsured, kFieldHasWarranty}) {
            if (values[flag].empty()) {
                values[flag] = kNo;
            }
        }
        return AppendAssetTo(Model(), k, values);
    }
    MyAssetTreeModelNode* PutAsset(int k, const wxString& name) {
        return PutAsset(k, AssetValues(name));
    }

    // Selects the row as a click does, selection event included.
    void Select(MyAssetTreeModelNode* node) {
        wxDataViewCtrl* tree = frame->TreeView();
        const wxDataViewItem item(node);
        tree->UnselectAll();
        tree->Select(item);
        wxDataViewEvent changed(wxEVT_DATAVIEW_SELECTION_CHANGED, tree, item);
        tree->ProcessWindowEvent(changed);
    }
    void SelectNothing() {
        wxDataViewCtrl* tree = frame->TreeView();
        tree->UnselectAll();
        wxDataViewEvent changed(wxEVT_DATAVIEW_SELECTION_CHANGED, tree, wxDataViewItem());
        tree->ProcessWindowEvent(changed);
    }
    // A double click on the row; false when the command vetoed the event.
    bool Activate(MyAssetTreeModelNode* node) {
        wxDataViewCtrl* tree = frame->TreeView();
        wxDataViewEvent activated(wxEVT_DATAVIEW_ITEM_ACTIVATED, tree, wxDataViewItem(node));
        tree->ProcessWindowEvent(activated);
        return activated.IsAllowed();
    }
    // A key typed into the tree; whether the tree's own handling was left to run.
    bool TypeInTree(int key_code) {
        wxKeyEvent key(wxEVT_CHAR);
        key.m_keyCode = key_code;
        key.SetEventObject(frame->TreeView());
        frame->TreeView()->ProcessWindowEvent(key);
        return key.GetSkipped();
    }

    // Starts from a saved-looking state, so that a command's modified mark shows.
    void MarkClean() {
        frame->Document()->Modify(false);
        frame->SetReportStale(false);
        frame->UpdateTitle();
    }
    void ExpectClean() {
        EXPECT_EQ("Chattelbook by Bramblewick - untitled", frame->GetTitle());
        EXPECT_FALSE(frame->Document()->IsModified());
        EXPECT_FALSE(frame->IsReportStale());
    }
    void ExpectModified() {
        EXPECT_EQ("Chattelbook by Bramblewick - untitled*", frame->GetTitle());
        EXPECT_TRUE(frame->Document()->IsModified());
        EXPECT_TRUE(frame->IsReportStale());
    }
};
