// Decoding pictures: JPEG by libjpeg straight at a reduced scale (a photo is far larger than
// any place it is shown in), every other format by the toolkit's decoder of that format only,
// on bytes the probe has accepted and put into the shape that decoder takes safely.
#include "gui/picture/picture_reader.h"

#include "core/document/regular_file.h"

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>

#include <jpeglib.h>

#include <wx/intl.h>
#include <wx/log.h>
#include <wx/mstream.h>

namespace {

// Larger picture files are not read: no photo comes near it, and it keeps a wrong path from
// filling the memory.
constexpr size_t kLargestPictureFile = size_t{256} << 20;
// However large the box, a JPEG is not decoded to more pixels than this.
constexpr uint64_t kMostDecodedJpegPixels = uint64_t{64} << 20;
// What libjpeg may allocate besides the picture: a progressive JPEG keeps all its coefficients,
// two bytes for each sample of the whole picture, 300 MB for one at the pixel limit with its
// colour subsampled as cameras do. A picture that needs more is refused rather than decoded.
constexpr long kMostJpegWorkingMemory = 320L << 20;
// libjpeg scales by n/8 while it decodes.
constexpr int kJpegScaleDenominator = 8;
constexpr int kRgbChannels = 3;
constexpr int kCmykChannels = 4;
constexpr int kFullSample = 255;

const char kMissingFormat[] = wxTRANSLATE("Image file %s does not exist");
const char kUnreadableFormat[] =
    wxTRANSLATE("Image file %s is not a picture this program can read");
// TRANSLATORS: the second %s is the picture's size, e.g. "25000 × 25000".
const char kTooLargeFormat[] =
    wxTRANSLATE("Image file %s is too large: %s pixels, at most %u megapixels");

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

// Warnings on damaged data are not printed: the picture shows what could be decoded.
void IgnoreMessage(j_common_ptr) {}

// CMYK as Adobe writes it (inverted, as most such files are) or plain, to RGB.
void CmykToRgb(unsigned char* row, JDIMENSION width, bool inverted) {
    const unsigned char* from = row;
    unsigned char* to = row;
    for (JDIMENSION x = 0; x < width; ++x, from += kCmykChannels, to += kRgbChannels) {
        const int k = inverted ? from[3] : kFullSample - from[3];
        for (int c = 0; c < kRgbChannels; ++c) {
            const int ink = inverted ? from[c] : kFullSample - from[c];
            to[c] = static_cast<unsigned char>(ink * k / kFullSample);
        }
    }
}

// Decodes at the smallest n/8 scale at which the picture, turned as its orientation says, is
// still no smaller than its size in the box, so that only a light reduction is left. Only plain
// objects live in this function: a jump out of libjpeg leaves through it.
wxImage DecodeJpeg(const std::string& bytes, const wxSize& box, int orientation,
                   uint64_t max_pixels) {
    jpeg_decompress_struct info;
    JpegErrors errors;
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = LeaveDecoding;
    errors.manager.output_message = IgnoreMessage;
    unsigned char* volatile pixels = nullptr;
    unsigned char* volatile row = nullptr;
    if (setjmp(errors.exit)) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(row);
        return wxImage();
    }
    jpeg_create_decompress(&info);
    info.mem->max_memory_to_use = kMostJpegWorkingMemory;
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()),
                 static_cast<unsigned long>(bytes.size()));
    jpeg_read_header(&info, TRUE);
    // The probe read the same frame header; checked again where the decoder reads it.
    const uint64_t width = info.image_width;
    const uint64_t height = info.image_height;
    if (width == 0 || height == 0 || width * height > max_pixels) {
        jpeg_destroy_decompress(&info);
        return wxImage();
    }
    const bool swapped = SwapsSides(orientation);
    const wxSize shown(static_cast<int>(swapped ? height : width),
                       static_cast<int>(swapped ? width : height));
    const wxSize fitted = FittedPictureSize(shown, box);
    const double scale = std::min(1.0, static_cast<double>(fitted.x) / shown.x);
    info.scale_num = std::clamp(static_cast<int>(std::ceil(scale * kJpegScaleDenominator)), 1,
                                kJpegScaleDenominator);
    info.scale_denom = kJpegScaleDenominator;
    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    // Reduced and shown small, the faster methods lose nothing that can be seen.
    info.dct_method = JDCT_IFAST;
    info.do_fancy_upsampling = FALSE;
    jpeg_start_decompress(&info);
    const uint64_t out_width = info.output_width;
    const uint64_t out_height = info.output_height;
    const int channels = cmyk ? kCmykChannels : kRgbChannels;
    if (info.output_components != channels || out_width * out_height > kMostDecodedJpegPixels) {
        jpeg_destroy_decompress(&info);
        return wxImage();
    }
    const size_t stride = out_width * kRgbChannels;
    pixels = static_cast<unsigned char*>(std::malloc(stride * out_height));
    row = static_cast<unsigned char*>(std::malloc(out_width * channels));
    if (pixels == nullptr || row == nullptr) {
        jpeg_destroy_decompress(&info);
        std::free(pixels);
        std::free(row);
        return wxImage();
    }
    while (info.output_scanline < info.output_height) {
        unsigned char* const target = pixels + info.output_scanline * stride;
        JSAMPROW read_into = cmyk ? row : target;
        jpeg_read_scanlines(&info, &read_into, 1);
        if (cmyk) {
            CmykToRgb(row, info.output_width, info.saw_Adobe_marker);
            std::copy(row, row + stride, target);
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::free(row);
    // The image takes the malloc'ed pixels over.
    wxImage picture;
    picture.Create(static_cast<int>(out_width), static_cast<int>(out_height), pixels, false);
    return picture;
}

wxBitmapType DecoderType(PictureFormat format) {
    switch (format) {
        case PictureFormat::kPng:
            return wxBITMAP_TYPE_PNG;
        case PictureFormat::kGif:
            return wxBITMAP_TYPE_GIF;
        case PictureFormat::kBmp:
            return wxBITMAP_TYPE_BMP;
        case PictureFormat::kTiff:
            return wxBITMAP_TYPE_TIFF;
        case PictureFormat::kIco:
            return wxBITMAP_TYPE_ICO;
        case PictureFormat::kCur:
            return wxBITMAP_TYPE_CUR;
        case PictureFormat::kPnm:
            return wxBITMAP_TYPE_PNM;
        case PictureFormat::kPcx:
            return wxBITMAP_TYPE_PCX;
        case PictureFormat::kTga:
            return wxBITMAP_TYPE_TGA;
        default:
            return wxBITMAP_TYPE_INVALID;
    }
}

// The toolkit's decoder of that one format, on the bytes as it takes them safely.
wxImage DecodeWithToolkit(const std::string& bytes, const PictureProbe& probe) {
    PictureFormat format = PictureFormat::kNone;
    const std::string prepared = PreparedForDecoder(bytes, probe, &format);
    const wxBitmapType type = DecoderType(format);
    if (type == wxBITMAP_TYPE_INVALID || wxImage::FindHandler(type) == nullptr) {
        return wxImage();
    }
    // The decoders' own complaints would only repeat what the caption says.
    wxLogNull quiet;
    wxImage picture;
    picture.SetLoadFlags(picture.GetLoadFlags() & ~wxImage::Load_Verbose);
    wxMemoryInputStream stream(prepared.data(), prepared.size());
    if (!picture.LoadFile(stream, type) || !picture.IsOk()) {
        return wxImage();
    }
    return picture;
}

}  // namespace

