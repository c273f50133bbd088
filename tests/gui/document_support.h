// Shared pieces of the document command tests: the save prompt, a scratch folder, and
// tree changes made as the asset commands make them.
#pragma once

#include "gui_test_support.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/mount.h>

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
        char name[] = "/tmp/chattelbook-gui-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(name));
        dir = name;
    }
    void TearDown() override {
        FrameTest::TearDown();
        if (!mounted.empty()) {
            ::umount2(mounted.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    // A small tmpfs at the path, unmounted after the test; false where this process may
    // not mount (tests run as root, for whom folder permissions stop nothing).
    bool MountTmpfs(const std::filesystem::path& where) {
        std::filesystem::create_directory(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, "size=64k") != 0) {
            return false;
        }
        mounted = where;
        return true;
    }

    // An asset added and the document marked as the add command marks it.
    MyAssetTreeModelNode* AddAsset(int category, const wxString& name) {
        AssetFieldValues values;
        values[kFieldAssetName] = name;
        values[kFieldQuantity] = "1";
        values[kFieldCostPerItem] = "5";
        auto* asset = new MyAssetTreeModelNode(Category(category), values);
        Category(category)->Append(asset);
        Model().ItemAdded(wxDataViewItem(Category(category)), wxDataViewItem(asset));
        frame->m_document->Modify(true);
        frame->m_report_stale = true;
        frame->UpdateTitle(true);
        return asset;
    }

    wxString Path(const std::string& name) const { return wxString((dir / name).string()); }

    static std::string Slurp(const wxString& path) {
        std::ifstream in(path.ToStdString(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    static void Put(const wxString& path, const std::string& bytes) {
        std::ofstream(path.ToStdString(), std::ios::binary) << bytes;
    }

    static wxString Title(const wxString& name, bool modified = false) {
        return FormatFrameTitle(name, modified);
    }

    std::filesystem::path dir;
    std::filesystem::path mounted;
};
