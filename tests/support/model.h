// A fresh asset tree, assets appended to it as the add command leaves them, and their
// field values built by name.
#pragma once

#include "core/model/asset_tree.h"

#include <memory>

using ModelPtr = std::unique_ptr<AssetTree>;

inline ModelPtr NewModel() {
    return std::make_unique<AssetTree>();
}

// Appends an asset to category k.
inline MyAssetTreeModelNode* AppendAssetTo(AssetTree& tree, int k, const AssetFieldValues& values) {
    return AppendAsset(tree.GetCategory(k), values);
}

// An asset's field values built by name: every field not named stays empty, as in a
// value-initialised AssetFieldValues, so a test shows each value it relies on.
// AppendAssetTo(model, 0, AssetValues("Clock").Insured("01/02/2030").Amount("1", "10"));
class AssetValues {
public:
    explicit AssetValues(const wxString& name) { m_values[kFieldAssetName] = name; }

    AssetValues& Set(AssetField field, const wxString& value) {
        m_values[field] = value;
        return *this;
    }
    AssetValues& Description(const wxString& text) { return Set(kFieldDescription, text); }
    AssetValues& PurchaseDate(const wxString& date) { return Set(kFieldPurchaseDate, date); }
    // The insured flag "Yes" and the expiry date; NotInsured sets the flag "No" only.
    AssetValues& Insured(const wxString& expiry) {
        return Set(kFieldInsured, kYes).Set(kFieldInsuranceExpiry, expiry);
    }
    AssetValues& NotInsured() { return Set(kFieldInsured, kNo); }
    // The warranty flag "Yes" and the expiry date; NoWarranty sets the flag "No" only.
    AssetValues& Warranty(const wxString& expiry) {
        return Set(kFieldHasWarranty, kYes).Set(kFieldWarrantyExpiry, expiry);
    }
    AssetValues& NoWarranty() { return Set(kFieldHasWarranty, kNo); }
    // The quantity and the cost per item, as the stored texts.
    AssetValues& Amount(const wxString& quantity, const wxString& cost) {
        return Set(kFieldQuantity, quantity).Set(kFieldCostPerItem, cost);
    }
    AssetValues& Pictures(const wxString& first, const wxString& second = wxString(),
                          const wxString& third = wxString()) {
        return Set(kFieldImageFile1, first)
            .Set(kFieldImageFile2, second)
            .Set(kFieldImageFile3, third);
    }

    // A reference into the builder: copy it (or pass it on) before the builder goes.
    operator const AssetFieldValues&() const { return m_values; }

private:
    AssetFieldValues m_values{};
};
