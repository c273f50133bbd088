// The search's matching rule, folded with GLib's Unicode tables.
#include "gui/models/asset_filter.h"

#include <memory>

#include <glib.h>

namespace {

// Ends each field in an asset's folded text; typed and pasted text never holds it.
constexpr char kFieldEnd = '\x1f';

// Code points in this block are dropped after NFD decomposition, so "é", which decomposes to "e"
// plus U+0301, keeps only its "e"; marks outside the block stay in the text.
constexpr gunichar kFirstCombiningMark = 0x0300;
constexpr gunichar kLastCombiningMark = 0x036F;

// Frees the strings GLib hands back when a GText goes out of scope, on FoldForSearch's early
// return as well as its normal one.
struct GFreeDeleter {
    void operator()(gchar* text) const { g_free(text); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

}  // namespace

std::string FoldForSearch(const wxString& text) {
    const wxScopedCharBuffer utf8 = text.utf8_str();
    // GLib returns null for input it cannot normalize, such as text that is not valid UTF-8; the
    // whole text then folds to an empty string.
    const GText decomposed(g_utf8_normalize(utf8.data(), utf8.length(), G_NORMALIZE_NFD));
    if (!decomposed) {
        return std::string();
    }
    std::string bare;
    for (const gchar* p = decomposed.get(); *p;) {
        const gchar* const next = g_utf8_next_char(p);
        const gunichar c = g_utf8_get_char(p);
        // A kept character is copied as its whole UTF-8 sequence, from p up to next, byte for
        // byte.
        if (c < kFirstCombiningMark || c > kLastCombiningMark) {
            bare.append(p, next);
        }
        p = next;
    }
    const GText folded(g_utf8_casefold(bare.data(), static_cast<gssize>(bare.size())));
    return folded ? std::string(folded.get()) : std::string();
}

std::string FoldedAssetText(const MyAssetTreeModelNode& asset) {
    std::string text;
    for (int field = 0; field < kAssetFieldCount; ++field) {
        text += FoldForSearch(asset.Field(field));
        text += kFieldEnd;
    }
    return text;
}

// Trimming comes before folding, so "  cafe " and "cafe" make the same query.
AssetQuery::AssetQuery(const wxString& typed)
    : m_folded(FoldForSearch(wxString(typed).Trim(true).Trim(false))) {}

bool AssetQuery::Finds(const std::string& folded_asset_text) const {
    // An empty string is found at offset 0 of any text, so an empty query finds every asset.
    return folded_asset_text.find(m_folded) != std::string::npos;
}

bool AssetQuery::Finds(const MyAssetTreeModelNode& asset) const {
    return Finds(FoldedAssetText(asset));
}
