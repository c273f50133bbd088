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

bool Refuse(const wxString& path, const wxString& why, wxString& message) {
    message = path + ": " + why + kNothingWritten;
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
