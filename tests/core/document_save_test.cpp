// Safe saving: the old file is replaced only by a complete new one, keeps its mode, and
// survives every failure byte for byte, with no temporary file left behind; a document
// save keeps the document it replaces as NAME.cbk~.
#include "core/document/document_save.h"
#include "core/document/cbk_format.h"
#include "core/document/safe_save.h"
#include "core/model/asset_tree.h"
#include "support/files.h"

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <vector>

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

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

// Names in the folder, sorted.
std::vector<std::string> NamesIn(const fs::path& dir) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

ino_t InodeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_ino : 0;
}

// Runs `body` in a child process and returns what it wrote to the pipe; the child ends
// with _exit so that nothing of this process is torn down twice.
template <class Body>
std::string InChild(Body body) {
    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) {
        return "no pipe";
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(pipe_fds[0]);
        const std::string said = body(pipe_fds[1]);
        if (::write(pipe_fds[1], said.data(), said.size()) < 0) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    ::close(pipe_fds[1]);
    std::string said;
    char buffer[256];
    ssize_t n = 0;
    while ((n = ::read(pipe_fds[0], buffer, sizeof buffer)) > 0) {
        said.append(buffer, static_cast<size_t>(n));
    }
    ::close(pipe_fds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    return said;
}

// What `body` returns, run by the unprivileged user nobody (a file system's permissions
// stop nobody, where they do not stop root).
template <class Body>
std::string AsNobody(Body body) {
    const passwd* nobody = ::getpwnam("nobody");
    if (nobody == nullptr) {
        return "no user nobody";
    }
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    return InChild([&](int) -> std::string {
        if (::setgroups(0, nullptr) != 0 || ::setresgid(gid, gid, gid) != 0 ||
            ::setresuid(uid, uid, uid) != 0) {
            return "could not become nobody";
        }
        return body();
    });
}

// "ok" or the error of a save made by the user nobody.
std::string SaveAsNobody(const fs::path& path, const std::string& text,
                         std::optional<size_t> byte_limit = std::nullopt) {
    return AsNobody([&]() -> std::string {
        std::optional<ScopedSaveByteLimit> limit;
        if (byte_limit) {
            limit.emplace(*byte_limit);
        }
        const SaveResult result = SaveText(path, text);
        return result.ok ? std::string("ok") : result.error.ToStdString();
    });
}

class SafeSave : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(dir.empty()); }
    // A small tmpfs inside the test folder; false where this process may not mount.
    bool MountTmpfs(const fs::path& where, const char* options) {
        return m_scratch.MountTmpfs(where, options);
    }

    ScratchDir m_scratch{"chattelbook-save"};
    const fs::path& dir = m_scratch.path;
};

TEST_F(SafeSave, ReplacesTheFileAndKeepsItsMode) {
    const fs::path file = dir / "home.cbk";
    WriteFileBytes(file, "old content");
    ASSERT_EQ(0, ::chmod(file.c_str(), 0640));
    const SaveResult result = SaveText(file, "new content");
    EXPECT_TRUE(result.ok) << result.error;
    EXPECT_EQ("new content", ReadFileBytes(file));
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
    EXPECT_EQ("through the link", ReadFileBytes(file));
}

TEST_F(SafeSave, DanglingLinksGetTheirTargetWrittenAndLoopsAreRefused) {
    // link.cbk -> chain.cbk -> missing.cbk, the last a relative link to nothing yet.
    fs::create_symlink("missing.cbk", dir / "chain.cbk");
    fs::create_symlink(dir / "chain.cbk", dir / "link.cbk");
    for (const char* text : {"first", "second"}) {
        SCOPED_TRACE(text);
        const SaveResult result = SaveText(dir / "link.cbk", text);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_TRUE(fs::is_symlink(dir / "link.cbk"));
        EXPECT_TRUE(fs::is_symlink(dir / "chain.cbk"));
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "missing.cbk")));
        EXPECT_EQ(text, ReadFileBytes(dir / "missing.cbk"));
        EXPECT_EQ(3u, EntriesIn(dir));
    }

    fs::create_symlink("loop-b.cbk", dir / "loop-a.cbk");
    fs::create_symlink("loop-a.cbk", dir / "loop-b.cbk");
    const SaveResult loop = SaveText(dir / "loop-a.cbk", "x");
    EXPECT_FALSE(loop.ok);
    EXPECT_EQ("Too many levels of symbolic links", loop.error);
    EXPECT_TRUE(fs::is_symlink(dir / "loop-a.cbk"));
}

