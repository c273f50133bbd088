// Scratch folders made with mkdtemp: a name nobody else holds, mode 0700 from the start, so
// no other process, of this user or another, can have put or replaced a file in it.
#include "core/document/private_folder.h"

#include <cerrno>
#include <cstring>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace {

const char kFolderPattern[] = "chattelbook-XXXXXX";

std::string Bytes(const wxString& path) {
    return std::string(path.fn_str());
}

}  // namespace

PrivateFolder::~PrivateFolder() {
    if (m_path.empty()) {
        return;
    }
    // Only what this program put there: plain files, no folders below.
    const std::string folder = Bytes(m_path);
    if (DIR* listing = ::opendir(folder.c_str())) {
        while (const dirent* entry = ::readdir(listing)) {
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0) {
                ::unlinkat(::dirfd(listing), entry->d_name, 0);
            }
        }
        ::closedir(listing);
    }
    ::rmdir(folder.c_str());
}

wxString PrivateFolder::Path(wxString* error) {
    struct stat info {};
    // Made again if something removed it meanwhile (a cleaner of /tmp).
    if (!m_path.empty() && ::lstat(Bytes(m_path).c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        return m_path;
    }
    m_path.clear();
    const wxString parent = m_parent.empty() ? wxFileName::GetTempDir() : m_parent;
    std::string pattern = Bytes(wxFileName(parent, kFolderPattern).GetFullPath());
    if (::mkdtemp(pattern.data()) == nullptr) {
        if (error) {
            *error = wxString::Format("%s: %s", parent, wxString(std::strerror(errno)));
        }
        return wxString();
    }
    m_path = wxString(pattern.c_str(), *wxConvFileName);
    return m_path;
}
