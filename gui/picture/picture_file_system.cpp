// The HTML layout's pictures served from the picture reader, as bitmaps it decodes safely.
#include "gui/picture/picture_file_system.h"

#include "gui/picture/picture_reader.h"

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/filesys.h>
#include <wx/mstream.h>

namespace {

// Locations with this protocol are looked up by name in the named map; those with the local
// protocol are read from disk through ReadPicture.
const char kScheme[] = "chattelbook-picture";
const char kLocalScheme[] = "file";
// Every file is declared a bitmap, as OpenFile writes one, even when its stream is empty.
const char kBitmapType[] = "image/bmp";
constexpr int kOpaque = 255;
const char kNothing[] = "";

// The picture as it shows on the white page, without transparency.
wxImage OnWhite(const wxImage& picture) {
    wxImage flat = picture.Copy();
    // A mask is first turned into alpha so that masked pixels are laid on white too.
    if (flat.HasMask() && !flat.HasAlpha()) {
        flat.InitAlpha();
    }
    if (flat.HasAlpha()) {
        unsigned char* rgb = flat.GetData();
        const unsigned char* alpha = flat.GetAlpha();
        const long pixels = static_cast<long>(flat.GetWidth()) * flat.GetHeight();
        for (long i = 0; i < pixels; ++i, rgb += 3) {
            for (int c = 0; c < 3; ++c) {
                // Each channel is blended over white as (c·a + 255·(255−a)) / 255: for c = 0 and a
                // = 128 that gives 32385 / 255 = 127; a = 255 keeps c, a = 0 gives 255.
                rgb[c] = static_cast<unsigned char>(
                    (rgb[c] * alpha[i] + kOpaque * (kOpaque - alpha[i])) / kOpaque);
            }
        }
        // The alpha goes once blended, so the bitmap holds plain colour.
        flat.ClearAlpha();
    }
    return flat;
}

}  // namespace

class ScopedPictureFileSystem::Handler : public wxFileSystemHandler {
public:
    Handler(const std::map<wxString, wxImage>& named, const wxSize& box)
        : m_named(named), m_box(box) {}

    bool CanOpen(const wxString& location) override {
        const wxString protocol = GetProtocol(location);
        // Claiming local files too keeps the toolkit's own decoders from opening any picture the
        // layout meets.
        return protocol == kScheme || protocol == kLocalScheme;
    }

    wxFSFile* OpenFile(wxFileSystem&, const wxString& location) override {
        wxImage picture;
        if (GetProtocol(location) == kScheme) {
            // The right location is the name after the scheme, as PictureUrl built it; an unknown
            // name leaves the picture empty.
            const auto named = m_named.find(GetRightLocation(location));
            if (named != m_named.end()) {
                picture = named->second;
            }
        } else {
            const wxString path = wxFileSystem::URLToFileName(location).GetFullPath();
            picture = ReadPicture(path, m_box).picture;
        }
        wxMemoryOutputStream bytes;
        if (picture.IsOk()) {
            OnWhite(picture).SaveFile(bytes, wxBITMAP_TYPE_BMP);
        }
        // Served even when empty, so that no other handler serves the file instead.
        wxInputStream* const stream = bytes.GetSize() > 0 ? new wxMemoryInputStream(bytes)
                                                          : new wxMemoryInputStream(kNothing, 0);
        return new wxFSFile(stream, location, kBitmapType, wxString(), wxDateTime());
    }

private:
    // Held by reference: the caller's map must outlive this scoped file system.
    const std::map<wxString, wxImage>& m_named;
    wxSize m_box;
};

wxString PictureUrl(const wxString& name) {
    // For the name "p1" this gives "chattelbook-picture:p1", which OpenFile splits back into "p1".
    return wxString(kScheme) + ":" + name;
}

ScopedPictureFileSystem::ScopedPictureFileSystem(const std::map<wxString, wxImage>& named,
                                                 const wxSize& box)
    : m_handler(new Handler(named, box)) {
    // Handlers added last are asked first, before the toolkit's own for local files.
    wxFileSystem::AddHandler(m_handler);
}

ScopedPictureFileSystem::~ScopedPictureFileSystem() {
    // RemoveHandler hands back the handler it took from the list, and it is deleted here, since
    // the list does not free it.
    delete wxFileSystem::RemoveHandler(m_handler);
}
