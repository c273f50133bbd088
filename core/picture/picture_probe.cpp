// Reading a picture's header: its format by signature, the size it declares, and the checks
// that keep each decoder on pictures it takes safely. The rules for each format follow what
// its decoder reads, so that the size found here is the size the decoder allocates.
#include "core/picture/picture_probe.h"

#include "core/document/regular_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>

namespace {

// Reads a regular file where asked, through a block kept in memory: the probe reads a few
// bytes at a time, mostly in order.
class FileSource : public PictureBytes {
public:
    FileSource(int fd, uint64_t size) : m_fd(fd), m_size(size) {}
    ~FileSource() override { ::close(m_fd); }
    uint64_t Size() const override { return m_size; }
    bool Read(uint64_t offset, size_t count, unsigned char* out) override;

private:
    static constexpr size_t kBlock = 64 * 1024;
    int m_fd;
    uint64_t m_size;
    std::vector<unsigned char> m_block;
    uint64_t m_block_start = 0;
};

bool FileSource::Read(uint64_t offset, size_t count, unsigned char* out) {
    if (offset > m_size || count > m_size - offset) {
        return false;
    }
    while (count > 0) {
        if (offset < m_block_start || offset >= m_block_start + m_block.size()) {
            m_block_start = offset - offset % kBlock;
            m_block.resize(static_cast<size_t>(std::min<uint64_t>(kBlock, m_size - m_block_start)));
            size_t done = 0;
            while (done < m_block.size()) {
                const ssize_t got = ::pread(m_fd, m_block.data() + done, m_block.size() - done,
                                            static_cast<off_t>(m_block_start + done));
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got <= 0) {
                    m_block.clear();
                    return false;  // shorter than it said, or unreadable
                }
                done += static_cast<size_t>(got);
            }
        }
        const size_t at = static_cast<size_t>(offset - m_block_start);
        const size_t part = std::min(count, m_block.size() - at);
        std::memcpy(out, m_block.data() + at, part);
        out += part;
        offset += part;
        count -= part;
    }
    return true;
}

class MemorySource : public PictureBytes {
public:
    MemorySource(const unsigned char* data, size_t size) : m_data(data), m_size(size) {}
    uint64_t Size() const override { return m_size; }
    bool Read(uint64_t offset, size_t count, unsigned char* out) override {
        if (offset > m_size || count > m_size - offset) {
            return false;
        }
        std::memcpy(out, m_data + offset, count);
        return true;
    }

private:
    const unsigned char* m_data;
    size_t m_size;
};

// Little helpers over a source: each false when the bytes end first.
bool Byte(PictureBytes& s, uint64_t at, uint32_t& value) {
    unsigned char b = 0;
    if (!s.Read(at, 1, &b)) {
        return false;
    }
    value = b;
    return true;
}

bool Unsigned(PictureBytes& s, uint64_t at, size_t length, bool little_endian, uint64_t& value) {
    unsigned char b[8] = {};
    if (length > sizeof(b) || !s.Read(at, length, b)) {
        return false;
    }
    value = 0;
    for (size_t i = 0; i < length; ++i) {
        value = value << 8 | b[little_endian ? length - 1 - i : i];
    }
    return true;
}

bool Le16(PictureBytes& s, uint64_t at, uint32_t& value) {
    uint64_t v = 0;
    const bool ok = Unsigned(s, at, 2, true, v);
    value = static_cast<uint32_t>(v);
    return ok;
}
bool Le32(PictureBytes& s, uint64_t at, uint32_t& value) {
    uint64_t v = 0;
    const bool ok = Unsigned(s, at, 4, true, v);
    value = static_cast<uint32_t>(v);
    return ok;
}
bool Be16(PictureBytes& s, uint64_t at, uint32_t& value) {
    uint64_t v = 0;
    const bool ok = Unsigned(s, at, 2, false, v);
    value = static_cast<uint32_t>(v);
    return ok;
}
bool Be32(PictureBytes& s, uint64_t at, uint32_t& value) {
    uint64_t v = 0;
    const bool ok = Unsigned(s, at, 4, false, v);
    value = static_cast<uint32_t>(v);
    return ok;
}

bool Matches(PictureBytes& s, uint64_t at, const char* bytes, size_t length) {
    unsigned char b[16] = {};
    return length <= sizeof(b) && s.Read(at, length, b) && std::memcmp(b, bytes, length) == 0;
}

// What a format's reader found: the size once known, and whether the rest holds.
struct Found {
    uint32_t width = 0;
    uint32_t height = 0;
    bool ok = false;
};

Found Bad() {
    return Found{};
}

// ---------------------------------------------------------------------------------- PNG

const char kPngSignature[] = "\x89PNG\r\n\x1a\n";
constexpr size_t kPngSignatureLength = 8;

