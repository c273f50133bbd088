// What the commands of chattelbook-cli share: reading a document file and printing.
#include "cli/cli_commands.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <sys/stat.h>

#include "document/text_encoding.h"

const char* const kFieldKeys[kAssetFieldCount] = {
    "asset_name",       "description",   "purchase_date", "location", "insured",
    "insurance_expiry", "purchased_at",  "manufacturer",  "model",    "has_warranty",
    "warranty_expiry",  "serial_number", "website",       "quantity", "cost_per_item",
    "image_file1",      "image_file2",   "image_file3"};
const char kCategoryKey[] = "category";
const char kTotalCostKey[] = "total_cost";

void PrintError(const wxString& text) {
    std::fprintf(stderr, "chattelbook-cli: %s\n", ToUtf8(text).c_str());
}

bool PrintOut(const std::string& bytes) {
    return std::fwrite(bytes.data(), 1, bytes.size(), stdout) == bytes.size() &&
           std::fflush(stdout) == 0;
}

bool LoadDocumentFile(const wxString& path, LoadedDocument& document) {
    const std::string name = ToUtf8(path);
    struct stat info {};
    if (::stat(name.c_str(), &info) != 0) {
        PrintError(path + ": " + std::strerror(errno));
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        PrintError(path + ": not a regular file");
        return false;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) {
        PrintError(path + ": " + std::strerror(errno));
        return false;
    }
    document.read = ReadAssetDocument(in, *document.model);
    switch (document.read.status) {
        case ReadStatus::kOk:
            return true;
        case ReadStatus::kNotDocument:
            PrintError(path + ": not an asset document (the signature is missing)");
            break;
        case ReadStatus::kUnreadable:
            PrintError(path + ": " + document.read.message);
            break;
        case ReadStatus::kDamaged:
            PrintError(wxString::Format("%s: damaged: %s; assets that could be read: %zu", path,
                                        document.read.message, document.read.assets_read));
            break;
    }
    return false;
}
