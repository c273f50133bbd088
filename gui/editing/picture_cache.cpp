// The image area's pictures, read through the one picture reader and kept by file stamp.
#include "gui/editing/picture_cache.h"

#include "gui/picture/picture_reader.h"

#include <wx/intl.h>
#include <wx/log.h>

namespace {

const char kCannotRead[] = wxTRANSLATE("Cannot read the picture %s: %s");

}  // namespace

wxBitmap PictureCache::Get(const wxString& path, const wxSize& view, wxString* problem) {
    const FileStamp stamp = StampOfFile(path);
    for (auto entry = m_entries.begin(); entry != m_entries.end(); ++entry) {
        if (entry->path != path || entry->view != view) {
            continue;
        }
        if (stamp.exists && entry->stamp == stamp) {
            m_entries.splice(m_entries.begin(), m_entries, entry);
            return entry->bitmap;
        }
        m_entries.erase(entry);
        break;
    }
    const PictureRead read = ReadPicture(path, view);
    if (!read.Ok()) {
        const wxString why = PictureProblemText(read.probe, path, true);
        // The log window keeps the reason, as it keeps the toolkit's own errors.
        if (read.file_error.empty()) {
            wxLogError("%s", why);
        } else {
            wxLogError(wxGetTranslation(kCannotRead), path, read.file_error);
        }
        if (problem) {
            *problem = why;
        }
        return wxBitmap();
    }
    wxBitmap bitmap(read.picture);
    if (stamp.exists && m_capacity > 0) {
        m_entries.push_front({path, view, stamp, bitmap});
        if (m_entries.size() > m_capacity) {
            m_entries.pop_back();
        }
    }
    return bitmap;
}