// The header chunk, which the format puts first: size, and the depth and colour type that
// the format allows together.
Found ProbePng(PictureBytes& s, uint64_t start) {
    constexpr uint32_t kHeaderLength = 13;
    constexpr uint32_t kLargestSide = 0x7FFFFFFF;
    uint32_t length = 0;
    if (!Be32(s, start + 8, length) || length != kHeaderLength ||
        !Matches(s, start + 12, "IHDR", 4)) {
        return Bad();
    }
    Found found;
    uint32_t depth = 0;
    uint32_t colour = 0;
    uint32_t compression = 0;
    uint32_t filter = 0;
    uint32_t interlace = 0;
    if (!Be32(s, start + 16, found.width) || !Be32(s, start + 20, found.height) ||
        !Byte(s, start + 24, depth) || !Byte(s, start + 25, colour) ||
        !Byte(s, start + 26, compression) || !Byte(s, start + 27, filter) ||
        !Byte(s, start + 28, interlace)) {
        return found;
    }
    if (found.width == 0 || found.height == 0 || found.width > kLargestSide ||
        found.height > kLargestSide) {
        return Bad();
    }
    bool depth_ok = false;
    switch (colour) {
        case 0:  // grey
            depth_ok = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
            break;
        case 3:  // palette
            depth_ok = depth == 1 || depth == 2 || depth == 4 || depth == 8;
            break;
        case 2:  // colour
        case 4:  // grey and alpha
        case 6:  // colour and alpha
            depth_ok = depth == 8 || depth == 16;
            break;
        default:
            break;
    }
    found.ok = depth_ok && compression == 0 && filter == 0 && interlace <= 1;
    return found;
}

// ---------------------------------------------------------------------------------- JPEG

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
constexpr uint16_t kTiffLong = 4;
constexpr int kUpright = 1;
constexpr int kLastOrientation = 8;
// Real files have a few dozen markers before the picture data; a file of thousands of them
// (or of fill bytes) would only keep the probe busy.
constexpr int kMostJpegMarkers = 1 << 16;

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

struct JpegHeader {
    Found frame;  // the first start-of-frame segment's size
    bool frame_seen = false;
    int orientation = kUpright;
};

bool IsFrameMarker(unsigned char marker) {
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC).
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Walks the segments before the picture data, as the decoder reads them: the size from the
// first frame header, the orientation from the first Exif segment.
JpegHeader WalkJpeg(PictureBytes& s) {
    JpegHeader header;
    bool orientation_seen = false;
    uint64_t pos = 2;
    for (int step = 0; step < kMostJpegMarkers; ++step) {
        uint32_t start = 0;
        uint32_t marker = 0;
        if (!Byte(s, pos, start) || start != kMarkerStart || !Byte(s, pos + 1, marker)) {
            return header;
        }
        if (marker == kMarkerStart) {  // fill byte
            ++pos;
            continue;
        }
        if (marker == kStartOfScan || marker == kEndOfImage || marker == kStartOfImage) {
            return header;
        }
        if (marker == kTemporary || (marker >= kFirstRestart && marker <= kLastRestart)) {
            pos += 2;  // markers without contents
            continue;
        }
        uint32_t length = 0;
        if (!Be16(s, pos + 2, length) || length < 2) {
            return header;
        }
        if (IsFrameMarker(static_cast<unsigned char>(marker)) && !header.frame_seen) {
            uint32_t height = 0;
            uint32_t width = 0;
            if (length < 8 || !Be16(s, pos + 5, height) || !Be16(s, pos + 7, width)) {
                return header;
            }
            header.frame_seen = true;
            header.frame = {width, height, width > 0 && height > 0};
        } else if (marker == kApp1 && !orientation_seen && length - 2 >= kExifHeaderSize) {
            std::vector<unsigned char> contents(length - 2);
            if (!s.Read(pos + 4, contents.size(), contents.data())) {
                return header;  // a segment cut short
            }
            if (std::memcmp(contents.data(), kExifHeader, kExifHeaderSize) == 0) {
                orientation_seen = true;
                header.orientation = TiffOrientation(contents.data() + kExifHeaderSize,
                                                     contents.size() - kExifHeaderSize);
            }
        }
        pos += 2 + length;
    }
    return header;
}

// ---------------------------------------------------------------------------------- GIF

constexpr uint32_t kGifExtension = 0x21;
constexpr uint32_t kGifImage = 0x2C;
constexpr uint32_t kGifTrailer = 0x3B;
constexpr uint32_t kGifGraphicControl = 0xF9;
constexpr uint64_t kGifHeaderSize = 13;  // signature and logical screen descriptor
constexpr uint64_t kGifImageDescriptorSize = 9;
constexpr uint32_t kGifColourTableFlag = 0x80;
constexpr uint32_t kGifColourTableBits = 0x07;
// The decoder reads the graphic control extension as six bytes, whatever its size byte says.
constexpr uint64_t kGifGraphicControlBytes = 6;
// The code sizes the format allows; the decoder's tables hold no more.
constexpr uint32_t kGifSmallestCodeSize = 2;
constexpr uint32_t kGifLargestCodeSize = 8;

