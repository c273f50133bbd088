// Reading the image area's pictures: JPEG files decoded by libjpeg straight at a reduced
// scale (a phone photo is far larger than its view), other formats through the toolkit.
#include "gui/editing/picture_cache.h"

#include "core/document/regular_file.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <jpeglib.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

constexpr int kUpright = 1;
constexpr int kLastOrientation = 8;
constexpr int kDefaultImageIndex = -1;
// Larger picture files are not read: no photo comes near it, and it keeps a wrong path from
// filling the memory.
constexpr size_t kLargestPictureFile = 256u << 20;
// A JPEG header may claim any size; beyond this many pixels after scaling it is not decoded.
constexpr uint64_t kMostDecodedPixels = 64u << 20;

// JPEG markers and the orientation entry of the first TIFF directory of an Exif segment.
constexpr unsigned char kMarkerStart = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;
constexpr unsigned char kApp1 = 0xE1;
constexpr unsigned char kTemporary = 0x01;
constexpr unsigned char kFirstRestart = 0xD0;
constexpr unsigned char kLastRestart = 0xD7;
const char kExifHeader[] = "Exif\0";  // with the terminating zero: "Exif" and two zeros
constexpr size_t kExifHeaderSize = sizeof(kExifHeader);
constexpr uint16_t kTiffMagic = 42;
constexpr size_t kTiffHeaderSize = 8;
constexpr size_t kIfdEntrySize = 12;
constexpr uint16_t kOrientationTag = 0x0112;
constexpr uint16_t kTiffShort = 3;
// libjpeg scales by n/8 while it decodes.
constexpr int kJpegScaleDenominator = 8;
constexpr int kRgbChannels = 3;

uint16_t Read16(const unsigned char* at, bool little_endian) {
    return little_endian ? static_cast<uint16_t>(at[0] | at[1] << 8)
                         : static_cast<uint16_t>(at[0] << 8 | at[1]);
}

uint32_t Read32(const unsigned char* at, bool little_endian) {
    const uint32_t high = Read16(at + (little_endian ? 2 : 0), little_endian);
    const uint32_t low = Read16(at + (little_endian ? 0 : 2), little_endian);
    return high << 16 | low;
}

// The orientation entry of the first directory of the TIFF structure an Exif segment holds.
int TiffOrientation(const unsigned char* tiff, size_t size) {
    if (size < kTiffHeaderSize) {
        return kUpright;
    }
    bool little_endian = false;
    if (tiff[0] == 'I' && tiff[1] == 'I') {
        little_endian = true;
    } else if (!(tiff[0] == 'M' && tiff[1] == 'M')) {
        return kUpright;
    }
    if (Read16(tiff + 2, little_endian) != kTiffMagic) {
        return kUpright;
    }
    const uint32_t directory = Read32(tiff + 4, little_endian);
    if (directory > size || size - directory < 2) {
        return kUpright;
    }
    const size_t claimed = Read16(tiff + directory, little_endian);
    const size_t present = (size - directory - 2) / kIfdEntrySize;
    const unsigned char* entries = tiff + directory + 2;
    for (size_t i = 0; i < std::min(claimed, present); ++i) {
        const unsigned char* entry = entries + i * kIfdEntrySize;
        if (Read16(entry, little_endian) != kOrientationTag) {
            continue;
        }
        if (Read16(entry + 2, little_endian) != kTiffShort ||
            Read32(entry + 4, little_endian) < 1) {
            return kUpright;
        }
        const int value = Read16(entry + 8, little_endian);
        return value >= kUpright && value <= kLastOrientation ? value : kUpright;
    }
    return kUpright;
}

bool IsJpeg(const std::string& bytes) {
    return bytes.size() >= 3 && static_cast<unsigned char>(bytes[0]) == kMarkerStart &&
           static_cast<unsigned char>(bytes[1]) == kStartOfImage &&
           static_cast<unsigned char>(bytes[2]) == kMarkerStart;
}

bool SwapsSides(int orientation) {
    return orientation >= 5;  // 5 to 8 turn the picture a quarter
}

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf exit;
};

[[noreturn]] void LeaveDecoding(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->exit, 1);
}

// Warnings on damaged data are not printed: the picture shows what could be decoded, and a
// failure falls back to the toolkit, which logs it.
void IgnoreMessage(j_common_ptr) {}

