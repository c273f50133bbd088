// The .cbk asset file format: a writer and a reader working on standard streams, used by
// the document, the command-line companion, the tests and the fuzz target alike.
#pragma once

#include "core/document/document_header.h"

#include <cstddef>
#include <iosfwd>

#include <wx/string.h>

class AssetTree;

enum class ReadStatus {
    kOk,           // read up to the end marker
    kNotDocument,  // no asset file signature: nothing was read and the tree is untouched
    kDamaged,      // the signature is right but the rest is not: the first assets were read
    kUnreadable,   // the file could not be opened or read at all
};

// What one document may hold. Files from older versions hold at most 98 bytes per item,
// so 800 records of them take about 1.6 MB; this version sets no length on a field, so
// the limits are far above anything typed or pasted. They exist so that no input, however
// large, makes the reader take more than a bounded amount of memory (the largest
// document reads in about 40 MB).
constexpr size_t kMaxItemBytes = 1024 * 1024;          // one value, before its terminator
constexpr size_t kMaxDocumentBytes = 8 * 1024 * 1024;  // the whole file
// The first item is a fixed warning text of 84 bytes, and no file ever held more than 98
// there: a file whose first item runs past this is no asset document.
constexpr size_t kMaxWarningBytes = 98;

struct ReadResult {
    ReadStatus status = ReadStatus::kOk;
    bool header_read = false;  // header holds what the file says, else this program's values
    DocumentHeader header;
    size_t assets_read = 0;
    wxString message;  // what was wrong, for the user; empty when status is kOk
};

// Why the tree cannot be saved as a document the reader would read back (a value or the
// whole document too large, too many assets), for the user; empty when it can.
wxString DocumentLimitProblem(const AssetTree& tree, const DocumentHeader& header);

// Writes the whole document; true when every byte reached the stream. Refuses (writes
// nothing, returns false) a tree that DocumentLimitProblem objects to.
bool WriteAssetDocument(std::ostream& out, const AssetTree& tree, const DocumentHeader& header);
// The part after the header: keywords, category names, asset records, end marker.
bool WriteAssetSection(std::ostream& out, const AssetTree& tree);

// Reads a document into the tree. Once the signature matched, the tree is
// replaced by the fifteen default categories, renamed and filled from the file; reading
// stops at the first fault and the result says what it was. A file that does not start
// with the header is rejected within its first bytes; no item or file larger than the
// limits above is taken in, and at most kMaxAssetsPerDocument assets are.
ReadResult ReadAssetDocument(std::istream& in, AssetTree& tree);
// True when the stream starts with the asset file signature, as a file the reader takes
// for a document (a damaged one too) does. Reads only the first hundred bytes or so.
bool StartsAsAssetDocument(std::istream& in);
// The part after the header; fills result.status, assets_read and message.
bool ReadAssetSection(std::istream& in, AssetTree& tree, ReadResult& result);