uint64_t GifColourTableBytes(uint32_t flags) {
    return (flags & kGifColourTableFlag) ? 3 * (uint64_t{2} << (flags & kGifColourTableBits)) : 0;
}

// Skips a run of sub-blocks: false when the bytes end first, else `pos` is past its end.
bool SkipSubBlocks(PictureBytes& s, uint64_t& pos) {
    for (;;) {
        uint32_t length = 0;
        if (!Byte(s, pos, length)) {
            return false;
        }
        ++pos;
        if (length == 0) {
            return true;
        }
        pos += length;
    }
}

// The first picture, which is all the program shows: its size, code size and where its data
// starts. Blocks before it are skipped the way the decoder skips them.
Found ProbeGif(PictureBytes& s, PictureLayout& layout) {
    uint32_t screen_flags = 0;
    if (!Byte(s, 10, screen_flags)) {
        return Bad();
    }
    uint64_t pos = kGifHeaderSize + GifColourTableBytes(screen_flags);
    for (;;) {
        uint32_t type = 0;
        if (!Byte(s, pos, type) || type == kGifTrailer) {
            return Bad();  // no picture at all
        }
        ++pos;
        if (type == kGifExtension) {
            uint32_t label = 0;
            if (!Byte(s, pos, label)) {
                return Bad();
            }
            ++pos;
            if (label == kGifGraphicControl) {
                pos += kGifGraphicControlBytes;
            } else if (!SkipSubBlocks(s, pos)) {
                return Bad();
            }
        } else if (type == kGifImage) {
            break;
        }
        // Any other byte is passed over, as the decoder does.
    }
    Found found;
    uint32_t flags = 0;
    if (!Le16(s, pos + 4, found.width) || !Le16(s, pos + 6, found.height) ||
        !Byte(s, pos + 8, flags)) {
        return Bad();
    }
    if (found.width == 0 || found.height == 0) {
        return Bad();
    }
    pos += kGifImageDescriptorSize + GifColourTableBytes(flags);
    uint32_t code_size = 0;
    if (!Byte(s, pos, code_size)) {
        return found;
    }
    ++pos;
    if (code_size < kGifSmallestCodeSize || code_size > kGifLargestCodeSize) {
        return found;
    }
    // The data may be cut short: PreparedForDecoder completes it.
    layout.raster = pos;
    found.ok = true;
    return found;
}

// ---------------------------------------------------------------------------------- BMP

constexpr uint32_t kDibCoreHeader = 12;
constexpr uint32_t kDibInfoHeader = 40;
constexpr uint32_t kLargestDibHeader = 4096;
constexpr uint32_t kBitfieldsMasks = 16;
constexpr int64_t kLargestDibSide = 32767;  // the decoder's own limit
constexpr uint32_t kRgb = 0;
constexpr uint32_t kBitfields = 3;
constexpr uint32_t kMostPaletteEntries = 256;
constexpr uint64_t kBmpFileHeader = 14;
constexpr uint32_t kPaletteEntryBytes = 4;

