// Pictures for the toolkit's HTML layout, which would otherwise decode every picture file it
// meets with whatever decoder claims it. While a ScopedPictureFileSystem lives, the layout gets
// its pictures from the picture reader only.
#pragma once

#include <map>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

// The source that names a picture handed over by name.
wxString PictureUrl(const wxString& name);

// Serves the pictures of `named` under PictureUrl, and every local file the layout opens decoded
// through the reader no larger than `box`. A file the reader refuses is served empty, so that its
// place stays blank and no other handler serves it. Pictures are served as plain bitmaps laid on
// white (the page's colour), which the layout decodes without looking further.
class ScopedPictureFileSystem {
public:
    ScopedPictureFileSystem(const std::map<wxString, wxImage>& named, const wxSize& box);
    ~ScopedPictureFileSystem();
    ScopedPictureFileSystem(const ScopedPictureFileSystem&) = delete;
    ScopedPictureFileSystem& operator=(const ScopedPictureFileSystem&) = delete;

private:
    class Handler;
    Handler* m_handler;  // in the file system's list of handlers while this lives
};
