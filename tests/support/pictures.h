// Picture files made byte by byte for the tests: the smallest headers each format needs, a
// PNG far over the pixel limit, and the corpus of every format and hostile file
// (tests/data/picture-corpus, written by tests/data/make_picture_corpus.py).
#pragma once

#include "support/files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include <zlib.h>

namespace test_pictures {

inline std::string Be32(uint32_t value) {
    std::string bytes;
    for (int shift = 24; shift >= 0; shift -= 8) {
        bytes += static_cast<char>((value >> shift) & 0xFF);
    }
    return bytes;
}

inline std::string Le16(uint32_t value) {
    return std::string{static_cast<char>(value & 0xFF), static_cast<char>((value >> 8) & 0xFF)};
}

inline std::string Le32(uint32_t value) {
    return Le16(value & 0xFFFF) + Le16(value >> 16);
}

inline std::string PngChunk(const std::string& type, const std::string& data) {
    const std::string body = type + data;
    const uLong crc =
        crc32(0, reinterpret_cast<const Bytef*>(body.data()), static_cast<uInt>(body.size()));
    return Be32(static_cast<uint32_t>(data.size())) + body + Be32(static_cast<uint32_t>(crc));
}

// The signature and header chunk of an 8-bit RGB PNG: 33 bytes.
inline std::string PngHeader(uint32_t width, uint32_t height) {
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR", Be32(width) + Be32(height) + std::string("\x08\x02\0\0\0", 5));
}

// The start of a JPEG and its frame header, 15 bytes: enough for its size.
inline std::string JpegHeader(uint32_t width, uint32_t height) {
    return std::string("\xFF\xD8\xFF\xC0\x00\x0B\x08", 7) + static_cast<char>(height >> 8) +
           static_cast<char>(height & 0xFF) + static_cast<char>(width >> 8) +
           static_cast<char>(width & 0xFF) + std::string("\x01\x01\x11\x00", 4);
}

// A GIF of one picture of one colour, 35 bytes.
inline std::string GifPicture(const char* version, uint32_t width, uint32_t height) {
    return std::string(version) + Le16(width) + Le16(height) + std::string("\0\0\0", 3) + "," +
           Le32(0) + Le16(width) + Le16(height) + std::string("\0\x02\x02\x44\x01\0;", 7);
}

// A BMP file's headers for a 24-bit picture, 54 bytes.
inline std::string BmpHeader(int32_t width, int32_t height) {
    return "BM" + Le32(54) + Le32(0) + Le32(54) + Le32(40) + Le32(width) +
           Le32(static_cast<uint32_t>(height)) + Le16(1) + Le16(24) + Le32(0) + Le32(0) + Le32(0) +
           Le32(0) + Le32(0) + Le32(0);
}

// The JPEG with an Exif segment holding only the orientation tag (1 to 8) after its start, as a
// camera writes it.
inline std::string WithOrientation(const std::string& jpeg, int orientation) {
    const std::string tiff = "II*" + std::string(1, '\0') + Le32(8) + Le16(1) + Le16(0x0112) +
                             Le16(3) + Le32(1) + Le16(static_cast<uint32_t>(orientation)) +
                             Le16(0) + Le32(0);
    const std::string contents = std::string("Exif\0\0", 6) + tiff;
    const uint32_t length = static_cast<uint32_t>(contents.size() + 2);
    return jpeg.substr(0, 2) + "\xFF\xE1" + static_cast<char>(length >> 8) +
           static_cast<char>(length & 0xFF) + contents + jpeg.substr(2);
}

// A whole PNG of width x height one-bit grey pixels, all black: a real picture of the size,
// compressed to a small fraction of it (25000 x 25000 pixels in about 80 KB).
inline std::string BlackPng(uint32_t width, uint32_t height) {
    const std::string row(1 + (width + 7) / 8, '\0');  // filter byte, then the pixels
    z_stream zip{};
    deflateInit(&zip, Z_BEST_COMPRESSION);
    std::string compressed;
    std::string out(1 << 16, '\0');
    for (uint32_t y = 0; y <= height; ++y) {
        const bool last = y == height;
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.data()));
        zip.avail_in = last ? 0 : static_cast<uInt>(row.size());
        do {
            zip.next_out = reinterpret_cast<Bytef*>(out.data());
            zip.avail_out = static_cast<uInt>(out.size());
            deflate(&zip, last ? Z_FINISH : Z_NO_FLUSH);
            compressed.append(out.data(), out.size() - zip.avail_out);
        } while (zip.avail_out == 0);
    }
    deflateEnd(&zip);
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           PngChunk("IHDR", Be32(width) + Be32(height) + std::string("\x01\0\0\0\0", 5)) +
           PngChunk("IDAT", compressed) + PngChunk("IEND", "");
}

// Hands `check` the bytes of every seed of the picture fuzz target and every input it once
// faulted on (TEST_DATA_DIR/picture-corpus and picture-regressions), each under a trace
// naming its file; fails when there was none.
inline void ForEachFuzzInput(const std::function<void(const std::string&)>& check) {
    size_t files = 0;
    for (const char* folder : {"picture-corpus", "picture-regressions"}) {
        const std::filesystem::path dir = std::filesystem::path(TEST_DATA_DIR) / folder;
        if (!std::filesystem::exists(dir)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            ++files;
            check(ReadFileBytes(entry.path()));
        }
    }
    EXPECT_GT(files, 0u);
}

}  // namespace test_pictures
