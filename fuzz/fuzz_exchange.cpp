// Feeds arbitrary bytes to the reader as a document; whatever reads completely must come
// back as the same document through a JSON and through a CSV export and import.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <wx/init.h>

#include "cli/round_trip.h"

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static wxInitializer initializer(*argc, *argv);
    return initializer.IsOk() ? 0 : 1;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string problem =
        CheckExchangeRoundTrip(std::string(reinterpret_cast<const char*>(data), size));
    if (!problem.empty()) {
        std::fprintf(stderr, "%s\n", problem.c_str());
        std::abort();
    }
    return 0;
}
