// Saving a document so that the one it replaces stays beside it as NAME.cbk~: a way back
// after a bad save. Other files (the report, exports) are saved without a backup.
#pragma once

#include "core/document/safe_save.h"

#include <functional>
#include <iosfwd>

#include <wx/string.h>

// Saves like SaveFileSafely. When the save replaces a file the reader recognises as an
// asset document (a damaged one too), that file is first kept, complete and with its
// permission bits, as BackupPathOf(path), replacing the backup of the save before; any
// other file, or one that cannot be read, is replaced without a backup. A backup that
// cannot be written fails the save, and the document stays as it was; where the folder
// lets no new file be made the document is written in place without a backup, and the
// result's note says so.
SaveResult SaveDocumentWithBackup(const wxString& path,
                                  const std::function<bool(std::ostream&)>& writer,
                                  SaveMode mode = SaveMode::kReplace);