// A device-independent bitmap at `start`, as a BMP file holds it after its file header and an
// icon holds it (at twice its height, for the mask). The decoder's run-length modes may write
// outside the picture on damaged data: such pictures are refused.
Found ProbeDib(PictureBytes& s, uint64_t start, bool in_icon, PictureLayout& layout) {
    uint32_t header_size = 0;
    if (!Le32(s, start, header_size)) {
        return Bad();
    }
    int64_t width = 0;
    int64_t height = 0;
    uint32_t bits = 0;
    uint32_t compression = kRgb;
    uint32_t colours = 0;
    uint32_t entry_size = 3;
    uint64_t palette_start = 0;
    if (header_size == kDibCoreHeader) {
        uint32_t w = 0;
        uint32_t h = 0;
        if (!Le16(s, start + 4, w) || !Le16(s, start + 6, h) || !Le16(s, start + 10, bits)) {
            return Bad();
        }
        width = static_cast<int16_t>(w);
        height = static_cast<int16_t>(h);
        palette_start = start + kDibCoreHeader;
    } else if (header_size >= kDibInfoHeader && header_size <= kLargestDibHeader) {
        uint32_t w = 0;
        uint32_t h = 0;
        if (!Le32(s, start + 4, w) || !Le32(s, start + 8, h) || !Le16(s, start + 14, bits) ||
            !Le32(s, start + 16, compression) || !Le32(s, start + 32, colours)) {
            return Bad();
        }
        width = static_cast<int32_t>(w);
        height = static_cast<int32_t>(h);
        entry_size = kPaletteEntryBytes;
        layout.short_bitfields_header = compression == kBitfields && header_size == kDibInfoHeader;
        // The decoder reads the masks after the basic header whatever the header's size.
        const uint32_t read = kDibInfoHeader + (compression == kBitfields ? kBitfieldsMasks : 0);
        palette_start = start + std::max(header_size, read);
    } else {
        return Bad();
    }
    if (in_icon) {
        height /= 2;  // the picture and its mask
    }
    const int64_t rows = height < 0 ? -height : height;
    Found found;
    found.width = width > 0 ? static_cast<uint32_t>(width) : 0;
    found.height = static_cast<uint32_t>(std::min<int64_t>(rows, UINT32_MAX));
    if (width < 1 || width > kLargestDibSide || rows < 1 || rows > kLargestDibSide) {
        return found;
    }
    const bool bits_ok =
        bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    const bool compression_ok =
        compression == kRgb || (compression == kBitfields && (bits == 16 || bits == 32));
    if (!bits_ok || !compression_ok || colours > kMostPaletteEntries) {
        return found;
    }
    if (bits <= 8) {
        const uint32_t values = 1u << bits;
        const uint32_t entries = colours == 0 ? values : colours;
        layout.palette_missing = entries < values ? values - entries : 0;
        layout.palette_end = palette_start + uint64_t{entries} * entry_size;
    }
    found.ok = true;
    return found;
}

Found ProbeBmp(PictureBytes& s, PictureLayout& layout) {
    layout.has_file_header = true;
    return ProbeDib(s, kBmpFileHeader, false, layout);
}

// ---------------------------------------------------------------------------------- ICO, CUR

constexpr uint64_t kIconDirectory = 6;
constexpr uint64_t kIconEntry = 16;
constexpr uint32_t kIconWidthOf0 = 256;
constexpr uint32_t kManyColours = 255;

// The picture the decoder picks (the widest, then the one of most colours), then that picture
// as a PNG or a bitmap.
Found ProbeIcon(PictureBytes& s, PictureLayout& layout) {
    uint32_t count = 0;
    if (!Le16(s, 4, count) || count == 0) {
        return Bad();
    }
    uint32_t widest = 0;
    uint32_t most_colours = 0;
    uint64_t chosen = 0;
    bool any = false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = kIconDirectory + i * kIconEntry;
        uint32_t width = 0;
        uint32_t colours = 0;
        if (!Byte(s, entry, width) || !Byte(s, entry + 2, colours) ||
            s.Size() < entry + kIconEntry) {
            return Bad();  // the decoder reads every entry
        }
        width = width == 0 ? kIconWidthOf0 : width;
        colours = colours == 0 ? kManyColours : colours;
        if (width >= widest && colours >= most_colours) {
            widest = width;
            most_colours = colours;
            chosen = entry;
            any = true;
        }
    }
    uint32_t offset = 0;
    if (!any || !Le32(s, chosen + 12, offset) ||
        offset < kIconDirectory + uint64_t{count} * kIconEntry || offset >= s.Size()) {
        return Bad();
    }
    layout.entry = chosen;
    layout.start = offset;
    if (Matches(s, offset, kPngSignature, kPngSignatureLength)) {
        layout.start_is_png = true;
        return ProbePng(s, offset);
    }
    return ProbeDib(s, offset, true, layout);
}

// ---------------------------------------------------------------------------------- TIFF

constexpr uint16_t kImageWidthTag = 256;
constexpr uint16_t kImageLengthTag = 257;

// The first directory's width and length: the picture the decoder reads.
Found ProbeTiff(PictureBytes& s) {
    unsigned char order = 0;
    if (!s.Read(0, 1, &order)) {
        return Bad();
    }
    const bool little = order == 'I';
    uint64_t directory = 0;
    uint64_t count = 0;
    if (!Unsigned(s, 4, 4, little, directory) || !Unsigned(s, directory, 2, little, count)) {
        return Bad();
    }
    const uint64_t first_entry = directory + 2;
    count = std::min(count, (s.Size() - first_entry) / kIfdEntrySize);
    uint64_t sides[2] = {0, 0};
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t entry = first_entry + i * kIfdEntrySize;
        uint64_t tag = 0;
        uint64_t type = 0;
        uint64_t values = 0;
        if (!Unsigned(s, entry, 2, little, tag) || !Unsigned(s, entry + 2, 2, little, type) ||
            !Unsigned(s, entry + 4, 4, little, values)) {
            return Bad();
        }
        if (tag != kImageWidthTag && tag != kImageLengthTag) {
            continue;
        }
        if (sides[tag - kImageWidthTag] != 0) {
            return Bad();  // which of two sizes would the decoder take?
        }
        uint64_t value = 0;
        if (values != 1 || (type != kTiffShort && type != kTiffLong) ||
            !Unsigned(s, entry + 8, type == kTiffShort ? 2 : 4, little, value) || value == 0) {
            return Bad();
        }
        sides[tag - kImageWidthTag] = value;
    }
    Found found;
    found.width = static_cast<uint32_t>(sides[0]);
    found.height = static_cast<uint32_t>(sides[1]);
    found.ok = found.width > 0 && found.height > 0;
    return found;
}

