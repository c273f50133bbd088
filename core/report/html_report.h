// The HTML report as lines, built from the asset tree for a given day, and the writing
// of those lines to a file. No dialogs here: callers decide what the user sees.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <vector>

#include <wx/string.h>

class AssetTree;
class wxDateTime;

// The page's lines in order, without line endings. `today` must be a valid date.
std::vector<wxString> BuildReportLines(const AssetTree& tree, const wxDateTime& today);

// Writes the lines as UTF-8, each ended by "\n", replacing the file only once everything
// was written (as documents are saved): a failure leaves an existing file as it was. On failure
// returns false and puts the message for the user into *error (when error is not null).
bool WriteReportFile(const wxString& path, const std::vector<wxString>& lines, wxString* error);

// Builds the page and writes it as WriteReportFile does, each line as soon as it is made:
// the same bytes, without holding the whole page in memory first.
bool WriteReport(const wxString& path, const AssetTree& tree, const wxDateTime& today,
                 wxString* error);

// How the report's picture cells name their pictures.
enum class ReportPictures { kLinked, kEmbedded };
// kEmbedded: each picture cell that names a readable local picture file (one the picture probe
// accepts, of a type a browser shows) gets the file's bytes as a data: URI of the picture's own
// type instead of the file's URL; the stored paths of pictures
// that could not be read are added to *unreadable (when not null) unless listed there already,
// and their cells are written exactly as kLinked writes them.
std::vector<wxString> BuildReportLines(const AssetTree& tree, const wxDateTime& today,
                                       ReportPictures pictures, std::vector<wxString>* unreadable);
bool WriteReport(const wxString& path, const AssetTree& tree, const wxDateTime& today,
                 wxString* error, ReportPictures pictures, std::vector<wxString>* unreadable);
// The page as WriteReport writes it, into a stream the caller saves itself; false when the
// stream failed.
bool WriteReportTo(std::ostream& out, const AssetTree& tree, const wxDateTime& today,
                   ReportPictures pictures, std::vector<wxString>* unreadable);

// A picture larger than this is linked, not embedded: one photo from a camera is far smaller,
// and a report of many such pictures must still fit in memory and in a mail.
constexpr size_t kMaxEmbeddedPictureBytes = 32 * 1024 * 1024;

// The text with &, <, >, " and ' written as character references, for HTML text and
// attribute values alike.
wxString EscapeHtml(const wxString& text);

// What a report's picture cell holds for a stored image path: the picture's source, or,
// for a value that is no local file, the value shown as text.
struct PictureSource {
    bool is_file = false;
    wxString source;  // is_file: the file's URL path, to be escaped as any attribute value
};

// A stored image path as the report shows it. A relative path is taken relative to
// `folder`, as the image area loads it relative to the current folder; the absolute path
// is written as a URL path with what a URL would misread percent-encoded (%, #, ?, \ and
// control characters), so that a browser opening the report from anywhere finds the file.
// A value that names a URL scheme (http:, data:, javascript: and the like) is no local
// file: a report opened later would fetch or run it, so it is shown as text.
PictureSource ResolvePictureSource(const wxString& path, const wxString& folder);

// The messages WriteReportFile gives.
extern const char kReportOpenError[];
extern const char kReportWriteError[];  // "%s": the path

// How a report page divides for printing: the lines up to and including the page title, then
// category headings and asset blocks, each a run of whole lines that prints as one piece.
struct ReportPiece {
    enum Kind { kHeading, kAsset, kOther };
    Kind kind = kOther;
    size_t first = 0;  // the piece's first line
    size_t end = 0;    // one past its last line
};
struct ReportOutline {
    bool ok = false;       // false: not a page this program wrote
    size_t body_line = 0;  // the <BODY ...> line, which sets the page's colours
    size_t head_end = 0;   // one past the title line
    std::vector<ReportPiece> pieces;
};
ReportOutline OutlineReport(const std::vector<wxString>& lines);