// Names as long as the file system allows save and save again, with either kind of
// temporary file, which must not need a longer name than the file's own.
TEST_F(SafeSave, NamesOfTheLongestLengthSave) {
    const long name_max = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    ASSERT_GT(name_max, 4);
    const fs::path file = dir / (std::string(static_cast<size_t>(name_max) - 4, 'n') + ".cbk");
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
        std::optional<ScopedNamedTemporaryFiles> only_named;
        if (named) {
            only_named.emplace();
        }
        for (const char* text : {"new", "replaced"}) {
            const SaveResult result = SaveText(file, text);
            EXPECT_TRUE(result.ok) << result.error;
            EXPECT_EQ(text, ReadFileBytes(file));
            EXPECT_EQ(1u, EntriesIn(dir));
        }
    }
}

// What a crash or a kill leaves is removed by the next save of the same file; the
// temporary file of a save still running is left alone.
TEST_F(SafeSave, TemporaryFilesOfAKilledSaveDoNotStay) {
    const fs::path file = dir / "home.cbk";
    WriteFileBytes(file, "old");
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
        // The child saves, says when it is half-way and waits there to be killed.
        int ready[2];
        ASSERT_EQ(0, ::pipe(ready));
        const pid_t pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            std::optional<ScopedNamedTemporaryFiles> only_named;
            if (named) {
                only_named.emplace();
            }
            SaveFileSafely(wxString(file.string()), [&](std::ostream& out) {
                out << std::string(100000, 'n') << std::flush;
                if (::write(ready[1], "w", 1) != 1) {
                    ::_exit(1);
                }
                ::pause();
                return true;
            });
            ::_exit(0);
        }
        ::close(ready[1]);
        char byte = 0;
        ASSERT_EQ(1, ::read(ready[0], &byte, 1));
        ::close(ready[0]);
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        EXPECT_EQ("old", ReadFileBytes(file));
        // An unnamed temporary file went with the process; a named one waits for the
        // next save.
        EXPECT_EQ(named ? 2u : 1u, EntriesIn(dir));
    }

    // Left by a crash, held by a running save, and another file's.
    const fs::path abandoned = dir / ".home.cbk.saving-Ab12Cd";
    const fs::path held = dir / ".home.cbk.saving-Xy98Zw";
    const fs::path other = dir / ".other.cbk.saving-Ab12Cd";
    for (const fs::path& path : {abandoned, held, other}) {
        WriteFileBytes(path, "partial");
    }
    const int held_fd = ::open(held.c_str(), O_RDONLY);
    ASSERT_GE(held_fd, 0);
    ASSERT_EQ(0, ::flock(held_fd, LOCK_EX));
    EXPECT_TRUE(SaveText(file, "new").ok);
    ::close(held_fd);
    EXPECT_EQ("new", ReadFileBytes(file));
    EXPECT_EQ((std::vector<std::string>{held.filename(), other.filename(), "home.cbk"}),
              NamesIn(dir));
}

// Permissions as an ordinary user meets them: saves run as the user nobody.
TEST_F(SafeSave, AFileTheUserMayNotWriteIsNeverReplaced) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files to nobody";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nullptr, nobody);
    const uid_t user = nobody->pw_uid;
    const gid_t group = nobody->pw_gid;
    ASSERT_EQ(0, ::chmod(dir.c_str(), 0755));
    struct Case {
        const char* what;
        uid_t folder_owner;
        mode_t folder_mode;
        bool file_exists;
        uid_t file_owner;
        mode_t file_mode;
        const char* outcome;  // "ok" or the error
        bool in_place;        // the file itself was written, not replaced
    };
    const Case cases[] = {
        {"own read-only file", user, 0755, true, user, 0444, "Permission denied", false},
        {"another's file in a shared folder", 0, 0777, true, 0, 0644, "Permission denied", false},
        {"another's file in a sticky shared folder", 0, 01777, true, 0, 0644, "Permission denied",
         false},
        {"another's file the user may write", 0, 01777, true, 0, 0666, "ok", true},
        {"own file in a folder the user cannot write", 0, 0755, true, user, 0640, "ok", true},
        {"new file in a folder the user cannot write", 0, 0755, false, 0, 0, "Permission denied",
         false},
        {"own file in own folder", user, 0755, true, user, 0640, "ok", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / std::to_string(n++);
        fs::create_directory(folder);
        const fs::path file = folder / "home.cbk";
        const std::string old = "old content of the file";
        if (c.file_exists) {
            WriteFileBytes(file, old);
            ASSERT_EQ(0, ::chown(file.c_str(), c.file_owner, c.file_owner == 0 ? 0 : group));
            ASSERT_EQ(0, ::chmod(file.c_str(), c.file_mode));
        }
        ASSERT_EQ(0, ::chown(folder.c_str(), c.folder_owner, c.folder_owner == 0 ? 0 : group));
        ASSERT_EQ(0, ::chmod(folder.c_str(), c.folder_mode));
        const ino_t inode = InodeOf(file);

        EXPECT_EQ(c.outcome, SaveAsNobody(file, "new"));
        const bool saved = std::string(c.outcome) == "ok";
        EXPECT_EQ(c.file_exists || saved ? 1u : 0u, EntriesIn(folder));
        if (!c.file_exists) {
            continue;
        }
        EXPECT_EQ(saved ? "new" : old, ReadFileBytes(file));
        struct stat info {};
        ASSERT_EQ(0, ::stat(file.c_str(), &info));
        EXPECT_EQ(c.file_owner, info.st_uid);
        EXPECT_EQ(c.file_mode, info.st_mode & 07777);
        if (saved) {
            EXPECT_EQ(c.in_place, inode == info.st_ino);
        }
    }
}

