// What a picture file is, read from its header without decoding it: its format, known by
// its content (TGA, which has no signature, by its name as well), the size its decoder would
// make, and whether the program reads it at all. Everything that shows, prints or embeds a
// picture asks here first, so that no decoder is handed a picture it cannot take safely and a
// picture of more pixels than the limit is refused before any decoding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include <wx/string.h>

enum class PictureFormat {
    kNone,
    kPng,
    kJpeg,
    kGif,
    kBmp,
    kTiff,
    kIco,
    kCur,
    kPnm,
    kPcx,
    kTga,
    kWebp,  // known for the embedded report only: the program has no decoder for it
};

enum class PictureProblem {
    kNone,
    kMissing,     // there is no such file
    kUnreadable,  // no picture the program reads: another kind of file, damaged, or a variant
                  // its decoder cannot take safely
    kTooLarge,    // more pixels than the limit
};

// The most pixels a picture may have: more than any camera takes, and decoding so many
// already needs several hundred megabytes.
constexpr uint32_t kMaxPictureMegapixels = 100;
constexpr uint64_t kMaxPicturePixels = uint64_t{kMaxPictureMegapixels} * 1000 * 1000;

// Where the parts of a picture lie, for PreparedForDecoder.
struct PictureLayout {
    uint64_t entry = 0;  // ICO/CUR: the directory entry of the picture the decoder picks
    uint64_t start = 0;  // ICO/CUR: that picture's data
    bool start_is_png = false;
    uint64_t raster = 0;           // PNM: the pixel data; GIF: the first picture's data blocks
    uint32_t maxval = 0;           // PNM: the largest sample value
    uint64_t palette_end = 0;      // BMP, ICO/CUR: one past the palette's last entry
    uint32_t palette_missing = 0;  // entries the palette lacks for the values a pixel may hold
    bool has_file_header = false;  // BMP: the pixel data offset at 10 must follow the palette
    // A basic header followed by colour masks, which the decoder reads as four but does not
    // count in the header's size.
    bool short_bitfields_header = false;
};

struct PictureProbe {
    PictureFormat format = PictureFormat::kNone;
    PictureProblem problem = PictureProblem::kUnreadable;
    // The picture the decoder makes, as stored; known also for a picture too large.
    uint32_t width = 0;
    uint32_t height = 0;
    int orientation = 1;  // JPEG: the Exif orientation tag, 1 (upright) to 8
    PictureLayout layout;

    bool Ok() const { return problem == PictureProblem::kNone; }
    // The size as the picture shows, turned upright.
    uint32_t ShownWidth() const;
    uint32_t ShownHeight() const;
};

// A picture's bytes, read where the probe needs them: the header, the directory an ICO or TIFF
// points to, the segments before a JPEG's frame.
class PictureBytes {
public:
    virtual ~PictureBytes() = default;
    virtual uint64_t Size() const = 0;
    // Copies `count` bytes from `offset`; false when the bytes end first.
    virtual bool Read(uint64_t offset, size_t count, unsigned char* out) = 0;
};

// `name` is the file's name (or path); only its extension is used, to take a file without
// another format's signature as TGA.
PictureProbe ProbePicture(PictureBytes& source, const wxString& name,
                          uint64_t max_pixels = kMaxPicturePixels);
PictureProbe ProbePicture(const std::string& bytes, const wxString& name,
                          uint64_t max_pixels = kMaxPicturePixels);
// Reads as little of the file as the format needs. A file that is not there is kMissing; a
// folder, a FIFO or a file that cannot be opened is kUnreadable.
PictureProbe ProbePictureFile(const wxString& path, uint64_t max_pixels = kMaxPicturePixels);

// Whether the program decodes pictures of the format (a WebP picture is only embedded).
bool IsDecodedFormat(PictureFormat format);
// The type a browser shows the format under ("image/png"), or null for formats a browser
// does not show.
const char* BrowserPictureType(PictureFormat format);

// The bytes as the decoder of *decoder takes them safely: GIF cut to its first picture,
// which is all that is shown; PNM with a plain header; a BMP or icon palette filled up to every
// value a pixel can hold; an icon reduced to the picture chosen, a PNG one handed over as PNG.
// The probe must be Ok and made from these bytes.
std::string PreparedForDecoder(const std::string& bytes, const PictureProbe& probe,
                               PictureFormat* decoder);

// The orientation tag (1 to 8) of a JPEG file's bytes: 1, upright, when the file has none or
// it cannot be read safely. Only the bytes given are ever read.
int JpegOrientation(const unsigned char* bytes, size_t size);
