// Safe saving: the old file is replaced only by a complete new one, keeps its mode, and
// survives every failure byte for byte, with no temporary file left behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include "document/cbk_format.h"
#include "document/mydocument.h"
#include "document/safe_save.h"
#include "model/mymodels.h"

namespace fs = std::filesystem;

namespace {

std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void Put(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

SaveResult SaveText(const fs::path& path, const std::string& text) {
    return SaveFileSafely(wxString(path.string()), [&](std::ostream& out) {
        out << text;
        return out.good();
    });
}

size_t EntriesIn(const fs::path& dir) {
    return static_cast<size_t>(
        std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override {
        char name[] = "/tmp/chattelbook-save-XXXXXX";
        ASSERT_NE(nullptr, ::mkdtemp(name));
        dir = name;
    }
    void TearDown() override {
        if (!mounted.empty()) {
            ::umount2(mounted.c_str(), MNT_DETACH);
        }
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    // A small tmpfs inside the test folder; false where this process may not mount.
    bool MountTmpfs(const fs::path& where, const char* options) {
        fs::create_directory(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0) {
            return false;
        }
        mounted = where;
        return true;
    }

    fs::path dir;
    fs::path mounted;
};

TEST_F(SafeSave, ReplacesTheFileAndKeepsItsMode) {
    const fs::path file = dir / "home.cbk";
    Put(file, "old content");
    ASSERT_EQ(0, ::chmod(file.c_str(), 0640));
    const SaveResult result = SaveText(file, "new content");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ("new content", Slurp(file));
    struct stat info {};
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0640u, info.st_mode & 07777);
    EXPECT_EQ(1u, EntriesIn(dir));
}

TEST_F(SafeSave, NewFileGetsTheUsualModeAndALinkStaysALink) {
    const fs::path file = dir / "new.cbk";
    const mode_t mask = ::umask(022);
    EXPECT_TRUE(SaveText(file, "x").ok);
    ::umask(mask);
    struct stat info {};
    ASSERT_EQ(0, ::stat(file.c_str(), &info));
    EXPECT_EQ(0644u, info.st_mode & 07777);

    const fs::path link = dir / "link.cbk";
    fs::create_symlink(file, link);
    EXPECT_TRUE(SaveText(link, "through the link").ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ("through the link", Slurp(file));
}

TEST_F(SafeSave, FailureHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path file = dir / "home.cbk";
    const std::string old(100000, 'o');
    Put(file, old);
    {
        ScopedSaveByteLimit limit(1000);
        const SaveResult result = SaveText(file, std::string(200000, 'n'));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ("No space left on device", result.error);
    }
    EXPECT_EQ(old, Slurp(file));
    EXPECT_EQ(1u, EntriesIn(dir));

    // A writer that gives up is a failure too.
    const SaveResult refused = SaveFileSafely(wxString(file.string()), [](std::ostream& out) {
        out << "partial";
        return false;
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(old, Slurp(file));
    EXPECT_EQ(1u, EntriesIn(dir));
}

TEST_F(SafeSave, FilesThatCannotBeCreatedSayWhy) {
    struct Case {
        fs::path path;
        const char* error;
    };
    fs::create_directory(dir / "folder.cbk");
    const Case cases[] = {{dir / "missing" / "a.cbk", "No such file or directory"},
                          {dir / "folder.cbk", "a folder of that name is in the way"},
                          {"/proc/chattelbook.cbk", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        const SaveResult result = SaveText(c.path, "x");
        EXPECT_FALSE(result.ok);
        EXPECT_FALSE(result.error.empty());
        if (*c.error) {
            EXPECT_EQ(c.error, result.error);
        }
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.cbk"));
    EXPECT_EQ(1u, EntriesIn(dir));
}

TEST_F(SafeSave, ReadOnlyAndFullFileSystemsLeaveTheOldFile) {
    const fs::path mount_point = dir / "disk";
    if (!MountTmpfs(mount_point, "size=64k")) {
        GTEST_SKIP() << "this process may not mount a file system";
    }
    const fs::path file = mount_point / "home.cbk";
    const std::string old(20000, 'o');
    Put(file, old);

    const SaveResult full = SaveText(file, std::string(100000, 'n'));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ("No space left on device", full.error);
    EXPECT_EQ(old, Slurp(file));
    EXPECT_EQ(1u, EntriesIn(mount_point));

    ASSERT_EQ(0, ::mount("tmpfs", mount_point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr));
    const SaveResult read_only = SaveText(file, "n");
    EXPECT_FALSE(read_only.ok);
    EXPECT_EQ("Read-only file system", read_only.error);
    EXPECT_EQ(old, Slurp(file));
}

TEST_F(SafeSave, DocumentSavesSafelyAndOpensWhatItSaved) {
    const fs::path file = dir / "home.cbk";
    Put(file, "previous");
    MyDocument document;
    document.m_tree_model = wxObjectDataPtr<MyAssetTreeModel>(new MyAssetTreeModel);
    document.m_tree_model->m_categories[4]->m_asset_name = L"Möbel";
    {
        ScopedSaveByteLimit limit(10);
        EXPECT_FALSE(document.OnSaveDocument(wxString(file.string())));
        EXPECT_EQ("No space left on device", document.LastSaveError());
        EXPECT_EQ("previous", Slurp(file));
    }
    ASSERT_TRUE(document.OnSaveDocument(wxString(file.string())));
    EXPECT_TRUE(document.LastSaveError().empty());

    MyDocument reopened;
    reopened.m_tree_model = wxObjectDataPtr<MyAssetTreeModel>(new MyAssetTreeModel);
    reopened.m_product_name.clear();
    EXPECT_TRUE(reopened.OnOpenDocument(wxString(file.string())));
    EXPECT_EQ(ReadStatus::kOk, reopened.LastRead().status);
    EXPECT_EQ("Chattelbook", reopened.m_product_name);
    EXPECT_EQ(L"Möbel", reopened.m_tree_model->m_categories[4]->m_asset_name);
    EXPECT_EQ(15u, reopened.m_tree_model->GetRootNode()->GetChildren().size());

    EXPECT_FALSE(reopened.OnOpenDocument(wxString((dir / "none.cbk").string())));
    EXPECT_EQ(ReadStatus::kUnreadable, reopened.LastRead().status);
    EXPECT_EQ("No such file or directory", reopened.LastRead().message);
    EXPECT_FALSE(reopened.OnOpenDocument(wxString(dir.string())));
    EXPECT_EQ(ReadStatus::kUnreadable, reopened.LastRead().status);
}

}  // namespace