TEST_F(SafeSave, WritingInPlaceThatFailsPutsTheOldContentBack) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files to nobody";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nullptr, nobody);
    ASSERT_EQ(0, ::chmod(dir.c_str(), 0755));  // closed to nobody
    const fs::path file = dir / "home.cbk";
    const std::string old(5000, 'o');
    WriteFileBytes(file, old);
    ASSERT_EQ(0, ::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid));
    EXPECT_EQ("No space left on device", SaveAsNobody(file, std::string(9000, 'n'), 2000));
    EXPECT_EQ(old, ReadFileBytes(file));
    EXPECT_EQ("ok", SaveAsNobody(file, "short"));
    EXPECT_EQ("short", ReadFileBytes(file));
}

// Two programs creating the same new file: the one that comes second keeps the first
// one's file and fails, however close together they are.
TEST_F(SafeSave, ACreateOnlySaveNeverReplacesAFileThatAppearedMeanwhile) {
    const fs::path file = dir / "new.cbk";
    for (bool named : {false, true}) {
        SCOPED_TRACE(named ? "named temporary files" : "unnamed temporary files");
        std::optional<ScopedNamedTemporaryFiles> only_named;
        if (named) {
            only_named.emplace();
        }
        fs::remove(file);
        const SaveResult result = SaveFileSafely(
            wxString(file.string()),
            [&](std::ostream& out) {
                out << "mine";
                WriteFileBytes(file, "the other program's");  // it wins the race
                return out.good();
            },
            SaveMode::kCreateOnly);
        EXPECT_FALSE(result.ok);
        EXPECT_TRUE(result.exists);
        EXPECT_EQ("File exists", result.error);
        EXPECT_EQ("the other program's", ReadFileBytes(file));
        EXPECT_EQ(1u, EntriesIn(dir));

        fs::remove(file);
        EXPECT_TRUE(SaveFileSafely(
                        wxString(file.string()),
                        [](std::ostream& out) { return static_cast<bool>(out << "mine"); },
                        SaveMode::kCreateOnly)
                        .ok);
        EXPECT_EQ("mine", ReadFileBytes(file));
    }
}

// The stamp of a file tells whether another program wrote it since.
TEST_F(SafeSave, StampsTellAChangedFileFromAnUnchangedOne) {
    const fs::path file = dir / "home.cbk";
    const wxString path(file.string());
    EXPECT_FALSE(StampOfFile(path).exists);
    EXPECT_FALSE(ChangedOnDisk(path, StampOfFile(path)));
    ASSERT_TRUE(SaveText(file, "one").ok);
    const FileStamp saved = StampOfFile(path);
    EXPECT_TRUE(saved.exists);
    EXPECT_FALSE(ChangedOnDisk(path, saved));

    // Written in place with the same length, its time set apart from the stamp's.
    WriteFileBytes(file, "two");
    const timespec times[2] = {{0, UTIME_OMIT}, {saved.modified_seconds + 1, 0}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), times, 0));
    EXPECT_TRUE(ChangedOnDisk(path, saved));
    // Replaced by another file, with the old time and length.
    const FileStamp written = StampOfFile(path);
    ASSERT_TRUE(SaveText(file, "333").ok);
    const timespec same[2] = {{0, UTIME_OMIT},
                              {written.modified_seconds, written.modified_nanoseconds}};
    ASSERT_EQ(0, ::utimensat(AT_FDCWD, file.c_str(), same, 0));
    EXPECT_TRUE(ChangedOnDisk(path, written));
    // Gone: nothing of it could be lost.
    fs::remove(file);
    EXPECT_FALSE(ChangedOnDisk(path, saved));
}

