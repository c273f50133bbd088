// Two imports writing the same new document at the same time: one wins, the other says
// the file exists and leaves the winner's file as it is.
#include "core/document/cbk_format.h"
#include "core/model/asset_tree.h"
#include "support/cli.h"
#include "support/files.h"
#include "support/model.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

// Passed to posix_spawn so that each companion process gets the test's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace {

// Starts the command-line companion with its standard output and error in files.
pid_t Spawn(const std::vector<std::string>& arguments, const fs::path& out, const fs::path& err) {
    // The program path comes first as argv[0], followed by the given arguments.
    std::vector<std::string> all = {kCli};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // argv points into the strings of all, so all must outlive the posix_spawn call; data() gives
    // the writable char pointers that posix_spawn takes.
    std::vector<char*> argv;
    for (std::string& argument : all) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Both files are opened in the child before the program starts, and truncated, so each run's
    // output replaces the last.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = -1;
    // On a failed spawn pid is set back to -1, so that Wait reports -1 instead of waiting on some
    // other process.
    if (posix_spawn(&pid, kCli, &actions, nullptr, argv.data(), environ) != 0) {
        pid = -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    return pid;
}

// Gives the child's exit code, or -1 when the spawn failed, waitpid failed, or the child ended by
// a signal.
int Wait(pid_t pid) {
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) {
        return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(ImportRace, TwoImportsOfTheSameNewFileNeverBothSucceed) {
    if (!*kCli) {
        GTEST_SKIP() << "chattelbook-cli is not built";
    }
    const ScratchDir scratch("chattelbook-race");
    ASSERT_FALSE(scratch.path.empty());
    const fs::path& dir = scratch.path;

    // Two different documents, exported by the companion itself.
    std::string exports[2];
    // The two documents hold assets named "first" and "second", so the target's contents show
    // which import won.
    for (int k = 0; k < 2; ++k) {
        ModelPtr model = NewModel();
        AppendAssetTo(
            *model, k,
            AssetValues(k == 0 ? "first" : "second").NotInsured().NoWarranty().Amount("1", "1"));
        const fs::path document = dir / (std::to_string(k) + ".cbk");
        std::ofstream file(document, std::ios::binary);
        ASSERT_TRUE(WriteAssetDocument(file, *model, DocumentHeader()));
        file.close();
        exports[k] = (dir / (std::to_string(k) + ".json")).string();
        // The export writes its JSON to standard output, which Spawn sends into the exports[k]
        // file.
        ASSERT_EQ(0, Wait(Spawn({"export", document.string()}, exports[k], dir / "export.err")))
            << ReadFileBytes(dir / "export.err");
    }

    const fs::path target = dir / "out.cbk";
    constexpr int kRounds = 8;
    for (int round = 0; round < kRounds; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The target is removed each round, so both imports race to create a file that is not
        // there.
        fs::remove(target);
        pid_t pids[2];
        // Both are spawned before either is waited on, so the two imports run at the same time.
        for (int k = 0; k < 2; ++k) {
            const fs::path err = dir / (std::to_string(k) + ".err");
            pids[k] = Spawn({"import", exports[k], "-o", target.string()}, dir / "import.out", err);
        }
        const int codes[2] = {Wait(pids[0]), Wait(pids[1])};
        // Adding the two comparisons counts the successes: codes {0, 1} give 1, while {0, 0} and
        // {1, 1} fail.
        ASSERT_EQ(1, (codes[0] == 0) + (codes[1] == 0)) << codes[0] << " " << codes[1];
        const int winner = codes[0] == 0 ? 0 : 1;
        const int loser = 1 - winner;
        EXPECT_EQ(1, codes[loser]);
        EXPECT_NE(std::string::npos,
                  ReadFileBytes(dir / (std::to_string(loser) + ".err")).find("exists already"));
        const std::string written = ReadFileBytes(target);
        // The target holds the winner's asset name and not the loser's, so the loser neither
        // overwrote it nor wrote into it.
        EXPECT_NE(std::string::npos, written.find(winner == 0 ? "first" : "second"));
        EXPECT_EQ(std::string::npos, written.find(winner == 0 ? "second" : "first"));
        // No file with ".saving-" in its name may remain in the folder after either import,
        // whether it won or lost.
        for (const auto& entry : fs::directory_iterator(dir)) {
            const std::string file = entry.path().filename().string();
            EXPECT_EQ(std::string::npos, file.find(".saving-")) << file;
        }
    }
}

}  // namespace
