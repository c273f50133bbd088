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
// as the 0 the totals count it as (import would give an empty one the add form's value).
wxString ExportedField(const MyAssetTreeModelNode& asset, int field);

// Completes and checks the eighteen values of one imported asset, where a field the input
// left out is empty. An empty value takes what the add form gives: quantity 1, cost 0,
// flags No (so not insured and no warranty), every other text empty. Flags are yes or no
// in any letter case, stored as "Yes" or "No"; the quantity is a whole number and the cost
// a plain decimal number, as the add form takes them, since the totals would silently read
// "19,99" as 19; a cover that is on needs its expiry date. On a fault returns false with
// one phrase naming the column, for the caller to put after the row or asset.
bool CompleteImportedAsset(AssetFieldValues& values, wxString& problem);
