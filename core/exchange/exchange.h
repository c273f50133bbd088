// The document as JSON or CSV text and back: what File > Import and Export and the
// companion's `export` and `import` use, as plain functions the tests and fuzzing share.
#pragma once

#include "core/document/document_header.h"
#include "core/model/asset_tree.h"

#include <cstddef>
#include <string>
#include <vector>

#include <wx/string.h>

// The export key of each field, in the one field order.
extern const char* const kFieldKeys[kAssetFieldCount];
extern const char kProductKey[];    // "product"
extern const char kVersionKey[];    // "version"
extern const char kCategoryKey[];   // "category"
extern const char kTotalCostKey[];  // "total_cost"

// The largest JSON or CSV input import takes: many times what 800 assets with long
// descriptions need, and small enough that reading it costs little memory.
constexpr size_t kMaxImportBytes = 16 * 1024 * 1024;

std::string ExportJson(const AssetTree& tree, const DocumentHeader& header);
std::string ExportCsv(const AssetTree& tree, const DocumentHeader& header);
// The table the CSV and the spreadsheet export write: the column names, then the document
// row, and each category row followed by its assets' rows; every cell the UTF-8 value as it
// is, without the CSV's apostrophe in front of a value a spreadsheet would take for a formula.
std::vector<std::vector<std::string>> ExportTable(const AssetTree& tree,
                                                  const DocumentHeader& header);
// The table above as a spreadsheet workbook (.xlsx), typed so that a spreadsheet keeps every
// value exactly: texts ("00123456", "1E5") are text cells, plain quantities and costs and the
// total cost are numbers. False with a reason in `error` when it cannot be made.
bool ExportXlsx(const AssetTree& tree, const DocumentHeader& header, std::string& bytes,
                wxString& error);

// Build the document from an export into `tree`, which must hold the fifteen default
// categories without assets, and into `header` (which keeps its values where the input
// gives none). On a fault they return false with a one-line message in `error`; the tree
// then holds part of the input and must not be saved.
bool ImportJson(const std::string& bytes, AssetTree& tree, DocumentHeader& header, wxString& error);
bool ImportCsv(const std::string& bytes, AssetTree& tree, DocumentHeader& header, wxString& error);

// Why a file cannot be imported by its name alone, as one line naming it for the user
// ("<path>: the input file must end in .json or .csv"); empty when the name is right.
wxString ImportNameProblem(const wxString& path);

// Reads an export file (JSON or CSV, by its extension in any letter case) into `tree`,
// which must hold the fifteen default categories without assets, and `header`: what
// `import` does before it writes. On a fault returns false with one line for the user in
// `message`, naming the file and saying that nothing was written; the tree then holds
// part of the input and must be thrown away.
bool ImportDocumentFile(const wxString& path, AssetTree& tree, DocumentHeader& header,
                        wxString& message);

// The flag texts import takes: yes or no in any letter case, stored as "Yes" or "No".
// False for anything else.
bool NormaliseFlag(const wxString& text, wxString& flag);
// A flag as export writes it: "Yes" only for exactly "Yes", as the file writer does.
wxString ExportedFlag(const wxString& flag);
// A field of an asset as export writes it: a flag as above, and an empty quantity or cost
// as the 0 the totals count it as (a sheet of one's own gives an empty one the add form's
// value).
wxString ExportedField(const MyAssetTreeModelNode& asset, int field);

// A value as an import message quotes it, in double quotes (or `quote`): at most kMaxQuotedChars
// characters and then "…", control characters shown as U+FFFD and line breaks and tabs as
// blanks, so that a message stays short and on one line whatever the value holds.
constexpr size_t kMaxQuotedChars = 60;
wxString QuotedValue(const wxString& value, wxUniChar quote = '"');

// What an import refuses, gathered so that a sheet with many bad cells is put right in one
// go. Each problem is one line that says where it is ("row 3: ..."); the first
// kMaxListedProblems are kept, the rest only counted.
constexpr size_t kMaxListedProblems = 20;
class ImportProblems {
public:
    void Add(const wxString& line);
    bool Empty() const { return m_count == 0; }
    size_t Count() const { return m_count; }
    // The problems one per line, then "and N more" for those beyond the listed ones.
    wxString Text() const;

private:
    std::vector<wxString> m_listed;
    size_t m_count = 0;
};

// What a blank quantity or cost becomes. A sheet of one's own leaves out what the add form
// would fill in; an export's own shapes write what the document held, and since old
// exports wrote an empty amount as it was, it must stay empty to keep the totals.
enum class BlankAmounts { kAddFormValues, kKeptBlank };

// Why a text the import stores besides the asset fields (a category name, the product, the
// version) cannot be taken: a control character or more than a document may hold. One
// phrase naming the column, for the caller to put after the row or place; empty when fine.
wxString ImportedTextProblem(const char* column, const wxString& value);

// Completes and checks the eighteen values of one imported asset, where a field the input
// left out is empty. Every field: no control character other than tab and line breaks, and
// no more than a document may hold. The name must not be blank. Flags are yes, no (in any
// letter case) or empty, stored as "Yes" or "No" (empty is no). A cover that is on needs its
// expiry date; one that is off takes no date. Dates and amounts are trimmed as the form
// trims them; a date is blank, dd/mm/yyyy as typed in the form or yyyy-mm-dd, stored as
// dd/mm/yyyy; the quantity is a whole number and the cost a plain decimal number, since the
// totals would silently read "19,99" as 19; a blank one is kept or takes the add form's
// value (quantity 1, cost 0) as `blank_amounts` says. Adds one phrase per refused value,
// naming its column, to `problems` (for the caller to put after the row or asset) and
// returns false when there was any.
bool CompleteImportedAsset(AssetFieldValues& values, BlankAmounts blank_amounts,
                           std::vector<wxString>& problems);
// Gives every asset of the tree with a blank quantity or cost the add form's value: for
// a JSON file that turns out to be no export only once the whole of it was read.
void GiveBlankAmountsAddFormValues(AssetTree& tree);
