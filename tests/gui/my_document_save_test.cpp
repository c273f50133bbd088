// The document saves through the safe save and reports why a save failed; it opens what it
// saved and says why an open failed.
#include "core/document/cbk_format.h"
#include "core/document/safe_save.h"
#include "gui/document/my_document.h"
#include "gui/models/asset_tree_model.h"
#include "support/files.h"
#include "support/tree_model.h"

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }

    ScratchDir m_scratch{"chattelbook-save"};
    const fs::path& dir = m_scratch.path;
};

TEST_F(SafeSave, DocumentSavesSafelyAndOpensWhatItSaved) {
    const fs::path file = dir / "home.cbk";
    WriteFileBytes(file, "previous");
    MyDocument document;
    document.m_tree_model = wxObjectDataPtr<MyAssetTreeModel>(new MyAssetTreeModel);
    document.m_tree_model->GetCategory(4)->m_asset_name = L"Möbel";
    {
        ScopedSaveByteLimit limit(10);
        EXPECT_FALSE(document.OnSaveDocument(wxString(file.string())));
        EXPECT_EQ("No space left on device", document.LastSaveError());
        EXPECT_EQ("previous", ReadFileBytes(file));
    }
    // A value longer than a document may hold: said in words, and nothing is written.
    MyAssetTreeModelNode* letters =
        AppendAssetTo(*document.m_tree_model, 4,
                      AssetValues("Letters").Description(wxString(kMaxItemBytes + 1, 'x')));
    EXPECT_FALSE(document.OnSaveDocument(wxString(file.string())));
    EXPECT_EQ("a value of asset \"Letters\" is longer than the 1048576 bytes a value may take",
              document.LastSaveError());
    EXPECT_EQ("previous", ReadFileBytes(file));
    letters->m_description = "fits";

    ASSERT_TRUE(document.OnSaveDocument(wxString(file.string())));
    EXPECT_TRUE(document.LastSaveError().empty());

    MyDocument reopened;
    reopened.m_tree_model = wxObjectDataPtr<MyAssetTreeModel>(new MyAssetTreeModel);
    reopened.m_product_name.clear();
    EXPECT_TRUE(reopened.OnOpenDocument(wxString(file.string())));
    EXPECT_EQ(ReadStatus::kOk, reopened.LastRead().status);
    EXPECT_EQ("Chattelbook", reopened.m_product_name);
    EXPECT_EQ(L"Möbel", reopened.m_tree_model->GetCategory(4)->m_asset_name);
    EXPECT_EQ(15u, reopened.m_tree_model->GetRootNode()->GetChildren().size());

    EXPECT_FALSE(reopened.OnOpenDocument(wxString((dir / "none.cbk").string())));
    EXPECT_EQ(ReadStatus::kUnreadable, reopened.LastRead().status);
    EXPECT_EQ("No such file or directory", reopened.LastRead().message);
    // A folder and a FIFO are refused in the window's own words, without waiting for a writer.
    ASSERT_EQ(0, ::mkfifo((dir / "pipe.cbk").c_str(), 0600));
    for (const fs::path& path : {dir, dir / "pipe.cbk"}) {
        EXPECT_FALSE(reopened.OnOpenDocument(wxString(path.string()))) << path;
        EXPECT_EQ(ReadStatus::kUnreadable, reopened.LastRead().status) << path;
        EXPECT_EQ("it is not a regular file", reopened.LastRead().message) << path;
    }
}

}  // namespace
