// Feeds arbitrary bytes to the asset file reader through its stream entry point. What it
// reads must write and read back to the same bytes, so the writer is checked too.
#include "core/document/cbk_format.h"
#include "core/model/asset_tree.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include <wx/init.h>

namespace {

std::string Write(const AssetTree& model, const ReadResult& read) {
    std::ostringstream out;
    WriteAssetDocument(out, model, read.header);
    return out.str();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static wxInitializer initializer(*argc, *argv);
    return initializer.IsOk() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    AssetTree model;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const ReadResult read = ReadAssetDocument(in, model);
    if (!read.header_read) {
        return 0;
    }
    // Whatever was recovered is a tree the program may save: it must read back as written.
    const std::string first = Write(model, read);
    AssetTree again;
    std::istringstream reread(first);
    const ReadResult second_read = ReadAssetDocument(reread, again);
    if (second_read.status != ReadStatus::kOk || Write(again, second_read) != first) {
        std::abort();
    }
    return 0;
}