// ---------------------------------------------------------------------------------- PNM

constexpr size_t kLongestPnmHeader = 4096;
constexpr uint32_t kLargestSample = 65535;
constexpr uint32_t kLargestByteSample = 255;

bool IsPnmSpace(unsigned char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Grey and colour maps, in text (P2, P3) and bytes (P5, P6): the header read as the format
// defines it, whitespace and comments anywhere between its numbers. Samples of two bytes are
// refused: the decoder would read them as one.
Found ProbePnm(PictureBytes& s, PictureLayout& layout) {
    std::vector<unsigned char> head(
        static_cast<size_t>(std::min<uint64_t>(kLongestPnmHeader, s.Size())));
    if (!s.Read(0, head.size(), head.data())) {
        return Bad();
    }
    const bool raw = head[1] == '5' || head[1] == '6';
    size_t pos = 2;
    uint64_t numbers[3] = {0, 0, 0};
    for (uint64_t& number : numbers) {
        for (;;) {
            if (pos >= head.size()) {
                return Bad();
            }
            if (head[pos] == '#') {
                while (pos < head.size() && head[pos] != '\n' && head[pos] != '\r') {
                    ++pos;
                }
            } else if (IsPnmSpace(head[pos])) {
                ++pos;
            } else {
                break;
            }
        }
        const size_t digits_start = pos;
        while (pos < head.size() && head[pos] >= '0' && head[pos] <= '9') {
            number = number * 10 + (head[pos] - '0');
            if (number > UINT32_MAX) {
                return Bad();
            }
            ++pos;
        }
        if (pos == digits_start) {
            return Bad();
        }
    }
    // Exactly one whitespace character ends the header.
    if (pos >= head.size() || !IsPnmSpace(head[pos])) {
        return Bad();
    }
    Found found;
    found.width = static_cast<uint32_t>(numbers[0]);
    found.height = static_cast<uint32_t>(numbers[1]);
    const uint64_t maxval = numbers[2];
    found.ok = found.width > 0 && found.height > 0 && maxval > 0 &&
               maxval <= (raw ? kLargestByteSample : kLargestSample);
    layout.raster = pos + 1;
    layout.maxval = static_cast<uint32_t>(maxval);
    return found;
}

// ---------------------------------------------------------------------------------- PCX

constexpr uint64_t kPcxHeader = 128;
constexpr uint32_t kPcxManufacturer = 10;
constexpr uint32_t kPcxVersion = 5;  // the only one of 8-bit pictures, all the decoder reads
// Lines are padded to an even number of bytes; more than a little padding only makes work.
constexpr uint32_t kMostPcxLinePadding = 16;

Found ProbePcx(PictureBytes& s) {
    uint32_t version = 0;
    uint32_t encoding = 0;
    uint32_t bits = 0;
    uint32_t x_min = 0;
    uint32_t y_min = 0;
    uint32_t x_max = 0;
    uint32_t y_max = 0;
    uint32_t planes = 0;
    uint32_t line_bytes = 0;
    if (s.Size() < kPcxHeader || !Byte(s, 1, version) || !Byte(s, 2, encoding) ||
        !Byte(s, 3, bits) || !Le16(s, 4, x_min) || !Le16(s, 6, y_min) || !Le16(s, 8, x_max) ||
        !Le16(s, 10, y_max) || !Byte(s, 65, planes) || !Le16(s, 66, line_bytes)) {
        return Bad();
    }
    if (version != kPcxVersion || encoding > 1 || x_max < x_min || y_max < y_min) {
        return Bad();
    }
    Found found;
    found.width = x_max - x_min + 1;
    found.height = y_max - y_min + 1;
    found.ok = bits == 8 && (planes == 1 || planes == 3) && line_bytes >= found.width &&
               line_bytes <= found.width + kMostPcxLinePadding;
    return found;
}

// ---------------------------------------------------------------------------------- TGA

constexpr uint64_t kTgaHeader = 18;
constexpr uint32_t kTgaMapped = 1;

// TGA has no signature, so only a file named so is taken for one, and only the kinds its
// decoder reads safely: a colour map must begin at entry 0 (else the decoder writes past it),
// a colour-mapped picture must be one byte a pixel and a true-colour or grey one must have no
// map (else the decoder writes to an alpha channel it never made).
Found ProbeTga(PictureBytes& s) {
    uint32_t map_type = 0;
    uint32_t type = 0;
    uint32_t map_first = 0;
    uint32_t map_length = 0;
    uint32_t map_bits = 0;
    uint32_t x_origin = 0;
    uint32_t y_origin = 0;
    uint32_t width = 0;
    uint32_t height = 0;
    uint32_t bits = 0;
    if (s.Size() < kTgaHeader || !Byte(s, 1, map_type) || !Byte(s, 2, type) ||
        !Le16(s, 3, map_first) || !Le16(s, 5, map_length) || !Byte(s, 7, map_bits) ||
        !Le16(s, 8, x_origin) || !Le16(s, 10, y_origin) || !Le16(s, 12, width) ||
        !Le16(s, 14, height) || !Byte(s, 16, bits)) {
        return Bad();
    }
    // The decoder's picture is the size less the origin.
    if (width <= x_origin || height <= y_origin) {
        return Bad();
    }
    Found found;
    found.width = width - x_origin;
    found.height = height - y_origin;
    switch (type) {
        case 1:  // colour-mapped, raw or run-length
        case 9:
            found.ok = map_type == kTgaMapped && bits == 8 && map_first == 0 && map_length > 0 &&
                       (map_bits == 15 || map_bits == 16 || map_bits == 24 || map_bits == 32);
            break;
        case 2:  // true colour
        case 10:
            found.ok = map_type == 0 && (bits == 16 || bits == 24 || bits == 32);
            break;
        case 3:  // grey
        case 11:
            found.ok = map_type == 0 && (bits == 8 || bits == 16);
            break;
        default:
            break;
    }
    return found;
}

// ---------------------------------------------------------------------------------- WebP

constexpr uint32_t kVp8StartCode = 0x2A019D;
constexpr uint32_t kVp8LSignature = 0x2F;
constexpr uint32_t kWebpSideBits = 0x3FFF;

Found ProbeWebp(PictureBytes& s) {
    Found found;
    uint32_t low = 0;
    uint32_t high = 0;
    if (Matches(s, 12, "VP8 ", 4)) {
        uint32_t start_code = 0;
        uint32_t w = 0;
        uint32_t h = 0;
        if (!Le32(s, 23, start_code) || (start_code & 0xFFFFFF) != kVp8StartCode ||
            !Le16(s, 26, w) || !Le16(s, 28, h)) {
            return Bad();
        }
        found.width = w & kWebpSideBits;
        found.height = h & kWebpSideBits;
    } else if (Matches(s, 12, "VP8L", 4)) {
        uint32_t signature = 0;
        uint32_t bits = 0;
        if (!Byte(s, 20, signature) || signature != kVp8LSignature || !Le32(s, 21, bits)) {
            return Bad();
        }
        found.width = (bits & kWebpSideBits) + 1;
        found.height = ((bits >> 14) & kWebpSideBits) + 1;
    } else if (Matches(s, 12, "VP8X", 4)) {
        if (!Le16(s, 24, low) || !Byte(s, 26, high)) {
            return Bad();
        }
        found.width = (low | high << 16) + 1;
        if (!Le16(s, 27, low) || !Byte(s, 29, high)) {
            return Bad();
        }
        found.height = (low | high << 16) + 1;
    } else {
        return Bad();
    }
    found.ok = found.width > 0 && found.height > 0;
    return found;
}

// ---------------------------------------------------------------------------------- dispatch

bool NamedTga(const wxString& name) {
    return wxFileName(name).GetExt().Lower() == "tga";
}

PictureFormat FormatBySignature(PictureBytes& s) {
    unsigned char b[16] = {};
    const size_t n = static_cast<size_t>(std::min<uint64_t>(sizeof(b), s.Size()));
    if (!s.Read(0, n, b)) {
        return PictureFormat::kNone;
    }
    const auto starts = [&](const char* bytes, size_t length) {
        return n >= length && std::memcmp(b, bytes, length) == 0;
    };
    if (starts(kPngSignature, kPngSignatureLength)) {
        return PictureFormat::kPng;
    }
    if (starts("\xFF\xD8\xFF", 3)) {
        return PictureFormat::kJpeg;
    }
    if (starts("GIF87a", 6) || starts("GIF89a", 6)) {
        return PictureFormat::kGif;
    }
    if (starts("BM", 2)) {
        return PictureFormat::kBmp;
    }
    // Classic TIFF only: the decoder does not take the 64-bit form.
    if (starts("II*\0", 4) || starts("MM\0*", 4)) {
        return PictureFormat::kTiff;
    }
    // An icon holds at least one picture; a TGA file may start as a directory of none.
    const bool some_icons = n >= 6 && (b[4] != 0 || b[5] != 0);
    if (starts("\0\0\1\0", 4) && some_icons) {
        return PictureFormat::kIco;
    }
    if (starts("\0\0\2\0", 4) && some_icons) {
        return PictureFormat::kCur;
    }
    if (n >= 3 && b[0] == 'P' && (b[1] == '2' || b[1] == '3' || b[1] == '5' || b[1] == '6') &&
        (IsPnmSpace(b[2]) || b[2] == '#')) {
        return PictureFormat::kPnm;
    }
    if (n >= 3 && b[0] == kPcxManufacturer && b[1] <= kPcxVersion && b[2] <= 1) {
        return PictureFormat::kPcx;
    }
    if (starts("RIFF", 4) && n >= 12 && std::memcmp(b + 8, "WEBP", 4) == 0) {
        return PictureFormat::kWebp;
    }
    return PictureFormat::kNone;
}

}  // namespace

