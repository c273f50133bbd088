// Replaces a file only once its new content is completely on disk: the content goes to a
// temporary file in the same folder, is flushed and synced, and is renamed over the old
// file last. On any failure the old file stays as it was and the temporary file is removed.
#pragma once

#include <cstddef>
#include <functional>
#include <iosfwd>
#include <optional>

#include <wx/string.h>

struct SaveResult {
    bool ok = false;
    wxString error;       // why the file could not be written, for the user
    bool opened = false;  // a file could be created beside the target (writing began)
};

// Writes the file through the writer, which returns false when it could not produce the
// whole content. An existing file keeps its permissions; a symbolic link stays a link.
SaveResult SaveFileSafely(const wxString& path, const std::function<bool(std::ostream&)>& writer);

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
