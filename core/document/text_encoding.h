// How the program's wide texts become bytes in files and back: UTF-8 out; in, UTF-8 when
// the bytes are valid UTF-8, otherwise Windows-1252 (what older files hold).
#pragma once

#include <string>

#include <wx/string.h>

// The text as UTF-8. A code point that has no UTF-8 form (a lone surrogate, a value past
// U+10FFFF) becomes U+FFFD, so every text can be written.
std::string ToUtf8(const wxString& text);

// The most bytes one character takes in UTF-8.
constexpr size_t kMaxUtf8Bytes = 4;
// What EncodeUtf8 does at a code point that has no UTF-8 form.
enum class Unencodable {
    kReplace,  // writes U+FFFD, as ToUtf8 does
    kStop      // gives up, for a caller that encodes such text some other way
};
constexpr size_t kUtf8Stopped = static_cast<size_t>(-1);
// Writes the text as UTF-8 at out, which has room for kMaxUtf8Bytes bytes a character, and
// returns how many bytes it wrote, or kUtf8Stopped when it gave up.
size_t EncodeUtf8(const wxString& text, char* out, Unencodable unencodable);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const std::string& bytes);

// Bytes read as Windows-1252; the five bytes that code page leaves undefined keep their
// own value (U+0081 and so on), so no byte is lost.
wxString FromWindows1252(const std::string& bytes);

// Bytes read from a file: UTF-8 when valid, otherwise Windows-1252. Never empty for
// non-empty input.
wxString DecodeFileText(const std::string& bytes);
