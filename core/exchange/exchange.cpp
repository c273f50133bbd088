// What the JSON and the CSV exchange share: the field keys, the flag texts, and the
// defaults and checks of an imported asset.
#include "core/exchange/exchange.h"

#include "core/model/field_texts.h"

const char* const kFieldKeys[kAssetFieldCount] = {
    "asset_name",       "description",   "purchase_date", "location", "insured",
    "insurance_expiry", "purchased_at",  "manufacturer",  "model",    "has_warranty",
    "warranty_expiry",  "serial_number", "website",       "quantity", "cost_per_item",
    "image_file1",      "image_file2",   "image_file3"};
const char kProductKey[] = "product";
const char kVersionKey[] = "version";
const char kCategoryKey[] = "category";
const char kTotalCostKey[] = "total_cost";

namespace {

// The add form's quantity and cost, which an imported asset without them gets.
const char kNewQuantity[] = "1";
const char kNewCost[] = "0";
// What the totals count an empty quantity or cost as.
const char kZeroAmount[] = "0";

}  // namespace

bool NormaliseFlag(const wxString& text, wxString& flag) {
    if (text.IsSameAs(kYes, false)) {
        flag = kYes;
        return true;
    }
    if (text.IsSameAs(kNo, false)) {
        flag = kNo;
        return true;
    }
    return false;
}

wxString ExportedFlag(const wxString& flag) {
    // Anything but exactly "Yes" means no to the program and to the file writer, so it is
    // written the way the document would read back.
    return flag == kYes ? kYes : kNo;
}

wxString ExportedField(const MyAssetTreeModelNode& asset, int field) {
    const wxString& value = asset.Field(field);
    switch (field) {
        case kFieldInsured:
        case kFieldHasWarranty:
            return ExportedFlag(value);
        case kFieldQuantity:
        case kFieldCostPerItem:
            return value.empty() ? wxString(kZeroAmount) : value;
        default:
            return value;
    }
}

bool CompleteImportedAsset(AssetFieldValues& values, wxString& problem) {
    struct Cover {
        AssetField flag;
        AssetField expiry;
        const char* missing_date;
    };
    static const Cover kCovers[] = {
        {kFieldInsured, kFieldInsuranceExpiry, "blank, but \"insured\" is yes"},
        {kFieldHasWarranty, kFieldWarrantyExpiry, "blank, but \"has_warranty\" is yes"},
    };
    // An uninsured asset gets "Not insured" and one without a warranty "Has no warranty"
    // from the asset node, whatever the input said, as the add form's values do.
    for (const Cover& cover : kCovers) {
        wxString& flag = values[cover.flag];
        if (flag.empty()) {
            flag = kNo;
        } else if (!NormaliseFlag(flag, flag)) {
            problem =
                wxString::Format("\"%s\" is \"%s\", not yes or no", kFieldKeys[cover.flag], flag);
            return false;
        }
        if (flag == kYes && values[cover.expiry].empty()) {
            // Such an asset would never show its cover as expired.
            problem =
                wxString::Format("\"%s\" is %s", kFieldKeys[cover.expiry], cover.missing_date);
            return false;
        }
    }
    struct Amount {
        AssetField field;
        const char* blank;
        bool (*plain)(const wxString&);
        const char* wanted;
    };
    static const Amount kAmounts[] = {
        {kFieldQuantity, kNewQuantity, IsPlainWholeNumber,
         "a whole number of 0 or more, such as 2"},
        {kFieldCostPerItem, kNewCost, IsPlainDecimalNumber,
         "a number of 0 or more with at most one decimal point, such as 1250.50"},
    };
    for (const Amount& amount : kAmounts) {
        wxString& value = values[amount.field];
        if (value.empty()) {
            value = amount.blank;
        } else if (!amount.plain(value)) {
            problem = wxString::Format("\"%s\" is \"%s\", not %s", kFieldKeys[amount.field], value,
                                       amount.wanted);
            return false;
        }
    }
    return true;
}
