// Replaces a file only once its new content is completely on disk: the content goes to a
// temporary file in the same folder that has no name until it is complete, is flushed and
// synced, and is renamed over the old file last. On any failure the old file stays as it
// was and no temporary file is left. A file the user may not write is never replaced; one
// that can only be written in place (its folder is closed to the user, or it belongs to
// someone else) is overwritten in place once the new content is complete. On request the
// replaced file is kept as a backup beside it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>

#include <wx/string.h>

struct SaveResult {
    bool ok = false;
    wxString error;       // why the file could not be written, for the user
    bool opened = false;  // writing began (a temporary file or the file itself was open)
    bool exists = false;  // SaveMode::kCreateOnly: a file of that name was there and was kept
    // SaveOptions::keep_previous_if: a whole copy of the file that was at the path is now at
    // BackupPathOf(path), also when the save itself failed after it.
    bool backup_kept = false;
    wxString note;  // the save went through, but with something the user should be told
};

enum class SaveMode {
    kReplace,     // an existing file is replaced
    kCreateOnly,  // the file must not exist; one that appears while the content is written
                  // is kept and the save fails
};

struct SaveOptions {
    SaveMode mode = SaveMode::kReplace;
    // Set: before the file is replaced, a copy of it is kept as BackupPathOf(path), with its
    // permission bits, if this says so of its content (given from the start). The copy
    // replaces the previous backup only once it is complete. When it cannot be made the save
    // fails and leaves the file as it was, with the error saying why; except where no new
    // file can be made beside it (its folder is closed to the user: the save writes in
    // place), where the save goes on without a backup and the result's note says so.
    std::function<bool(std::istream&)> keep_previous_if;
};

// Writes the file through the writer, which returns false when it could not produce the
// whole content. An existing file keeps its permissions and, where the user could not
// give a new file its owner, its owner too; a symbolic link stays a link and its target
// is written, even one that does not exist yet.
SaveResult SaveFileSafely(const wxString& path, const std::function<bool(std::ostream&)>& writer,
                          SaveMode mode = SaveMode::kReplace);
SaveResult SaveFileSafely(const wxString& path, const std::function<bool(std::ostream&)>& writer,
                          const SaveOptions& options);

// Where a save of the path keeps the file it replaces: beside the file the save writes
// (the target of a symbolic link, so that renaming the backup back restores the document
// and keeps the link), its full name followed by "~".
wxString BackupPathOf(const wxString& path);

// Tells one state of a file on disk from another: which file the name leads to (after
// symbolic links), its size and the time of its last change.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modified_seconds = 0;
    int64_t modified_nanoseconds = 0;

    bool operator==(const FileStamp& other) const;
    bool operator!=(const FileStamp& other) const { return !(*this == other); }
};

FileStamp StampOfFile(const wxString& path);

// True when the stamp was taken of an existing file and a file is at the path now that is
// not the same or has changed since: saving there would overwrite another program's
// work. A file that has gone since is no change: nothing of it can be lost.
bool ChangedOnDisk(const wxString& path, const FileStamp& known);

// Tests only: while one lives, every save fails after this many bytes as a full disk would.
class ScopedSaveByteLimit {
public:
    explicit ScopedSaveByteLimit(size_t bytes);
    ~ScopedSaveByteLimit();
    ScopedSaveByteLimit(const ScopedSaveByteLimit&) = delete;
    ScopedSaveByteLimit& operator=(const ScopedSaveByteLimit&) = delete;

private:
    std::optional<size_t> m_saved;
};

// Tests only: while one lives, saves use named temporary files, as on a file system that
// has no unnamed ones.
class ScopedNamedTemporaryFiles {
public:
    ScopedNamedTemporaryFiles();
    ~ScopedNamedTemporaryFiles();
    ScopedNamedTemporaryFiles(const ScopedNamedTemporaryFiles&) = delete;
    ScopedNamedTemporaryFiles& operator=(const ScopedNamedTemporaryFiles&) = delete;

private:
    bool m_saved;
};
