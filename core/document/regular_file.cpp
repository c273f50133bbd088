// Opening and reading the input files of the commands with plain descriptors, so that a
// read error is a message and no kind of file can block or exhaust the program.
#include "core/document/regular_file.h"

#include <cerrno>
#include <cstring>

#include <ext/stdio_filebuf.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr size_t kReadChunk = 64 * 1024;

wxString ErrorText(int error) {
    return wxString::FromUTF8(std::strerror(error));
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) {
        return "a folder";
    }
    if (S_ISFIFO(mode)) {
        return "a FIFO";
    }
    if (S_ISCHR(mode) || S_ISBLK(mode)) {
        return "a device";
    }
    if (S_ISSOCK(mode)) {
        return "a socket";
    }
    return "a special file";
}

}  // namespace

OpenedFile OpenRegularFile(const wxString& path) {
    OpenedFile opened;
    const int fd = ::open(path.fn_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        opened.error = ErrorText(errno);
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        opened.error = ErrorText(errno);
        ::close(fd);
        return opened;
    }
    if (!S_ISREG(info.st_mode)) {
        opened.not_regular = true;
        opened.error = wxString(KindOf(info.st_mode)) + ", not a regular file";
        ::close(fd);
        return opened;
    }
    // Reads of a regular file never wait; the flag was only for opening.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) {
        ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    }
    opened.fd = fd;
    return opened;
}

void ReadOpenedFile(int fd, const std::function<void(std::istream&)>& read) {
    // The buffer owns the descriptor and closes it.
    __gnu_cxx::stdio_filebuf<char> buffer(fd, std::ios::in | std::ios::binary);
    std::istream in(&buffer);
    read(in);
}

bool ReadRegularFile(const wxString& path, size_t max_bytes, std::string& bytes, wxString& error) {
    bytes.clear();
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.fd < 0) {
        error = opened.error;
        return false;
    }
    const int fd = opened.fd;
    struct stat info {};
    bool ok = ::fstat(fd, &info) == 0;
    if (ok && static_cast<unsigned long long>(info.st_size) > max_bytes) {
        error = wxString::Format("larger than the %zu bytes an import may have", max_bytes);
        ::close(fd);
        return false;
    }
    // The size the file claims may be wrong (files of /proc say 0), so the reads are
    // bounded themselves.
    char chunk[kReadChunk];
    while (ok) {
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            error = ErrorText(errno);
            ok = false;
            break;
        }
        if (got == 0) {
            break;
        }
        if (bytes.size() + static_cast<size_t>(got) > max_bytes) {
            error = wxString::Format("larger than the %zu bytes an import may have", max_bytes);
            ok = false;
            break;
        }
        bytes.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    if (!ok) {
        bytes.clear();
        bytes.shrink_to_fit();
    }
    return ok;
}
