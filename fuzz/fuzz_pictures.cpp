// Feeds arbitrary bytes to the picture reader: probed, then decoded by the one decoder of the
// format found, or refused. Every input is named as a TGA picture, so that bytes without another
// format's signature reach the TGA decoder as well. The pixel limit is lowered so that each
// input decodes in moments; what the reader returns must fit the box it was asked for.
#include "gui/picture/picture_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <wx/image.h>
#include <wx/init.h>

namespace {

const wxSize kBox(64, 48);
constexpr uint64_t kFuzzPixels = uint64_t{1} << 22;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static wxInitializer initializer(*argc, *argv);
    if (!initializer.IsOk()) {
        return 1;
    }
    wxInitAllImageHandlers();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const PictureRead read = DecodePicture(bytes, "input.tga", kBox, kFuzzPixels);
    if (read.Ok() != read.probe.Ok()) {
        std::abort();
    }
    if (read.Ok() && (read.picture.GetWidth() > kBox.x || read.picture.GetHeight() > kBox.y ||
                      uint64_t{read.probe.width} * read.probe.height > kFuzzPixels)) {
        std::abort();
    }
    return 0;
}
