// An export file read into a tree: the steps `import` and the window's File > Import share,
// so that both take the same files and say the same about the ones they refuse.
#include "core/exchange/exchange.h"

#include "core/document/cbk_format.h"
#include "core/document/regular_file.h"

#include <string>

namespace {

const char kJsonExtension[] = "json";
const char kCsvExtension[] = "csv";
const char kWrongName[] = ": the input file must end in .json or .csv";
const char kNothingWritten[] = "; nothing was written";

wxString ExtensionOf(const wxString& path) {
    return path.Contains(".") ? path.AfterLast('.').Lower() : wxString();
}

// The first line names the file and says that nothing was written; the further refused
// values of a file that has several follow it, one a line.
bool Refuse(const wxString& path, const wxString& why, wxString& message) {
    const size_t first_end = why.find('\n');
    message = path + ": " + why.substr(0, first_end) + kNothingWritten;
    if (first_end != wxString::npos) {
        message += why.substr(first_end);
    }
    return false;
}

}  // namespace

wxString ImportNameProblem(const wxString& path) {
    const wxString extension = ExtensionOf(path);
    if (extension != kJsonExtension && extension != kCsvExtension) {
        return path + kWrongName;
    }
    return wxString();
}

bool ImportDocumentFile(const wxString& path, AssetTree& tree, DocumentHeader& header,
                        wxString& message) {
    message = ImportNameProblem(path);
    if (!message.empty()) {
        return false;
    }
    std::string bytes;
    wxString error;
    if (!ReadRegularFile(path, kMaxImportBytes, bytes, error)) {
        return Refuse(path, error, message);
    }
    const bool built = ExtensionOf(path) == kJsonExtension ? ImportJson(bytes, tree, header, error)
                                                           : ImportCsv(bytes, tree, header, error);
    if (!built) {
        return Refuse(path, error, message);
    }
    const wxString too_large = DocumentLimitProblem(tree, header);
    if (!too_large.empty()) {
        return Refuse(path, too_large, message);
    }
    return true;
}
