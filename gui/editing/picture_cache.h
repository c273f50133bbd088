// The pictures of the image area as they are shown: read through the picture reader, turned
// upright, scaled down to fit their view, and kept for the next selection.
#pragma once

#include "core/document/safe_save.h"

#include <cstddef>
#include <list>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/string.h>

// How many shown pictures are kept: a few assets' worth, a few megabytes.
constexpr size_t kPictureCacheEntries = 12;

// Pictures ready to show, by path and view size, each kept while its file stays as it was
// read (same modification time, size and file); the least recently shown goes first.
class PictureCache {
public:
    explicit PictureCache(size_t capacity = kPictureCacheEntries) : m_capacity(capacity) {}

    // The picture ready to show, from the cache when its file has not changed since it was
    // read. An invalid bitmap when it cannot be shown, and *problem (when not null) then says
    // why in one line naming the file, in the user's language; the same goes to the log.
    wxBitmap Get(const wxString& path, const wxSize& view, wxString* problem = nullptr);
    size_t Count() const { return m_entries.size(); }

private:
    struct Entry {
        wxString path;
        wxSize view;
        FileStamp stamp;
        wxBitmap bitmap;
    };
    std::list<Entry> m_entries;  // the most recently shown first
    size_t m_capacity;
};
