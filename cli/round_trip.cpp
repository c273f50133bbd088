// Export -> import -> export of one document, and import -> export -> import of a text,
// in JSON and in CSV.
#include "cli/round_trip.h"

#include "cli/exchange.h"
#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"

#include <sstream>

namespace {

// The writer's bytes for a model, so two models are compared by what the writer makes of them, not
// field by field.
std::string Written(const MyAssetTreeModel& model, const DocumentHeader& header) {
    std::ostringstream out;
    WriteAssetDocument(out, model, header.product, header.version);
    return out.str();
}

// An exporter and an importer paired under the name used in failure messages.
struct Format {
    const char* name;
    std::string (*export_text)(const MyAssetTreeModel&, const DocumentHeader&);
    bool (*import_text)(const std::string&, MyAssetTreeModel&, DocumentHeader&, wxString&);
};

}  // namespace

// An empty result means the round trip held or the document was not fit to test; otherwise a
// message names the format and the first check that failed.
std::string CheckExchangeRoundTrip(const std::string& document_bytes) {
    wxObjectDataPtr<MyAssetTreeModel> model(new MyAssetTreeModel);
    std::istringstream in(document_bytes);
    const ReadResult read = ReadAssetDocument(in, *model);
    // Import refuses more assets than a document may hold, by design.
    if (read.status != ReadStatus::kOk ||
        model->CountAssets() > static_cast<size_t>(kMaxAssetsPerDocument)) {
        return std::string();
    }
    DocumentHeader header;
    header.product = read.product;
    header.version = read.version;
    const Format formats[] = {{"JSON", ExportJson, ImportJson}, {"CSV", ExportCsv, ImportCsv}};
    std::string exports[2];
    // Both exports are taken before the warranty flags are changed below, so they come from the
    // model exactly as read.
    for (size_t f = 0; f < 2; ++f) {
        exports[f] = formats[f].export_text(*model, header);
    }
    // The file keeps a warranty flag as it was typed, but anything other than "Yes" means
    // no warranty, which export writes as "No": that is the document import gives back.
    for (MyAssetTreeModelNode* category : model->GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            asset->m_has_warranty = ExportedFlag(asset->m_has_warranty);
        }
    }
    // The reference every import must reproduce byte for byte, written after the flags were
    // changed in place.
    const std::string document = Written(*model, header);
    for (size_t f = 0; f < 2; ++f) {
        const Format& format = formats[f];
        const std::string& exported = exports[f];
        wxObjectDataPtr<MyAssetTreeModel> again(new MyAssetTreeModel);
        DocumentHeader again_header;
        wxString error;
        // Each format goes through three checks in order: the import succeeds, exporting it
        // matches the first export, and writing it matches the reference document; the first
        // failure is returned.
        if (!format.import_text(exported, *again, again_header, error)) {
            return std::string(format.name) + " import failed: " + ToUtf8(error);
        }
        if (format.export_text(*again, again_header) != exported) {
            return std::string(format.name) + " export differs after import";
        }
        if (Written(*again, again_header) != document) {
            return std::string(format.name) + " import gives another document";
        }
    }
    return std::string();
}

std::string CheckImportRoundTrip(const std::string& text) {
    // Each format is tried on the same text independently; a text that neither accepts gives an
    // empty result.
    const Format formats[] = {{"JSON", ExportJson, ImportJson}, {"CSV", ExportCsv, ImportCsv}};
    for (const Format& format : formats) {
        wxObjectDataPtr<MyAssetTreeModel> model(new MyAssetTreeModel);
        DocumentHeader header;
        wxString error;
        if (!format.import_text(text, *model, header, error)) {
            // A text this format refuses is no failure: only texts it accepts must survive a round
            // trip.
            continue;
        }
        // Unlike the document check, which skips an oversized document, an accepted import over
        // the limit is reported as a failure.
        if (model->CountAssets() > static_cast<size_t>(kMaxAssetsPerDocument)) {
            return std::string(format.name) + " import took more assets than a document holds";
        }
        const std::string exported = format.export_text(*model, header);
        wxObjectDataPtr<MyAssetTreeModel> again(new MyAssetTreeModel);
        DocumentHeader again_header;
        if (!format.import_text(exported, *again, again_header, error)) {
            return std::string(format.name) + " import of its own export failed: " + ToUtf8(error);
        }
        // The re-import must give the same export and the same written document as the first
        // import.
        if (format.export_text(*again, again_header) != exported ||
            Written(*again, again_header) != Written(*model, header)) {
            return std::string(format.name) + " import of its own export gives another document";
        }
    }
    return std::string();
}
