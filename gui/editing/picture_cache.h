// The pictures of the image area as they are shown: read, turned upright as their
// orientation tag says, scaled down to fit their view, and kept for the next selection.
#pragma once

#include "core/document/safe_save.h"

#include <cstddef>
#include <list>

#include <wx/bitmap.h>
#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// How many shown pictures are kept: a few assets' worth, a few megabytes.
constexpr size_t kPictureCacheEntries = 12;

// The orientation tag (1 to 8) of a JPEG file's bytes: 1, upright, when the file has none
// or it cannot be read safely. Only the bytes given are ever read.
int JpegOrientation(const unsigned char* bytes, size_t size);

// The picture turned and mirrored as its orientation tag says, so that it shows the way it
// was taken.
wxImage OrientPicture(const wxImage& picture, int orientation);

// The size a picture shows at in a view of the given size: its own where it fits, otherwise
// scaled down to fit, keeping its proportions.
wxSize FittedPictureSize(const wxSize& picture, const wxSize& view);

// Reads the picture file and makes it ready to show in a view of the given size; false when
// it cannot be read (the reason goes to the log, as the toolkit's own errors do).
bool LoadPicture(const wxString& path, const wxSize& view, wxImage& picture);

// Pictures ready to show, by path and view size, each kept while its file stays as it was
// read (same modification time, size and file); the least recently shown goes first.
class PictureCache {
public:
    explicit PictureCache(size_t capacity = kPictureCacheEntries) : m_capacity(capacity) {}

    // The picture ready to show, from the cache when its file has not changed since it was
    // read; an invalid bitmap when it cannot be read.
    wxBitmap Get(const wxString& path, const wxSize& view);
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
