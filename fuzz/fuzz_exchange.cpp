// Feeds arbitrary bytes to the reader as a document; whatever reads completely must come
// back as the same document through a JSON and through a CSV export and import. The same
// bytes go to both importers as text: what they accept must export and import back alike.
#include "support/round_trip.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/init.h>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static wxInitializer initializer(*argc, *argv);
    return initializer.IsOk() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::string problem = CheckExchangeRoundTrip(bytes);
    if (problem.empty()) {
        problem = CheckImportRoundTrip(bytes);
    }
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
