// Export -> import -> export of one document, and import -> export -> import of a text,
// in JSON and in CSV. A document with an amount import refuses must be refused in both.
#include "support/round_trip.h"

#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"
#include "core/exchange/exchange.h"
#include "core/model/field_texts.h"

#include <sstream>

namespace {

std::string Written(const AssetTree& model, const DocumentHeader& header) {
    std::ostringstream out;
    WriteAssetDocument(out, model, header);
    return out.str();
}

// Whether import must refuse the asset as export writes it: an amount the totals would
// misread, or a cover that is on without its date. Said here from the rule itself rather
// than by asking import, so that the two are checked against each other.
bool ImportMustRefuse(const MyAssetTreeModelNode& asset) {
    const wxString& quantity = asset.m_quantity;
    const wxString& cost = asset.m_cost_per_item;
    return (!quantity.empty() && !IsPlainWholeNumber(quantity)) ||
           (!cost.empty() && !IsPlainDecimalNumber(cost)) ||
           (asset.m_insured == kYes && asset.m_insurance_expiry.empty()) ||
           (asset.m_has_warranty == kYes && asset.m_warranty_expiry.empty());
}

struct Format {
    const char* name;
    std::string (*export_text)(const AssetTree&, const DocumentHeader&);
    bool (*import_text)(const std::string&, AssetTree&, DocumentHeader&, wxString&);
};

}  // namespace

std::string CheckExchangeRoundTrip(const std::string& document_bytes) {
    AssetTree model;
    std::istringstream in(document_bytes);
    const ReadResult read = ReadAssetDocument(in, model);
    // Import refuses more assets than a document may hold, by design.
    if (read.status != ReadStatus::kOk ||
        model.CountAssets() > static_cast<size_t>(kMaxAssetsPerDocument)) {
        return std::string();
    }
    const DocumentHeader header = read.header;
    const Format formats[] = {{"JSON", ExportJson, ImportJson}, {"CSV", ExportCsv, ImportCsv}};
    std::string exports[2];
    for (size_t f = 0; f < 2; ++f) {
        exports[f] = formats[f].export_text(model, header);
    }
    // The file keeps a warranty flag as it was typed, but anything other than "Yes" means
    // no warranty, which export writes as "No"; an empty quantity or cost counts as 0, and
    // export writes "0". That is the document import gives back.
    bool refused = false;
    for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            refused = refused || ImportMustRefuse(*asset);
            for (AssetField field : {kFieldHasWarranty, kFieldQuantity, kFieldCostPerItem}) {
                asset->Field(field) = ExportedField(*asset, field);
            }
        }
    }
    const std::string document = Written(model, header);
    for (size_t f = 0; f < 2; ++f) {
        const Format& format = formats[f];
        const std::string& exported = exports[f];
        AssetTree again;
        DocumentHeader again_header;
        wxString error;
        const bool imported = format.import_text(exported, again, again_header, error);
        if (refused) {
            if (imported) {
                return std::string(format.name) + " import took a quantity, cost or cover " +
                       "date it must refuse";
            }
            continue;
        }
        if (!imported) {
            return std::string(format.name) + " import failed: " + ToUtf8(error);
        }
        if (format.export_text(again, again_header) != exported) {
            return std::string(format.name) + " export differs after import";
        }
        if (Written(again, again_header) != document) {
            return std::string(format.name) + " import gives another document";
        }
    }
    return std::string();
}

std::string CheckImportRoundTrip(const std::string& text) {
    const Format formats[] = {{"JSON", ExportJson, ImportJson}, {"CSV", ExportCsv, ImportCsv}};
    for (const Format& format : formats) {
        AssetTree model;
        DocumentHeader header;
        wxString error;
        if (!format.import_text(text, model, header, error)) {
            continue;
        }
        if (model.CountAssets() > static_cast<size_t>(kMaxAssetsPerDocument)) {
            return std::string(format.name) + " import took more assets than a document holds";
        }
        const std::string exported = format.export_text(model, header);
        AssetTree again;
        DocumentHeader again_header;
        if (!format.import_text(exported, again, again_header, error)) {
            return std::string(format.name) + " import of its own export failed: " + ToUtf8(error);
        }
        if (format.export_text(again, again_header) != exported ||
            Written(again, again_header) != Written(model, header)) {
            return std::string(format.name) + " import of its own export gives another document";
        }
    }
    return std::string();
}
