// The document save: a safe save that keeps the replaced document as its backup.
#include "core/document/document_save.h"

#include "core/document/cbk_format.h"

SaveResult SaveDocumentWithBackup(const wxString& path,
                                  const std::function<bool(std::ostream&)>& writer, SaveMode mode) {
    SaveOptions options;
    options.mode = mode;
    options.keep_previous_if = StartsAsAssetDocument;
    return SaveFileSafely(path, writer, options);
}
