// The scratch folder print and preview write their report into: its own name, the owner's
// alone, and gone with its owner.
#include "core/document/private_folder.h"

#include <filesystem>
#include <fstream>

#include <sys/stat.h>
#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

TEST(PrivateFolder, MadeOnFirstUseForItsOwnerAloneAndRemovedWithIt) {
    const fs::path parent = fs::temp_directory_path() / "chattelbook_private_folder_test";
    fs::remove_all(parent);
    fs::create_directories(parent);
    fs::path first_path;
    {
        PrivateFolder first(parent.string());
        PrivateFolder second(parent.string());
        EXPECT_TRUE(fs::is_empty(parent)) << "nothing is made before it is used";
        first_path = first.Path().ToStdString();
        const fs::path second_path = second.Path().ToStdString();
        EXPECT_NE(first_path, second_path);
        EXPECT_EQ(first_path, fs::path(first.Path().ToStdString())) << "the same folder each time";
        for (const fs::path& folder : {first_path, second_path}) {
            EXPECT_EQ(parent, folder.parent_path());
            struct stat info {};
            ASSERT_EQ(0, ::lstat(folder.c_str(), &info));
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(0700u, info.st_mode & 07777u);
        }
        std::ofstream(first_path / "tempReport.htm") << "report";

        // Removed meanwhile (a cleaner of the temporary folder): made afresh.
        fs::remove_all(second_path);
        EXPECT_TRUE(fs::is_directory(second.Path().ToStdString()));
    }
    EXPECT_TRUE(fs::is_empty(parent)) << "both folders go with their owners, files and all";

    // A parent where nothing can be made says why.
    PrivateFolder nowhere((parent / "missing").string());
    wxString error;
    EXPECT_TRUE(nowhere.Path(&error).empty());
    EXPECT_NE(wxNOT_FOUND, error.Find("missing"));
    fs::remove_all(parent);
}

}  // namespace
