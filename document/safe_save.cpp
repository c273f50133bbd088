// Safe replacement of a file: temporary file, fsync, rename, with the old file's mode.
#include "document/safe_save.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <ostream>
#include <streambuf>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Empty unless a ScopedSaveByteLimit lives; one value shared by every save in the process.
std::optional<size_t>& ByteLimit() {
    static std::optional<size_t> limit;
    return limit;
}

// An output buffer over a file descriptor that remembers the first write error.
class FdOutputBuffer : public std::streambuf {
public:
    // The put area spans the whole 64 KiB buffer; bytes collect there until overflow or sync
    // drains them.
    explicit FdOutputBuffer(int fd) : m_fd(fd), m_buffer(kBufferSize) {
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
    }
    int error() const { return m_error; }

protected:
    int_type overflow(int_type c) override {
        // Called when the put area is full: after draining it is empty again, so c fits at its
        // start.
        if (!Drain()) {
            return traits_type::eof();
        }
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            *pptr() = traits_type::to_char_type(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    // A flush lands here; returning -1 makes the stream set badbit, which SaveFileSafely sees
    // through out.good().
    int sync() override { return Drain() ? 0 : -1; }

private:
    static constexpr size_t kBufferSize = 64 * 1024;

    bool Drain() {
        const char* data = pbase();
        size_t left = static_cast<size_t>(pptr() - pbase());
        // Writes until all bytes are out or an error is recorded; an interrupted write is retried,
        // any other error stops the loop through m_error.
        while (left > 0 && m_error == 0) {
            size_t chunk = left;
            if (ByteLimit()) {
                // Example: limit 100, written 90, left 50: the chunk is clamped to 10, then the
                // next pass finds 100 reached and records ENOSPC.
                if (m_written >= *ByteLimit()) {
                    m_error = ENOSPC;
                    break;
                }
                chunk = std::min(chunk, *ByteLimit() - m_written);
            }
            const ssize_t n = ::write(m_fd, data, chunk);
            if (n < 0) {
                if (errno != EINTR) {
                    m_error = errno;
                }
                continue;
            }
            data += n;
            left -= static_cast<size_t>(n);
            m_written += static_cast<size_t>(n);
        }
        // The put area is reset even after an error, dropping unwritten bytes; the error stays, so
        // later drains fail without writing.
        setp(m_buffer.data(), m_buffer.data() + m_buffer.size());
        return m_error == 0;
    }

    int m_fd;
    std::vector<char> m_buffer;
    size_t m_written = 0;
    int m_error = 0;
};

wxString ErrorText(int error) {
    return wxString(std::strerror(error));
}

// The file a save should replace: the target of a symbolic link, so the link survives.
std::string ResolveTarget(const std::string& path) {
    struct stat info {};
    // lstat sees the link itself, while realpath follows every link; if it cannot resolve, the
    // path is used as given.
    if (::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
        if (char* resolved = ::realpath(path.c_str(), nullptr)) {
            std::string target(resolved);
            std::free(resolved);
            return target;
        }
    }
    return path;
}

// "a.cbk" gives ".", "/a.cbk" gives "/", "/home/u/a.cbk" gives "/home/u".
std::string FolderOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The permission bits a file keeps across a save (with set-id and sticky bits).
constexpr mode_t kPermissionBits = 07777;

mode_t NewFileMode() {
    constexpr mode_t kReadWriteAll = 0666;
    // The umask can only be read by setting it, so it is restored at once. Example: a mask of 022
    // gives 0644.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return kReadWriteAll & ~mask;
}

void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);  // best effort: the rename is done, only its durability is at stake
        ::close(fd);
    }
}

SaveResult Failure(const wxString& error) {
    return SaveResult{false, error};
}

}  // namespace

ScopedSaveByteLimit::ScopedSaveByteLimit(size_t bytes) : m_saved(ByteLimit()) {
    ByteLimit() = bytes;
}

ScopedSaveByteLimit::~ScopedSaveByteLimit() {
    ByteLimit() = m_saved;
}

SaveResult SaveFileSafely(const wxString& path, const std::function<bool(std::ostream&)>& writer) {
    if (path.empty()) {
        return Failure("no file name was given");
    }
    // The temporary file goes beside the resolved target, so the rename stays within one file
    // system and replaces the file a link points to.
    const std::string target = ResolveTarget(std::string(path.fn_str()));
    struct stat old_info {};
    const bool exists = ::stat(target.c_str(), &old_info) == 0;
    if (exists && !S_ISREG(old_info.st_mode)) {
        return Failure(S_ISDIR(old_info.st_mode) ? "a folder of that name is in the way"
                                                 : "it is not a regular file");
    }

    const std::string folder = FolderOf(target);
    const size_t slash = target.rfind('/');
    const std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    // A hidden name; mkstemp replaces the six X's and creates the file exclusively.
    std::string temp = folder + "/." + base + ".saving-XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        return Failure(ErrorText(errno));
    }
    // Every result from here on reports that the temporary file was created.
    constexpr bool kOpened = true;
    int error = 0;
    if (::fchmod(fd, exists ? (old_info.st_mode & kPermissionBits) : NewFileMode()) != 0) {
        error = errno;
    }
    if (exists && error == 0 &&
        (old_info.st_uid != ::geteuid() || old_info.st_gid != ::getegid())) {
        // Keeping the owner needs privileges; without them the new file is the saver's.
        if (::fchown(fd, old_info.st_uid, old_info.st_gid) != 0) {
            // A failure is ignored, not reported: the new file then keeps the saver's owner.
            errno = 0;
        }
    }

    bool written = false;
    if (error == 0) {
        FdOutputBuffer buffer(fd);
        std::ostream out(&buffer);
        // The writer's own result and the stream's state both count; the buffer's error, when set,
        // gives the reason.
        written = writer(out) && out.flush().good();
        error = buffer.error();
    }
    // A writer that failed without an I/O error still fails the save, reported as EIO.
    if (error == 0 && !written) {
        error = EIO;
    }
    // Sync, close, rename in that order, so the name moves to the new content only once it is on
    // disk; each step runs only while no error is recorded, but the descriptor is always closed.
    if (error == 0 && ::fsync(fd) != 0) {
        error = errno;
    }
    if (::close(fd) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(temp.c_str(), target.c_str()) != 0) {
        error = errno;
    }
    // Any error removes the temporary file; the target was not renamed over, so it is unchanged.
    if (error != 0) {
        ::unlink(temp.c_str());
        return SaveResult{false, ErrorText(error), kOpened};
    }
    // Synced after the rename so that the new directory entry itself reaches the disk.
    SyncFolder(folder);
    return SaveResult{true, wxString(), kOpened};
}
