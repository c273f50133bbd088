// Safe replacement of a file: an unnamed temporary file (or a locked named one), fsync,
// rename, with the old file's mode and owner; in place where only that keeps them. The
// backup of the replaced file, a complete copy made the same way.
#include "core/document/safe_save.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <istream>
#include <ostream>
#include <random>
#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include <ext/stdio_filebuf.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using Writer = std::function<bool(std::ostream&)>;

std::optional<size_t>& ByteLimit() {
    static std::optional<size_t> limit;
    return limit;
}

bool& NamedTemporariesOnly() {
    static bool named_only = false;
    return named_only;
}

// Writes all bytes at the file's current offset; 0 or the error. Counts the bytes into
// `written` for the test limit, which `limited` applies.
int WriteFully(int fd, const char* data, size_t size, size_t& written, bool limited = true) {
    while (size > 0) {
        size_t chunk = size;
        if (limited && ByteLimit()) {
            if (written >= *ByteLimit()) {
                return ENOSPC;
            }
            chunk = std::min(chunk, *ByteLimit() - written);
        }
        const ssize_t n = ::write(fd, data, chunk);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        data += n;
        size -= static_cast<size_t>(n);
        written += static_cast<size_t>(n);
    }
    return 0;
}

// An output buffer over a file descriptor that remembers the first write error.
class FdOutputBuffer : public std::streambuf {
public:
    explicit FdOutputBuffer(int fd) : m_fd(fd), m_buffer(kBufferSize) {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override {
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    int sync() override { return Drain() ? 0 : -1; }

private:
    static constexpr size_t kBufferSize = 64 * 1024;

    bool Drain() {
        if (m_error == 0) {
            m_error = WriteFully(m_fd, pbase(), static_cast<size_t>(pptr() - pbase()), m_written);
        }
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return m_error == 0;
    }

    int m_fd;
    std::vector<char> m_buffer;
    size_t m_written = 0;
    int m_error = 0;
};

// Closes the descriptor it holds when it goes.
class UniqueFd {
public:
    explicit UniqueFd(int fd = -1) : m_fd(fd) {}
    ~UniqueFd() { Reset(); }
    UniqueFd(const UniqueFd&) = delete;
    UniqueFd& operator=(const UniqueFd&) = delete;
    int Get() const { return m_fd; }
    void Reset(int fd = -1) {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

wxString ErrorText(int error) {
    return wxString(std::strerror(error));
}

SaveResult Failure(int error, bool opened = false) {
    SaveResult result;
    result.error = ErrorText(error);
    result.opened = opened;
    return result;
}

std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string BaseOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The kernel's own limit on symbolic links followed in one path.
constexpr int kMaxLinkDepth = 40;

// The file a save writes: the end of a chain of symbolic links, also when that end does
// not exist yet, so that the links survive and their target gets the content.
bool ResolveTarget(const std::string& path, std::string& target, int& error) {
    std::string current = path;
    for (int depth = 0; depth < kMaxLinkDepth; ++depth) {
        struct stat info {};
        if (::lstat(current.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) {
            target = current;  // what is wrong with it, the save itself will tell
            return true;
        }
        std::vector<char> link(static_cast<size_t>(info.st_size > 0 ? info.st_size : PATH_MAX) + 1);
        const ssize_t length = ::readlink(current.c_str(), link.data(), link.size());
        if (length < 0) {
            error = errno;
            return false;
        }
        if (static_cast<size_t>(length) >= link.size()) {  // the link changed meanwhile
            error = ENAMETOOLONG;
            return false;
        }
        const std::string next(link.data(), static_cast<size_t>(length));
        current = !next.empty() && next[0] == '/' ? next : FolderOf(current) + "/" + next;
    }
    error = ELOOP;
    return false;
}

// The permission bits a file keeps across a save (with set-id and sticky bits).
constexpr mode_t kPermissionBits = 07777;
constexpr mode_t kPrivateMode = 0600;

mode_t NewFileMode() {
    constexpr mode_t kReadWriteAll = 0666;
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kReadWriteAll & ~mask;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename is done, only its durability is at stake
        ::close(fd);
    }
}

// ---- temporary files
//
// A temporary file is unnamed (O_TMPFILE) until its content is complete; it gets a name
// only for the instant between linking it into the folder and renaming it over the
// target. Where the file system has no unnamed files it is named from the start. Either
// way the saver holds a lock on it while it lives, and a save removes the temporary
// files of its target that nobody holds: what a crash or a kill left behind.

constexpr char kTempMarker[] = ".saving-";
constexpr size_t kTempRandomLength = 6;
constexpr int kTempNameAttempts = 100;

// "." + the target's name + ".saving-", the name shortened so that the whole temporary
// name fits the file system's limit even for the longest target names.
std::string TempPrefix(const std::string& folder, const std::string& base) {
    long name_max = ::pathconf(folder.c_str(), _PC_NAME_MAX);
    if (name_max <= 0) {
        name_max = NAME_MAX;
    }
    const size_t fixed = 1 + std::strlen(kTempMarker) + kTempRandomLength;
    const size_t room = static_cast<size_t>(name_max) > fixed ? name_max - fixed : 0;
    return "." + base.substr(0, room) + kTempMarker;
}

std::string RandomName(const std::string& prefix) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    static std::mt19937 generator{std::random_device{}()};
    std::uniform_int_distribution<size_t> pick(0, sizeof(kLetters) - 2);
    std::string name = prefix;
    for (size_t i = 0; i < kTempRandomLength; ++i) {
        name += kLetters[pick(generator)];
    }
    return name;
}

bool SameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

void LockWhole(int fd) {
    while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
    }
}

// Removes the temporary files of a target that no live save holds.
void RemoveAbandoned(const std::string& folder, const std::string& prefix) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) {
        return;
    }
    const int dir_fd = ::dirfd(dir);
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != prefix.size() + kTempRandomLength ||
            name.compare(0, prefix.size(), prefix) != 0) {
            continue;
        }
        UniqueFd fd(::openat(dir_fd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat opened {};
        struct stat named {};
        if (fd.Get() >= 0 && ::fstat(fd.Get(), &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dir_fd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            SameFile(opened, named)) {
            ::unlinkat(dir_fd, name.c_str(), 0);
        }
    }
    ::closedir(dir);
}

struct TempFile {
    UniqueFd fd;
    std::string path;  // empty while the file has no name
};

// A named, locked temporary file; 0 or the error.
int CreateNamed(const std::string& folder, const std::string& prefix, TempFile& temp) {
    for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
        const std::string path = folder + "/" + RandomName(prefix);
        const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_NOFOLLOW | O_CLOEXEC,
                              kPrivateMode);
        if (fd < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return errno;
        }
        temp.fd.Reset(fd);
        LockWhole(fd);
        // Before the lock another save may have taken the file for abandoned and removed it.
        struct stat opened {};
        struct stat named {};
        if (::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
            SameFile(opened, named)) {
            temp.path = path;
            return 0;
        }
        temp.fd.Reset();
    }
    return EEXIST;
}

