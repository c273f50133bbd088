// Shared pieces of the document command tests: the save prompt, a scratch folder, and
// tree changes made as the asset commands make them.
#pragma once

#include "gui_test_support.h"
#include "support/files.h"
#include "support/tree_model.h"

#include <filesystem>
#include <string>

#include <wx/msgdlg.h>

inline ExpectMessage ExpectSavePrompt(int answer, const wxString& file_name) {
    return ExpectMessage(
        wxString::Format("Current asset document (%s) is modified - do you want to save it now?",
                         file_name),
        "Save current document", wxYES_NO | wxCANCEL | wxCENTRE, answer);
}

class DocumentTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        ASSERT_FALSE(dir.empty());
    }

    bool MountTmpfs(const std::filesystem::path& where) { return m_scratch.MountTmpfs(where); }

    // An asset added and the document marked as the add command marks it.
    MyAssetTreeModelNode* AddAsset(int category, const wxString& name) {
        MyAssetTreeModelNode* asset =
            AppendAssetTo(Model(), category, AssetValues(name).Amount("1", "5"));
        frame->MarkModified();
        return asset;
    }

    wxString Path(const std::string& name) const { return wxString((dir / name).string()); }

    static wxString Title(const wxString& name, bool modified = false) {
        return FormatFrameTitle(name, modified);
    }

    ScratchDir m_scratch{"chattelbook-gui"};
    const std::filesystem::path& dir = m_scratch.path;
};