// Decodes at the smallest n/8 scale at which the picture, turned as its orientation says,
// is still no smaller than its size in the view, so that only a light reduction is left.
// Only plain objects live in this function: a jump out of libjpeg leaves through it.
bool DecodeJpeg(const std::string& bytes, const wxSize& view, int orientation, wxImage& picture) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveDecoding;
    errors.manager.output_message = IgnoreMessage;
    unsigned char* volatile pixels = nullptr;
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        return false;
    }
    jpeg_create_decompress(&info);
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    const int width = static_cast<int>(info.image_width);
    const int height = static_cast<int>(info.image_height);
    const wxSize shown = SwapsSides(orientation) ? wxSize(height, width) : wxSize(width, height);
    const wxSize fitted = FittedPictureSize(shown, view);
    const double scale = std::min(1.0, static_cast<double>(fitted.x) / shown.x);
    info.scale_num = std::clamp(static_cast<int>(std::ceil(scale * kJpegScaleDenominator)), 1,
                                kJpegScaleDenominator);
    info.scale_denom = kJpegScaleDenominator;
    info.out_color_space = JCS_RGB;
    // Reduced and shown small, the faster methods lose nothing that can be seen.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    const uint64_t out_width = info.output_width;
    const uint64_t out_height = info.output_height;
    if (info.output_components != kRgbChannels || out_width * out_height > kMostDecodedPixels) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    const size_t stride = out_width * kRgbChannels;
    pixels = static_cast<unsigned char*>(std::malloc(stride * out_height));
    if (pixels == nullptr) {
        jpeg_destroy_decompress(&info);
        return false;
    }
    while (info.output_scanline < info.output_height) {
        JSAMPROW row = pixels + info.output_scanline * stride;
        jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    // The image takes the malloc'ed pixels over.
    picture.Create(static_cast<int>(out_width), static_cast<int>(out_height), pixels, false);
    return picture.IsOk();
}

}  // namespace

int JpegOrientation(const unsigned char* bytes, size_t size) {
    if (size < 4 || bytes[0] != kMarkerStart || bytes[1] != kStartOfImage) {
        return kUpright;
    }
    size_t pos = 2;
    // Each segment: FF, marker, two bytes of length counting themselves, the contents. The
    // Exif segment comes before the picture data; the search ends where that starts.
    while (pos + 4 <= size) {
        if (bytes[pos] != kMarkerStart) {
            return kUpright;
        }
        const unsigned char marker = bytes[pos + 1];
        if (marker == kMarkerStart) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage) {
            return kUpright;
        }
        if (marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart)) {
            pos += 2;  // markers without contents
            continue;
        }
        const size_t length = static_cast<size_t>(bytes[pos + 2]) << 8 | bytes[pos + 3];
        if (length < 2 || length > size - pos - 2) {
            return kUpright;
        }
        const unsigned char* contents = bytes + pos + 4;
        const size_t contents_size = length - 2;
        if (marker == kApp1 && contents_size >= kExifHeaderSize &&
            std::memcmp(contents, kExifHeader, kExifHeaderSize) == 0) {
            return TiffOrientation(contents + kExifHeaderSize, contents_size - kExifHeaderSize);
        }
        pos += 2 + length;
    }
    return kUpright;
}

wxImage OrientPicture(const wxImage& picture, int orientation) {
    constexpr bool kClockwise = true;
    constexpr bool kHorizontally = true;
    switch (orientation) {
        case 2:
            return picture.Mirror(kHorizontally);
        case 3:
            return picture.Rotate180();
        case 4:
            return picture.Mirror(!kHorizontally);
        case 5:  // mirrored along the diagonal from the top left
            return picture.Rotate90(kClockwise).Mirror(kHorizontally);
        case 6:
            return picture.Rotate90(kClockwise);
        case 7:  // mirrored along the diagonal from the top right
            return picture.Rotate90(kClockwise).Mirror(!kHorizontally);
        case 8:
            return picture.Rotate90(!kClockwise);
        default:
            return picture;
    }
}

wxSize FittedPictureSize(const wxSize& picture, const wxSize& view) {
    if (picture.x <= view.x && picture.y <= view.y) {
        return picture;
    }
    const double scale =
        std::min(static_cast<double>(view.x) / picture.x, static_cast<double>(view.y) / picture.y);
    return wxSize(std::clamp(static_cast<int>(std::lround(picture.x * scale)), 1, view.x),
                  std::clamp(static_cast<int>(std::lround(picture.y * scale)), 1, view.y));
}

bool LoadPicture(const wxString& path, const wxSize& view, wxImage& picture) {
    picture = wxImage();
    std::string bytes;
    wxString error;
    if (!ReadRegularFile(path, kLargestPictureFile, bytes, error)) {
        wxLogError(_("Cannot read the picture %s: %s"), path, error);
        return false;
    }
    int orientation = kUpright;
    wxImage read;
    if (IsJpeg(bytes)) {
        orientation =
            JpegOrientation(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        DecodeJpeg(bytes, view, orientation, read);
    }
    if (!read.IsOk()) {
        wxMemoryInputStream stream(bytes.data(), bytes.size());
        if (!read.LoadFile(stream, wxBITMAP_TYPE_ANY, kDefaultImageIndex)) {
            return false;
        }
    }
    read = OrientPicture(read, orientation);
    const wxSize fitted = FittedPictureSize(read.GetSize(), view);
    if (fitted != read.GetSize()) {
        read.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
    }
    picture = read;
    return true;
}

wxBitmap PictureCache::Get(const wxString& path, const wxSize& view) {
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
    wxImage picture;
    if (!LoadPicture(path, view, picture)) {
        return wxBitmap();
    }
    wxBitmap bitmap(picture);
    if (stamp.exists && m_capacity > 0) {
        m_entries.push_front({path, view, stamp, bitmap});
        if (m_entries.size() > m_capacity) {
            m_entries.pop_back();
        }
    }
    return bitmap;
}
