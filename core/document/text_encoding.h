// How the program's wide texts become bytes in files and back: UTF-8 out; in, UTF-8 when
// the bytes are valid UTF-8, otherwise Windows-1252 (what older files hold).
#pragma once

#include <string>

#include <wx/string.h>

// The text as UTF-8. A code point that has no UTF-8 form (a lone surrogate, a value past
// U+10FFFF) becomes U+FFFD, so every text can be written.
std::string ToUtf8(const wxString& text);

// True when the bytes are well-formed UTF-8 (no overlong forms, no surrogates).
bool IsValidUtf8(const std::string& bytes);

// Bytes read as Windows-1252; the five bytes that code page leaves undefined keep their
// own value (U+0081 and so on), so no byte is lost.
wxString FromWindows1252(const std::string& bytes);

// Bytes read from a file: UTF-8 when valid, otherwise Windows-1252. Never empty for
// non-empty input.
wxString DecodeFileText(const std::string& bytes);
