// UTF-8 encoding and decoding written out here so that no locale or conversion object
// can turn a value into an empty string or make a save fail.
#include "core/document/text_encoding.h"

#include <cstdint>

// Code points go into wide strings as they are, which needs a 32-bit wchar_t.
static_assert(sizeof(wchar_t) == 4, "wide strings must hold every code point");

namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char32_t kMaxCodePoint = 0x10FFFF;
constexpr char32_t kSurrogateFirst = 0xD800;
constexpr char32_t kSurrogateLast = 0xDFFF;

// Windows-1252 bytes 0x80 to 0x9F; zero marks the bytes the code page leaves undefined.
constexpr char32_t kWindows1252High[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
constexpr unsigned char kWindows1252HighFirst = 0x80;
constexpr unsigned char kWindows1252HighLast = 0x9F;

bool IsSurrogate(char32_t c) {
    return c >= kSurrogateFirst && c <= kSurrogateLast;
}

// Writes a code point that has a UTF-8 form at p; the position after it.
char* PutUtf8(char* p, char32_t c) {
    if (c < 0x80) {
        *p++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *p++ = static_cast<char>(0xC0 | (c >> 6));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *p++ = static_cast<char>(0xE0 | (c >> 12));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *p++ = static_cast<char>(0xF0 | (c >> 18));
        *p++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *p++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *p++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return p;
}

// Decodes one UTF-8 sequence at bytes[pos]; false when it is malformed.
bool DecodeUtf8At(const std::string& bytes, size_t& pos, char32_t& out) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    const unsigned char lead = byte(pos);
    int length = 0;
    char32_t value = 0;
    char32_t smallest = 0;
    if (lead < 0x80) {
        out = lead;
        ++pos;
        return true;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        value = lead & 0x1F;
        smallest = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        value = lead & 0x0F;
        smallest = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        value = lead & 0x07;
        smallest = 0x10000;
    } else {
        return false;
    }
    if (pos + length > bytes.size()) {
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const unsigned char next = byte(pos + i);
        if ((next & 0xC0) != 0x80) {
            return false;
        }
        value = (value << 6) | (next & 0x3F);
    }
    if (value < smallest || value > kMaxCodePoint || IsSurrogate(value)) {
        return false;
    }
    out = value;
    pos += length;
    return true;
}

}  // namespace

size_t EncodeUtf8(const wxString& text, char* const out, Unencodable unencodable) {
    // The characters are read straight from the wide buffer: much faster than the
    // string's iterators on long values.
    const wchar_t* const chars = text.wc_str();
    const size_t length = text.length();
    char* p = out;
    for (size_t i = 0; i < length; ++i) {
        // Most text is a run of ASCII characters: copied in a tight loop.
        while (i < length && static_cast<wxUint32>(chars[i]) < 0x80) {
            *p++ = static_cast<char>(chars[i++]);
        }
        if (i == length) {
            break;
        }
        char32_t c = static_cast<wxUint32>(chars[i]);
        if (c > kMaxCodePoint || IsSurrogate(c)) {
            if (unencodable == Unencodable::kStop) {
                return kUtf8Stopped;
            }
            c = kReplacementCharacter;
        }
        p = PutUtf8(p, c);
    }
    return static_cast<size_t>(p - out);
}

std::string ToUtf8(const wxString& text) {
    std::string out(text.length() * kMaxUtf8Bytes, '\0');
    out.resize(EncodeUtf8(text, out.data(), Unencodable::kReplace));
    return out;
}

bool IsValidUtf8(const std::string& bytes) {
    size_t pos = 0;
    char32_t ignored = 0;
    while (pos < bytes.size()) {
        if (!DecodeUtf8At(bytes, pos, ignored)) {
            return false;
        }
    }
    return true;
}

wxString FromWindows1252(const std::string& bytes) {
    std::wstring points;
    points.reserve(bytes.size());
    for (char b : bytes) {
        const auto byte = static_cast<unsigned char>(b);
        char32_t c = byte;
        if (byte >= kWindows1252HighFirst && byte <= kWindows1252HighLast &&
            kWindows1252High[byte - kWindows1252HighFirst] != 0) {
            c = kWindows1252High[byte - kWindows1252HighFirst];
        }
        points += static_cast<wchar_t>(c);
    }
    return wxString(points);
}

wxString DecodeFileText(const std::string& bytes) {
    std::wstring points;
    points.reserve(bytes.size());
    size_t pos = 0;
    char32_t c = 0;
    while (pos < bytes.size()) {
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if (byte < 0x80) {  // most text is ASCII: no need for the full decoder
            points += static_cast<wchar_t>(byte);
            ++pos;
            continue;
        }
        if (!DecodeUtf8At(bytes, pos, c)) {
            return FromWindows1252(bytes);
        }
        points += static_cast<wchar_t>(c);
    }
    return wxString(points);
}
