// Documents the benchmarks make for themselves: assets with realistic field lengths spread
// over the fifteen categories, a mix of insured and uninsured, expired and future dates.
#pragma once

#include <cstddef>
#include <vector>

#include <wx/string.h>

class AssetTree;

// The asset counts the benchmarks measure: a document at the program's capacity, and a
// far larger one the reader must still handle in proportion. The one between shows the
// growth once a document's texts no longer fit in the processor's cache.
constexpr size_t kSmallDocumentAssets = 800;
constexpr size_t kMediumDocumentAssets = 10000;
constexpr size_t kLargeDocumentAssets = 100000;

// Appends `count` assets to the model's categories in turn (asset n goes to category
// n mod 15), without telling any view. The same count always gives the same assets.
void FillWithBenchAssets(AssetTree& model, size_t count);

// Points every picture an asset names at one of these files in turn, so that printing and
// exporting the report reads real pictures.
void PointPicturesAt(AssetTree& model, const std::vector<wxString>& files);