// Gives an unnamed file the name; 0 or the error (EEXIST when the name is taken).
int LinkUnnamed(int fd, const std::string& path) {
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, path.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    const int error = errno;
    if (error == EEXIST) {
        return error;
    }
    // Without /proc: the direct form, which needs a privilege.
    if (::linkat(fd, "", AT_FDCWD, path.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno == EEXIST ? EEXIST : error;
}

bool IsPermissionError(int error) {
    return error == EACCES || error == EPERM;
}

// ---- the two ways of saving

enum class Outcome {
    kDone,        // the result says how it went
    kInPlace,     // no new file can take the old one's place: write the old file itself
    kRetryNamed,  // the unnamed file could not be given a name: start over with a named one
};

// Writes a new file beside the target and puts it in the target's place.
Outcome WriteBeside(const std::string& target, const struct stat* old_info, const Writer& writer,
                    SaveMode mode, bool named_only, SaveResult& result) {
    const std::string folder = FolderOf(target);
    const std::string prefix = TempPrefix(folder, BaseOf(target));
    RemoveAbandoned(folder, prefix);

    TempFile temp;
    int error = 0;
    if (!named_only) {
        const int fd = ::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, kPrivateMode);
        if (fd >= 0) {
            temp.fd.Reset(fd);
            LockWhole(fd);  // so that the name it gets for an instant is never taken away
        } else {
            error = errno;
        }
    }
    if (temp.fd.Get() < 0 && (named_only || !IsPermissionError(error))) {
        error = CreateNamed(folder, prefix, temp);
    }
    if (temp.fd.Get() < 0) {
        if (old_info && IsPermissionError(error)) {
            return Outcome::kInPlace;  // the folder is closed to the user; the file is not
        }
        result = Failure(error);
        return Outcome::kDone;
    }
    const int fd = temp.fd.Get();
    const auto remove_name = [&temp] {
        if (!temp.path.empty()) {
            ::unlink(temp.path.c_str());
        }
    };
    const auto discard = [&remove_name](int why) {
        remove_name();
        return Failure(why, true);
    };

    // The owner first: changing it clears the set-id bits that the mode then restores.
    if (old_info && (old_info->st_uid != ::geteuid() || old_info->st_gid != ::getegid()) &&
        ::fchown(fd, old_info->st_uid, old_info->st_gid) != 0) {
        remove_name();
        return Outcome::kInPlace;  // only writing in place keeps the file its owner's
    }
    if (::fchmod(fd, old_info ? (old_info->st_mode & kPermissionBits) : NewFileMode()) != 0) {
        result = discard(errno);
        return Outcome::kDone;
    }

    FdOutputBuffer buffer(fd);
    std::ostream out(&buffer);
    const bool written = writer(out) && out.flush().good();
    error = buffer.error();
    if (error == 0 && !written) {
        error = EIO;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        result = discard(error);
        return Outcome::kDone;
    }

    if (mode == SaveMode::kCreateOnly) {
        if (temp.path.empty()) {
            error = LinkUnnamed(fd, target);  // fails when the name is taken: no replacing
            if (error != 0 && error != EEXIST) {
                return Outcome::kRetryNamed;
            }
        } else if (::renameat2(AT_FDCWD, temp.path.c_str(), AT_FDCWD, target.c_str(),
                               RENAME_NOREPLACE) != 0) {
            error = errno;
            if (error == EINVAL || error == ENOSYS) {
                // No such rename here: a link, which never replaces either.
                error = ::link(temp.path.c_str(), target.c_str()) == 0 ? 0 : errno;
            }
            if (error == 0) {
                ::unlink(temp.path.c_str());
            }
        }
        if (error != 0) {
            result = discard(error);
            result.exists = error == EEXIST;
            return Outcome::kDone;
        }
    } else {
        if (temp.path.empty()) {
            for (int attempt = 0; attempt < kTempNameAttempts; ++attempt) {
                const std::string path = folder + "/" + RandomName(prefix);
                error = LinkUnnamed(fd, path);
                if (error == 0) {
                    temp.path = path;
                    break;
                }
                if (error != EEXIST) {
                    return Outcome::kRetryNamed;
                }
            }
            if (temp.path.empty()) {
                result = discard(error);
                return Outcome::kDone;
            }
        }
        if (::rename(temp.path.c_str(), target.c_str()) != 0) {
            result = discard(errno);
            return Outcome::kDone;
        }
    }
    SyncFolder(folder);
    result = SaveResult();
    result.ok = true;
    result.opened = true;
    return Outcome::kDone;
}

// The most of an old file kept in memory to put back if writing in place fails half-way.
constexpr off_t kMaxRestoredBytes = 64 * 1024 * 1024;

bool ReadOld(const std::string& target, off_t size, std::string& bytes) {
    if (size > kMaxRestoredBytes) {
        return false;
    }
    UniqueFd fd(::open(target.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (fd.Get() < 0) {
        return false;
    }
    bytes.resize(static_cast<size_t>(size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.Get(), &bytes[done], bytes.size() - done);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Overwrites the file itself, once the whole new content is made. Space is claimed first
// where the file system allows, and the old bytes are put back if a write fails anyway.
SaveResult WriteInPlace(int fd, const std::string& target, const struct stat& old_info,
                        const Writer& writer) {
    std::ostringstream out;
    if (!writer(out) || !out.good()) {
        return Failure(EIO, true);
    }
    const std::string content = out.str();
    std::string old;
    const bool can_restore = ReadOld(target, old_info.st_size, old);

    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(content.size())) != 0 &&
        (errno == ENOSPC || errno == EDQUOT)) {
        return Failure(errno, true);  // nothing was overwritten yet
    }
    size_t written = 0;
    int error = ::lseek(fd, 0, SEEK_SET) == 0 ? 0 : errno;
    if (error == 0) {
        error = WriteFully(fd, content.data(), content.size(), written);
    }
    if (error == 0 && ::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
        error = errno;
    }
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (error != 0) {
        if (can_restore && ::lseek(fd, 0, SEEK_SET) == 0) {
            size_t restored = 0;
            constexpr bool kUnlimited = false;
            WriteFully(fd, old.data(), old.size(), restored, kUnlimited);
            if (::ftruncate(fd, old_info.st_size) == 0) {
                ::fsync(fd);
            }
        }
        return Failure(error, true);
    }
    SaveResult result;
    result.ok = true;
    result.opened = true;
    return result;
}

// Writes beside the target, starting over once with a named temporary file where an
// unnamed one could not be given a name.
Outcome WriteBesideRetrying(const std::string& target, const struct stat* old_info,
                            const Writer& writer, SaveMode mode, SaveResult& result) {
    Outcome outcome = WriteBeside(target, old_info, writer, mode, NamedTemporariesOnly(), result);
    if (outcome == Outcome::kRetryNamed) {
        constexpr bool kNamedOnly = true;
        outcome = WriteBeside(target, old_info, writer, mode, kNamedOnly, result);
    }
    return outcome;
}

// ---- the backup of the replaced file

constexpr char kBackupSuffix[] = "~";
constexpr size_t kCopyChunkBytes = 64 * 1024;

wxString FromFileName(const std::string& path) {
    return wxString(path.c_str(), *wxConvFileName);
}

enum class Backup {
    kNotWanted,  // not a file to keep, or one that cannot be read
    kKept,
    kNoRoom,  // no new file can be made in its folder
    kFailed,  // the previous backup is as it was
};

// Keeps a complete copy of the target as `backup` when `worth_keeping` recognises its
// content. A copy rather than a second link: a save that has to write in place changes
// the old file itself, and a link would change with it. The copy goes through the same
// temporary file and rename as a save, so a backup is never partial.
Backup KeepPrevious(const std::string& target, const std::string& backup,
                    const std::function<bool(std::istream&)>& worth_keeping, wxString& why) {
    const int fd = ::open(target.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return Backup::kNotWanted;
    }
    // The buffer owns the descriptor and closes it.
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary);
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        return Backup::kNotWanted;
    }
    std::istream in(&buffer);
    if (!worth_keeping(in)) {
        return Backup::kNotWanted;
    }
    // The copy carries the permission bits over and belongs to the user who saves.
    info.st_uid = ::geteuid();
    info.st_gid = ::getegid();
    int read_error = 0;
    const Writer copy = [fd, &read_error](std::ostream& out) {
        std::vector<char> chunk(kCopyChunkBytes);
        off_t offset = 0;
        for (;;) {
            const ssize_t n = ::pread(fd, chunk.data(), chunk.size(), offset);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n < 0) {
                read_error = errno;
                return false;
            }
            if (n == 0) {
                return out.good();
            }
            if (!out.write(chunk.data(), n)) {
                return false;
            }
            offset += n;
        }
    };
    SaveResult result;
    if (WriteBesideRetrying(backup, &info, copy, SaveMode::kReplace, result) == Outcome::kInPlace) {
        return Backup::kNoRoom;
    }
    if (!result.ok) {
        why = read_error != 0 ? ErrorText(read_error) : result.error;
        return Backup::kFailed;
    }
    return Backup::kKept;
}

}  // namespace

