// Whole files read and written byte for byte, and scratch folders removed after the test.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include <stdlib.h>
#include <sys/mount.h>

#include <gtest/gtest.h>

#include <wx/string.h>

// The whole file; empty when it cannot be read.
inline std::string ReadFileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
inline std::string ReadFileBytes(const wxString& path) {
    return ReadFileBytes(std::filesystem::u8path(path.utf8_string()));
}

inline void WriteFileBytes(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}
inline void WriteFileBytes(const wxString& path, const std::string& bytes) {
    WriteFileBytes(std::filesystem::u8path(path.utf8_string()), bytes);
}

#ifdef TEST_DATA_DIR
// The example sheet of the README (its CSV block), as it stands there; empty when it has none.
inline std::string ReadmeSheet() {
    const std::string readme =
        ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / ".." / ".." / "README.md");
    const std::string fence = "```csv\n";
    const size_t start = readme.find(fence);
    if (start == std::string::npos) {
        return std::string();
    }
    const size_t body = start + fence.size();
    return readme.substr(body, readme.find("```", body) - body);
}
#endif

// A fresh folder of its own under /tmp, removed with everything in it (and any tmpfs
// mounted inside unmounted first) when it goes.
class ScratchDir {
public:
    explicit ScratchDir(const std::string& prefix = "chattelbook") {
        std::string name = "/tmp/" + prefix + "-XXXXXX";
        if (::mkdtemp(name.data()) == nullptr) {
            ADD_FAILURE() << "no scratch folder " << name;
            return;
        }
        path = name;
    }
    ~ScratchDir() {
        if (!m_mounted.empty()) {
            ::umount2(m_mounted.c_str(), MNT_DETACH);
        }
        if (!path.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path, ignored);
        }
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    // A small tmpfs at the path, unmounted when the folder goes; false where this process
    // may not mount (tests run as root, for whom folder permissions stop nothing).
    bool MountTmpfs(const std::filesystem::path& where, const char* options = "size=64k") {
        std::filesystem::create_directory(where);
        if (::mount("tmpfs", where.c_str(), "tmpfs", 0, options) != 0) {
            return false;
        }
        m_mounted = where;
        return true;
    }

    std::filesystem::path path;

private:
    std::filesystem::path m_mounted;
};