PictureRead DecodePicture(const std::string& bytes, const wxString& name, const wxSize& box,
                          uint64_t max_pixels) {
    PictureRead read;
    read.probe = ProbePicture(bytes, name, max_pixels);
    if (!read.probe.Ok()) {
        return read;
    }
    wxImage picture;
    if (read.probe.format == PictureFormat::kJpeg) {
        picture = DecodeJpeg(bytes, box, read.probe.orientation, max_pixels);
        if (picture.IsOk()) {
            picture = OrientPicture(picture, read.probe.orientation);
        }
    } else if (IsDecodedFormat(read.probe.format)) {
        picture = DecodeWithToolkit(bytes, read.probe);
    }
    if (!picture.IsOk()) {
        read.probe.problem = PictureProblem::kUnreadable;
        return read;
    }
    const wxSize fitted = FittedPictureSize(picture.GetSize(), box);
    if (fitted != picture.GetSize()) {
        picture.Rescale(fitted.x, fitted.y, wxIMAGE_QUALITY_HIGH);
    }
    read.picture = picture;
    return read;
}

PictureRead ReadPicture(const wxString& path, const wxSize& box, uint64_t max_pixels) {
    PictureRead read;
    // The header first: a refused picture is never read whole.
    read.probe = ProbePictureFile(path, max_pixels);
    if (!read.probe.Ok()) {
        return read;
    }
    std::string bytes;
    if (!ReadRegularFile(path, kLargestPictureFile, bytes, read.file_error)) {
        read.probe.problem = PictureProblem::kUnreadable;
        return read;
    }
    return DecodePicture(bytes, path, box, max_pixels);
}

wxString PictureProblemText(const PictureProbe& probe, const wxString& path, bool translated) {
    const auto text = [translated](const char* english) {
        return translated ? wxGetTranslation(english) : wxString(english);
    };
    switch (probe.problem) {
        case PictureProblem::kMissing:
            return wxString::Format(text(kMissingFormat), path);
        case PictureProblem::kTooLarge:
            return wxString::Format(
                text(kTooLargeFormat), path,
                wxString::Format(L"%u \u00D7 %u", probe.ShownWidth(), probe.ShownHeight()),
                kMaxPictureMegapixels);
        case PictureProblem::kUnreadable:
        case PictureProblem::kNone:
            break;
    }
    return wxString::Format(text(kUnreadableFormat), path);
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
