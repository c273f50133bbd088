// The one reader of picture files for the window, the printout and the PDF: the format
// decided by the file's content (core/picture/picture_probe.h), a picture over the pixel limit
// refused before it is decoded, only that format's decoder handed the bytes, and the picture
// returned upright and no larger than the box it is for.
#pragma once

#include "core/picture/picture_probe.h"

#include <cstdint>
#include <string>

#include <wx/gdicmn.h>
#include <wx/image.h>
#include <wx/string.h>

struct PictureRead {
    wxImage picture;      // fitted into the box, upright; not IsOk when refused
    PictureProbe probe;   // what the file is; probe.problem says why it was refused
    wxString file_error;  // why the file could not be read, when that was the reason

    bool Ok() const { return picture.IsOk(); }
};

// Reads and decodes the file, scaled down to fit `box` (keeping its proportions) where it is
// larger. Reads no more of a refused file than its header.
PictureRead ReadPicture(const wxString& path, const wxSize& box,
                        uint64_t max_pixels = kMaxPicturePixels);
// The same for bytes already read; `name` is the file's name (its extension names a TGA).
PictureRead DecodePicture(const std::string& bytes, const wxString& name, const wxSize& box,
                          uint64_t max_pixels = kMaxPicturePixels);

// Why the picture at `path` is not shown, in one line naming the file: in the user's language
// for the window, in English for the printed pages.
wxString PictureProblemText(const PictureProbe& probe, const wxString& path, bool translated);

// The picture turned and mirrored as its orientation tag says, so that it shows the way it
// was taken.
wxImage OrientPicture(const wxImage& picture, int orientation);

// The size a picture shows at in a view of the given size: its own where it fits, otherwise
// scaled down to fit, keeping its proportions.
wxSize FittedPictureSize(const wxSize& picture, const wxSize& view);
