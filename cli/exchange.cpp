// What the JSON and the CSV exchange share: the field keys and the flag texts.
#include "cli/exchange.h"

const char* const kFieldKeys[kAssetFieldCount] = {
    "asset_name",       "description",   "purchase_date", "location", "insured",
    "insurance_expiry", "purchased_at",  "manufacturer",  "model",    "has_warranty",
    "warranty_expiry",  "serial_number", "website",       "quantity", "cost_per_item",
    "image_file1",      "image_file2",   "image_file3"};
const char kProductKey[] = "product";
const char kVersionKey[] = "version";
const char kCategoryKey[] = "category";
const char kTotalCostKey[] = "total_cost";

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