TEST_F(SafeSave, FailureHalfWayLeavesTheOldFileAndNoTemporaryFile) {
    const fs::path file = dir / "home.cbk";
    const std::string old(100000, 'o');
    WriteFileBytes(file, old);
    {
        ScopedSaveByteLimit limit(1000);
        const SaveResult result = SaveText(file, std::string(200000, 'n'));
        EXPECT_FALSE(result.ok);
        EXPECT_EQ("No space left on device", result.error);
    }
    EXPECT_EQ(old, ReadFileBytes(file));
    EXPECT_EQ(1u, EntriesIn(dir));

    // A writer that gives up is a failure too.
    const SaveResult refused = SaveFileSafely(wxString(file.string()), [](std::ostream& out) {
        out << "partial";
        return false;
    });
    EXPECT_FALSE(refused.ok);
    EXPECT_FALSE(refused.error.empty());
    EXPECT_EQ(old, ReadFileBytes(file));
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
    WriteFileBytes(file, old);

    const SaveResult full = SaveText(file, std::string(100000, 'n'));
    EXPECT_FALSE(full.ok);
    EXPECT_EQ("No space left on device", full.error);
    EXPECT_EQ(old, ReadFileBytes(file));
    EXPECT_EQ(1u, EntriesIn(mount_point));

    ASSERT_EQ(0, ::mount("tmpfs", mount_point.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr));
    const SaveResult read_only = SaveText(file, "n");
    EXPECT_FALSE(read_only.ok);
    EXPECT_EQ("Read-only file system", read_only.error);
    EXPECT_EQ(old, ReadFileBytes(file));
}

// ---- the backup a document save keeps

// A document as the writer writes it, told apart (and sized) by its product name.
std::string DocumentBytes(const std::string& product) {
    AssetTree tree;
    std::ostringstream out;
    WriteAssetDocument(out, tree, DocumentHeader{wxString(product), "1"});
    return out.str();
}

SaveResult SaveDocument(const fs::path& path, const std::string& bytes, bool writer_fails = false) {
    return SaveDocumentWithBackup(wxString(path.string()), [&](std::ostream& out) {
        out << bytes;
        return out.good() && !writer_fails;
    });
}

fs::path BackupOf(const fs::path& path) {
    return path.string() + "~";
}