uint32_t PictureProbe::ShownWidth() const {
    return orientation >= 5 ? height : width;  // 5 to 8 turn the picture a quarter
}

uint32_t PictureProbe::ShownHeight() const {
    return orientation >= 5 ? width : height;
}

PictureProbe ProbePicture(PictureBytes& source, const wxString& name, uint64_t max_pixels) {
    PictureProbe probe;
    probe.format = FormatBySignature(source);
    if (probe.format == PictureFormat::kNone && NamedTga(name)) {
        probe.format = PictureFormat::kTga;
    }
    Found found;
    switch (probe.format) {
        case PictureFormat::kPng:
            found = ProbePng(source, 0);
            break;
        case PictureFormat::kJpeg: {
            const JpegHeader header = WalkJpeg(source);
            found = header.frame;
            probe.orientation = header.orientation;
            break;
        }
        case PictureFormat::kGif:
            found = ProbeGif(source, probe.layout);
            break;
        case PictureFormat::kBmp:
            found = ProbeBmp(source, probe.layout);
            break;
        case PictureFormat::kTiff:
            found = ProbeTiff(source);
            break;
        case PictureFormat::kIco:
        case PictureFormat::kCur:
            found = ProbeIcon(source, probe.layout);
            break;
        case PictureFormat::kPnm:
            found = ProbePnm(source, probe.layout);
            break;
        case PictureFormat::kPcx:
            found = ProbePcx(source);
            break;
        case PictureFormat::kTga:
            found = ProbeTga(source);
            break;
        case PictureFormat::kWebp:
            found = ProbeWebp(source);
            break;
        case PictureFormat::kNone:
            break;
    }
    probe.width = found.width;
    probe.height = found.height;
    // The size decides first: a picture too large is refused as such, whatever else it holds.
    const uint64_t pixels = uint64_t{found.width} * found.height;
    if (pixels > max_pixels) {
        probe.problem = PictureProblem::kTooLarge;
    } else if (found.ok && pixels > 0) {
        probe.problem = PictureProblem::kNone;
    }
    return probe;
}

