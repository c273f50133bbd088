// How the search field finds assets: a typed text finds an asset when any of its eighteen
// fields contains it, letter case and accents aside ("cafe" finds "Café").
#pragma once

#include "core/model/asset_tree.h"

#include <string>

// The text as the search compares it: accents dropped (decomposed, combining marks
// U+0300 to U+036F removed), then case-folded; UTF-8.
std::string FoldForSearch(const wxString& text);

// An asset's eighteen fields folded, each ended by a separator no typed text holds, so that
// a search never finds a text that runs from one field into the next.
std::string FoldedAssetText(const MyAssetTreeModelNode& asset);

// A typed search: trimmed at both ends and folded once.
class AssetQuery {
public:
    explicit AssetQuery(const wxString& typed);

    // Nothing but blanks was typed: every asset is shown.
    bool IsEmpty() const { return m_folded.empty(); }
    // Whether the query is found in an asset's text as FoldedAssetText makes it.
    bool Finds(const std::string& folded_asset_text) const;
    bool Finds(const MyAssetTreeModelNode& asset) const;

private:
    std::string m_folded;
};