ScopedSaveByteLimit::ScopedSaveByteLimit(size_t bytes) : m_saved(ByteLimit()) {
    ByteLimit() = bytes;
}

ScopedSaveByteLimit::~ScopedSaveByteLimit() {
    ByteLimit() = m_saved;
}

ScopedNamedTemporaryFiles::ScopedNamedTemporaryFiles() : m_saved(NamedTemporariesOnly()) {
    NamedTemporariesOnly() = true;
}

ScopedNamedTemporaryFiles::~ScopedNamedTemporaryFiles() {
    NamedTemporariesOnly() = m_saved;
}

SaveResult SaveFileSafely(const wxString& path, const Writer& writer, SaveMode mode) {
    SaveOptions options;
    options.mode = mode;
    return SaveFileSafely(path, writer, options);
}

SaveResult SaveFileSafely(const wxString& path, const Writer& writer, const SaveOptions& options) {
    if (path.empty()) {
        SaveResult result;
        result.error = "no file name was given";
        return result;
    }
    std::string target;
    int error = 0;
    if (!ResolveTarget(std::string(path.fn_str()), target, error)) {
        return Failure(error);
    }
    struct stat old_info {};
    const bool exists = ::stat(target.c_str(), &old_info) == 0;
    if (exists && !S_ISREG(old_info.st_mode)) {
        SaveResult result;
        result.error = S_ISDIR(old_info.st_mode) ? "a folder of that name is in the way"
                                                 : "it is not a regular file";
        return result;
    }
    if (exists && options.mode == SaveMode::kCreateOnly) {
        SaveResult result = Failure(EEXIST);
        result.exists = true;
        return result;
    }
    // A file the user may not write is not replaced either: the save fails as writing
    // into it would. (Asked without opening it, which watchers of the file would see.)
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        return Failure(errno);
    }

    bool backup_kept = false;
    wxString note;
    if (exists && options.keep_previous_if) {
        const std::string backup = target + kBackupSuffix;
        wxString why;
        switch (KeepPrevious(target, backup, options.keep_previous_if, why)) {
            case Backup::kNotWanted:
                break;
            case Backup::kKept:
                backup_kept = true;
                break;
            case Backup::kNoRoom:
                note =
                    "no backup of the previous version could be kept: its folder does not "
                    "let a new file be made, so the file was written in place";
                break;
            case Backup::kFailed: {
                SaveResult result;
                result.error = "the previous version could not be kept as \"" +
                               FromFileName(backup) + "\" (" + why +
                               "), so the file was left as it was";
                return result;
            }
        }
    }

    SaveResult result;
    const struct stat* old = exists ? &old_info : nullptr;
    const Outcome outcome = WriteBesideRetrying(target, old, writer, options.mode, result);
    if (outcome == Outcome::kInPlace) {
        const UniqueFd old_file(
            ::open(target.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        result = old_file.Get() < 0 ? Failure(errno)
                                    : WriteInPlace(old_file.Get(), target, old_info, writer);
    }
    result.backup_kept = backup_kept;
    if (result.ok) {
        result.note = note;
    }
    return result;
}

wxString BackupPathOf(const wxString& path) {
    const std::string given(path.fn_str());
    std::string target;
    int error = 0;
    if (path.empty() || !ResolveTarget(given, target, error) || target == given) {
        return path.empty() ? wxString() : path + kBackupSuffix;
    }
    // Through a link: the target's folder without the detours the links took.
    std::vector<char> folder(PATH_MAX);
    if (::realpath(FolderOf(target).c_str(), folder.data()) != nullptr) {
        const std::string resolved(folder.data());
        target = (resolved == "/" ? std::string() : resolved) + "/" + BaseOf(target);
    }
    return FromFileName(target + kBackupSuffix);
}

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && device == other.device && inode == other.inode &&
           size == other.size && modified_seconds == other.modified_seconds &&
           modified_nanoseconds == other.modified_nanoseconds;
}

FileStamp StampOfFile(const wxString& path) {
    FileStamp stamp;
    struct stat info {};
    if (path.empty() || ::stat(std::string(path.fn_str()).c_str(), &info) != 0) {
        return stamp;
    }
    stamp.exists = true;
    stamp.device = static_cast<uint64_t>(info.st_dev);
    stamp.inode = static_cast<uint64_t>(info.st_ino);
    stamp.size = static_cast<int64_t>(info.st_size);
    stamp.modified_seconds = static_cast<int64_t>(info.st_mtim.tv_sec);
    stamp.modified_nanoseconds = static_cast<int64_t>(info.st_mtim.tv_nsec);
    return stamp;
}

bool ChangedOnDisk(const wxString& path, const FileStamp& known) {
    if (!known.exists) {
        return false;
    }
    const FileStamp now = StampOfFile(path);
    return now.exists && now != known;
}
