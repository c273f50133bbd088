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

wxString Trimmed(const wxString& text) {
    wxString trimmed = text;
    trimmed.Trim(true).Trim(false);
    return trimmed;
}

// A control character other than tab and line breaks, which no imported value may hold.
bool HoldsRefusedControl(const wxString& text) {
    for (const wxUniChar c : text) {
        const auto code = static_cast<unsigned>(c.GetValue());
        if ((code < 0x20 && code != '\t' && code != '\n' && code != '\r') || code == 0x7F) {
            return true;
        }
    }
    return false;
}

// A date field import takes: blank, or a day of the calendar it can read.
bool ImportableDate(const wxString& text) {
    return Trimmed(text).empty() || !StoredDateText(text).empty();
}

// Whether import must refuse the asset as export writes it: a control character, a blank
// name, a date it cannot read, an amount the totals would misread, or a cover that is on
// without its date. Said here from the rules themselves rather than by asking import, so
// that the two are checked against each other.
bool ImportMustRefuse(const MyAssetTreeModelNode& asset) {
    for (int field = 0; field < kAssetFieldCount; ++field) {
        // As export writes it: a flag's own text never reaches the file.
        if (HoldsRefusedControl(ExportedField(asset, field))) {
            return true;
        }
    }
    const wxString quantity = Trimmed(asset.m_quantity);
    const wxString cost = Trimmed(asset.m_cost_per_item);
    const auto cover_refused = [](const wxString& flag, const wxString& expiry) {
        return flag == kYes && (Trimmed(expiry).empty() || !ImportableDate(expiry));
    };
    return Trimmed(asset.m_asset_name).empty() || !ImportableDate(asset.m_purchase_date) ||
           (!quantity.empty() && !IsPlainWholeNumber(quantity)) ||
           (!cost.empty() && !IsPlainDecimalNumber(cost)) ||
           cover_refused(asset.m_insured, asset.m_insurance_expiry) ||
           cover_refused(asset.m_has_warranty, asset.m_warranty_expiry);
}

// Whether import must refuse a text of the document besides its assets.
bool ImportMustRefuse(const AssetTree& model, const DocumentHeader& header) {
    if (HoldsRefusedControl(header.product) || HoldsRefusedControl(header.version)) {
        return true;
    }
    for (const MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        if (HoldsRefusedControl(category->m_asset_name)) {
            return true;
        }
        for (const MyAssetTreeModelNode* asset : category->GetChildren()) {
            if (ImportMustRefuse(*asset)) {
                return true;
            }
        }
    }
    return false;
}

// The asset as import gives it back from its export: a flag other than "Yes" is no, an
// empty quantity or cost is the 0 export writes, and amounts and dates are trimmed, a
// date stored as dd/mm/yyyy.
void AsImportGivesBack(MyAssetTreeModelNode& asset) {
    for (AssetField field : {kFieldHasWarranty, kFieldQuantity, kFieldCostPerItem}) {
        asset.Field(field) = Trimmed(ExportedField(asset, field));
    }
    for (AssetField field : {kFieldPurchaseDate, kFieldInsuranceExpiry, kFieldWarrantyExpiry}) {
        const wxString stored = StoredDateText(asset.Field(field));
        if (!stored.empty()) {
            asset.Field(field) = stored;
        } else if (Trimmed(asset.Field(field)).empty()) {
            asset.Field(field).clear();
        }
    }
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
    // export writes "0"; import trims amounts and dates and stores dates as dd/mm/yyyy.
    // That is the document import gives back.
    const bool refused = ImportMustRefuse(model, header);
    for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            AsImportGivesBack(*asset);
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
                return std::string(format.name) + " import took a value it must refuse";
            }
            continue;
        }
        if (!imported) {
            return std::string(format.name) + " import failed: " + ToUtf8(error);
        }
        // Exported again, it is what the document import gives back exports to.
        if (format.export_text(again, again_header) != format.export_text(model, header)) {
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
        // An export's blank amount stays blank in the first import; its export writes the 0
        // the totals count it as.
        for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
            for (MyAssetTreeModelNode* asset : category->GetChildren()) {
                for (AssetField field : {kFieldQuantity, kFieldCostPerItem}) {
                    asset->Field(field) = ExportedField(*asset, field);
                }
            }
        }
        if (format.export_text(again, again_header) != exported ||
            Written(again, again_header) != Written(model, header)) {
            return std::string(format.name) + " import of its own export gives another document";
        }
    }
    return std::string();
}