PictureProbe ProbePicture(const std::string& bytes, const wxString& name, uint64_t max_pixels) {
    MemorySource source(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    return ProbePicture(source, name, max_pixels);
}

PictureProbe ProbePictureFile(const wxString& path, uint64_t max_pixels) {
    const OpenedFile opened = OpenRegularFile(path);
    if (opened.fd < 0) {
        PictureProbe probe;
        struct stat info {};
        if (!opened.not_regular && ::stat(path.fn_str(), &info) != 0 && errno == ENOENT) {
            probe.problem = PictureProblem::kMissing;
        }
        return probe;
    }
    struct stat info {};
    if (::fstat(opened.fd, &info) != 0) {
        ::close(opened.fd);
        return PictureProbe();
    }
    FileSource source(opened.fd, static_cast<uint64_t>(info.st_size));
    return ProbePicture(source, path, max_pixels);
}

bool IsDecodedFormat(PictureFormat format) {
    return format != PictureFormat::kNone && format != PictureFormat::kWebp;
}

const char* BrowserPictureType(PictureFormat format) {
    switch (format) {
        case PictureFormat::kPng:
            return "image/png";
        case PictureFormat::kJpeg:
            return "image/jpeg";
        case PictureFormat::kGif:
            return "image/gif";
        case PictureFormat::kBmp:
            return "image/bmp";
        case PictureFormat::kWebp:
            return "image/webp";
        default:
            return nullptr;
    }
}

namespace {

void PutLe32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

uint32_t GetLe32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i) {
        value = value << 8 | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// Adds the palette entries a pixel value may name but the bitmap lacks, black, so that the
// decoder never looks past its palette. `dib` is where the bitmap's header starts in `bytes`.
void FillPalette(std::string& bytes, size_t dib, const PictureLayout& layout, uint64_t shift) {
    if (layout.palette_missing == 0) {
        return;
    }
    const uint64_t end = layout.palette_end - shift;
    constexpr size_t kColoursUsed = 32;  // in the info header
    const uint32_t values = GetLe32(bytes, dib + kColoursUsed) + layout.palette_missing;
    PutLe32(bytes, dib + kColoursUsed, values);
    const size_t added = size_t{layout.palette_missing} * kPaletteEntryBytes;
    bytes.insert(static_cast<size_t>(std::min<uint64_t>(end, bytes.size())), added, '\0');
    if (layout.has_file_header) {
        constexpr size_t kPixelOffset = 10;
        const uint32_t pixels = GetLe32(bytes, kPixelOffset);
        if (pixels >= end) {
            PutLe32(bytes, kPixelOffset, static_cast<uint32_t>(pixels + added));
        }
    }
}

// Gives a basic header followed by colour masks the size the decoder reads, masks included, and
// the fourth mask (for alpha, none) where the file has three: the decoder would otherwise skip
// as many bytes of the picture again.
void FitBitfieldsHeader(std::string& bytes) {
    constexpr size_t kPixelOffset = 10;
    constexpr size_t kThreeMasks = 12;
    const uint32_t with_masks = kDibInfoHeader + kBitfieldsMasks;
    PutLe32(bytes, kBmpFileHeader, with_masks);
    const uint32_t pixels = GetLe32(bytes, kPixelOffset);
    const uint32_t full = kBmpFileHeader + with_masks;
    if (pixels >= kBmpFileHeader + kDibInfoHeader + kThreeMasks && pixels < full &&
        pixels <= bytes.size()) {
        bytes.insert(pixels, full - pixels, '\0');
        PutLe32(bytes, kPixelOffset, full);
    }
}

}  // namespace

std::string PreparedForDecoder(const std::string& bytes, const PictureProbe& probe,
                               PictureFormat* decoder) {
    *decoder = probe.format;
    const PictureLayout& layout = probe.layout;
    switch (probe.format) {
        case PictureFormat::kGif: {
            // Version 87a: the decoder then reads the first picture only, whatever follows.
            const size_t data = static_cast<size_t>(layout.raster);
            std::string first = bytes.substr(0, data);
            first.replace(3, 3, "87a");
            // The picture's data blocks, a block cut short filled up with zeros, and always
            // their end: past the end of its input the decoder reads a block of 2^32 - 1 bytes
            // into one of 256.
            size_t pos = data;
            while (pos < bytes.size() && bytes[pos] != '\0') {
                const size_t length = static_cast<unsigned char>(bytes[pos]);
                const size_t present = std::min(length, bytes.size() - pos - 1);
                first += bytes[pos];
                first.append(bytes, pos + 1, present);
                first.append(length - present, '\0');
                pos += 1 + length;
            }
            first += '\0';
            first += static_cast<char>(kGifTrailer);
            return first;
        }
        case PictureFormat::kPnm: {
            std::string plain = wxString::Format("P%c\n%u %u\n%u\n", bytes[1], probe.width,
                                                 probe.height, layout.maxval)
                                    .ToStdString();
            plain.append(bytes,
                         static_cast<size_t>(std::min<uint64_t>(layout.raster, bytes.size())),
                         std::string::npos);
            return plain;
        }
        case PictureFormat::kBmp: {
            std::string filled = bytes;
            if (layout.short_bitfields_header) {
                FitBitfieldsHeader(filled);
            }
            FillPalette(filled, kBmpFileHeader, layout, 0);
            return filled;
        }
        case PictureFormat::kIco:
        case PictureFormat::kCur: {
            const size_t start = static_cast<size_t>(layout.start);
            if (layout.start_is_png) {
                *decoder = PictureFormat::kPng;
                return bytes.substr(start);
            }
            // A directory of the one picture chosen, its data right after.
            std::string one = bytes.substr(0, kIconDirectory);
            one[4] = 1;
            one[5] = 0;
            one.append(bytes, static_cast<size_t>(layout.entry), kIconEntry);
            const size_t data = kIconDirectory + kIconEntry;
            PutLe32(one, data - 4, static_cast<uint32_t>(data));
            one.append(bytes, start, std::string::npos);
            FillPalette(one, data, layout, start - data);
            return one;
        }
        default:
            return bytes;
    }
}

int JpegOrientation(const unsigned char* bytes, size_t size) {
    MemorySource source(bytes, size);
    if (size < 4 || bytes[0] != kMarkerStart || bytes[1] != kStartOfImage) {
        return kUpright;
    }
    return WalkJpeg(source).orientation;
}
