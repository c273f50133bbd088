// The .cbk asset file format: a writer and a reader working on standard streams, used by
// the document, the command-line companion, the tests and the fuzz target alike.
#pragma once

#include <cstddef>
#include <iosfwd>

#include <wx/string.h>

class MyAssetTreeModel;

enum class ReadStatus {
    kOk,           // read up to the end marker
    kNotDocument,  // no asset file signature: nothing was read and the tree is untouched
    kDamaged,      // the signature is right but the rest is not: the first assets were read
    kUnreadable,   // the file could not be opened or read at all
};

struct ReadResult {
    ReadStatus status = ReadStatus::kOk;
    bool header_read = false;  // product and version hold what the file says
    wxString product;
    wxString version;
    size_t assets_read = 0;
    wxString message;  // what was wrong, for the user; empty when status is kOk
};

// Writes the whole document; true when every byte reached the stream.
bool WriteAssetDocument(std::ostream& out, const MyAssetTreeModel& model, const wxString& product,
                        const wxString& version);
// The part after the header: keywords, category names, asset records, end marker.
bool WriteAssetSection(std::ostream& out, const MyAssetTreeModel& model);

// Reads a document into the model. Once the signature matched, the model's tree is
// replaced by the fifteen default categories, renamed and filled from the file; reading
// stops at the first fault and the result says what it was.
ReadResult ReadAssetDocument(std::istream& in, MyAssetTreeModel& model);
// The part after the header; fills result.status, assets_read and message.
bool ReadAssetSection(std::istream& in, MyAssetTreeModel& model, ReadResult& result);

// Empties the tree (telling any view) and puts the fifteen default categories back.
void ResetToDefaultCategories(MyAssetTreeModel& model);