mode_t ModeOf(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Whatever fails, either the new document is saved and the old one is its backup, or the
// old document is untouched and the backup is the earlier one or a whole copy of the old.
TEST_F(SafeSave, NoFaultOfASaveOrItsBackupLosesADocument) {
    const std::string earlier = DocumentBytes(std::string(3000, 'e'));
    const std::string old = DocumentBytes(std::string(5000, 'o'));
    const std::string fresh = DocumentBytes(std::string(20000, 'n'));
    enum Outcome { kSaved, kOldAndItsCopy, kOldAndEarlier };
    struct Case {
        const char* what;
        size_t byte_limit;  // 0: none
        bool named;
        bool writer_fails;
        Outcome outcome;
    };
    const Case cases[] = {
        {"no fault", 0, false, false, kSaved},
        {"no fault, named temporary files", 0, true, false, kSaved},
        {"disk full while the backup is written", 1000, false, false, kOldAndEarlier},
        {"disk full while the backup is written, named", 1000, true, false, kOldAndEarlier},
        {"disk full while the new document is written", 10000, false, false, kOldAndItsCopy},
        {"disk full while the new document is written, named", 10000, true, false, kOldAndItsCopy},
        {"a writer that fails", 0, false, true, kOldAndItsCopy},
        {"a writer that fails, named", 0, true, true, kOldAndItsCopy},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / std::to_string(n++);
        fs::create_directory(folder);
        const fs::path file = folder / "home.cbk";
        const fs::path backup = BackupOf(file);
        WriteFileBytes(file, old);
        WriteFileBytes(backup, earlier);
        ASSERT_EQ(0, ::chmod(file.c_str(), 0640));
        ASSERT_EQ(0, ::chmod(backup.c_str(), 0644));

        SaveResult result;
        {
            std::optional<ScopedSaveByteLimit> limit;
            if (c.byte_limit > 0) {
                limit.emplace(c.byte_limit);
            }
            std::optional<ScopedNamedTemporaryFiles> only_named;
            if (c.named) {
                only_named.emplace();
            }
            result = SaveDocument(file, fresh, c.writer_fails);
        }
        EXPECT_EQ(c.outcome == kSaved, result.ok) << result.error;
        EXPECT_EQ(c.outcome == kSaved ? fresh : old, ReadFileBytes(file));
        EXPECT_EQ(c.outcome == kOldAndEarlier ? earlier : old, ReadFileBytes(backup));
        EXPECT_EQ(c.outcome == kOldAndEarlier ? 0644u : 0640u, ModeOf(backup));
        EXPECT_EQ(0640u, ModeOf(file));
        EXPECT_EQ(c.outcome != kOldAndEarlier, result.backup_kept);
        EXPECT_EQ("", result.note);
        if (c.outcome == kOldAndEarlier) {
            EXPECT_EQ("the previous version could not be kept as \"" + backup.string() +
                          "\" (No space left on device), so the file was left as it was",
                      result.error);
        } else if (c.byte_limit > 0) {
            EXPECT_EQ("No space left on device", result.error);
        }
        EXPECT_EQ(2u, EntriesIn(folder));  // no temporary file stays
    }
}

TEST_F(SafeSave, TheBackupHasThePermissionsOfTheDocumentItKeeps) {
    const std::string old = DocumentBytes("old");
    for (mode_t mode : {0600u, 0640u, 0604u}) {
        SCOPED_TRACE(mode);
        const fs::path file = dir / ("home" + std::to_string(mode) + ".cbk");
        WriteFileBytes(file, old);
        ASSERT_EQ(0, ::chmod(file.c_str(), mode));
        ASSERT_TRUE(SaveDocument(file, DocumentBytes("first")).ok);
        EXPECT_EQ(old, ReadFileBytes(BackupOf(file)));
        EXPECT_EQ(mode, ModeOf(BackupOf(file)));
        // A backup there already does not pass its own permissions on.
        ASSERT_EQ(0, ::chmod(BackupOf(file).c_str(), 0666));
        ASSERT_TRUE(SaveDocument(file, DocumentBytes("second")).ok);
        EXPECT_EQ(DocumentBytes("first"), ReadFileBytes(BackupOf(file)));
        EXPECT_EQ(mode, ModeOf(BackupOf(file)));
    }
}

// Only a document (a damaged one too) is kept, and only by the document save.
TEST_F(SafeSave, OnlyAReplacedDocumentIsKept) {
    const std::string document = DocumentBytes("old");
    const std::string earlier = "the backup of an earlier save";
    struct Case {
        const char* what;
        std::optional<std::string> old;  // none: no file
        bool document_save;
        bool kept;
    };
    const Case cases[] = {
        {"a document", document, true, true},
        {"a damaged document", document.substr(0, document.size() / 2), true, true},
        {"a text file", std::string("shopping list\n"), true, false},
        {"an empty file", std::string(), true, false},
        {"no file", std::nullopt, true, false},
        {"a document replaced by a save of another kind", document, false, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / ("x" + std::to_string(n++) + ".cbk");
        if (c.old) {
            WriteFileBytes(file, *c.old);
        }
        WriteFileBytes(BackupOf(file), earlier);
        const std::string fresh = DocumentBytes("new");
        const SaveResult result =
            c.document_save ? SaveDocument(file, fresh) : SaveText(file, fresh);
        EXPECT_TRUE(result.ok) << result.error;
        EXPECT_EQ(c.kept, result.backup_kept);
        EXPECT_EQ(fresh, ReadFileBytes(file));
        EXPECT_EQ(c.kept ? *c.old : earlier, ReadFileBytes(BackupOf(file)));
    }
}

// A document reached through a link is kept beside its target, where renaming the backup
// back restores it and leaves the link as it was.
TEST_F(SafeSave, TheBackupOfALinkedDocumentIsBesideItsTarget) {
    fs::create_directory(dir / "real");
    fs::create_directory(dir / "links");
    const fs::path target = dir / "real" / "home.cbk";
    const fs::path link = dir / "links" / "home.cbk";
    fs::create_symlink("../real/home.cbk", link);
    const std::string old = DocumentBytes("old");
    WriteFileBytes(target, old);

    EXPECT_EQ(BackupOf(target).string(), BackupPathOf(wxString(link.string())).ToStdString());
    EXPECT_EQ(BackupOf(target).string(), BackupPathOf(wxString(target.string())).ToStdString());
    ASSERT_TRUE(SaveDocument(link, DocumentBytes("new")).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(DocumentBytes("new"), ReadFileBytes(target));
    EXPECT_EQ(old, ReadFileBytes(BackupOf(target)));
    EXPECT_EQ((std::vector<std::string>{"home.cbk"}), NamesIn(dir / "links"));

    fs::rename(BackupOf(target), target);
    EXPECT_EQ(old, ReadFileBytes(link));
}

// Permissions as an ordinary user meets them. A folder closed to the user still lets the
// document be written in place, without a backup, as saving there worked before; a backup
// the user may not replace fails the save.
TEST_F(SafeSave, WhereNoBackupCanBeMadeTheUserIsTold) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "needs root to give files to nobody";
    }
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nullptr, nobody);
    ASSERT_EQ(0, ::chmod(dir.c_str(), 0755));
    const std::string old = DocumentBytes("old");
    const std::string earlier = "root's own file";
    const std::string fresh = DocumentBytes("new");
    struct Case {
        const char* what;
        mode_t folder_mode;  // the folder is root's
        bool root_backup;    // a file of that name, root's, is there
        const char* said;    // the note of a save, or the start of the error of a failure
        bool saved;
    };
    const Case cases[] = {
        {"a folder closed to the user", 0755, false, "no backup of the previous version", true},
        {"a backup of another user's in a sticky folder", 01777, true,
         "the previous version could not be kept as", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path folder = dir / std::to_string(n++);
        fs::create_directory(folder);
        const fs::path file = folder / "home.cbk";
        WriteFileBytes(file, old);
        ASSERT_EQ(0, ::chown(file.c_str(), nobody->pw_uid, nobody->pw_gid));
        if (c.root_backup) {
            WriteFileBytes(BackupOf(file), earlier);
        }
        ASSERT_EQ(0, ::chmod(folder.c_str(), c.folder_mode));

        const std::string said = AsNobody([&]() -> std::string {
            const SaveResult result = SaveDocument(file, fresh);
            return (result.ok ? "saved: " + result.note : "failed: " + result.error).ToStdString();
        });
        EXPECT_EQ(0u, said.find(std::string(c.saved ? "saved: " : "failed: ") + c.said)) << said;
        EXPECT_EQ(c.saved ? fresh : old, ReadFileBytes(file));
        EXPECT_EQ(c.root_backup ? earlier : "", ReadFileBytes(BackupOf(file)));
        EXPECT_EQ(c.root_backup ? 2u : 1u, EntriesIn(folder));
    }
}

// A real full disk: a backup that does not fit fails the save before anything is replaced.
TEST_F(SafeSave, ABackupThatDoesNotFitLeavesTheDocument) {
    const fs::path mount_point = dir / "disk";
    if (!MountTmpfs(mount_point, "size=64k")) {
        GTEST_SKIP() << "this process may not mount a file system";
    }
    const fs::path file = mount_point / "home.cbk";
    const std::string old = DocumentBytes(std::string(20000, 'o'));
    WriteFileBytes(file, old);
    // The rest of the disk taken but for less than the backup needs.
    const fs::path filler = mount_point / "filler";
    {
        std::ofstream out(filler, std::ios::binary);
        const std::string block(4096, 'f');
        while (out.write(block.data(), static_cast<std::streamsize>(block.size())).flush()) {
        }
    }
    fs::resize_file(filler, fs::file_size(filler) > 8192 ? fs::file_size(filler) - 8192 : 0);

    const SaveResult result = SaveDocument(file, DocumentBytes("new"));
    EXPECT_FALSE(result.ok);
    EXPECT_NE(std::string::npos, result.error.find("(No space left on device)")) << result.error;
    EXPECT_EQ(old, ReadFileBytes(file));
    EXPECT_EQ((std::vector<std::string>{"filler", "home.cbk"}), NamesIn(mount_point));

    fs::remove(filler);
    EXPECT_TRUE(SaveDocument(file, DocumentBytes("new")).ok);
    EXPECT_EQ(old, ReadFileBytes(BackupOf(file)));
}

}  // namespace
