// Deterministic benchmark assets: names of 10 to 40 characters, descriptions of 50 to 300
// with some non-ASCII letters, dates on both sides of today, picture paths.
#include "bench/bench_documents.h"

#include "core/model/asset_tree.h"

#include <array>
#include <random>

namespace {

// Every AssetMaker starts its generator from this fixed seed, so each program run draws the same
// sequence.
constexpr unsigned kSeed = 20261217;
constexpr size_t kMinNameLength = 10;
constexpr size_t kMaxNameLength = 40;
constexpr size_t kMinDescriptionLength = 50;
constexpr size_t kMaxDescriptionLength = 300;
constexpr int kFirstYear = 1995;
constexpr int kLastYear = 2035;
const char kPicturesFolder[] = "/home/user/Pictures/inventory/";

const std::array<const char*, 12> kAdjectives = {"Walnut",    "Antique", "Cordless", "Stainless",
                                                 "Vintage",   "Oak",     "Portable", "Crystal",
                                                 "Hand-made", "Leather", "Electric", "Silver"};
const std::array<const char*, 12> kNouns = {
    "bookcase",   "drill",  "espresso machine", "wall clock", "record player",  "dining table",
    "lawn mower", "camera", "armchair",         "television", "sewing machine", "wrist watch"};
// Description pieces, several with letters outside ASCII as users type them.
const std::array<const char*, 10> kPhrases = {
    "Bought as a birthday present, kept in its original box. ",
    "Small scratch on the left side, otherwise in very good condition. ",
    "Comes with the receipt and the manufacturer's manual (Français/Deutsch). ",
    "Inherited from my grandmother; valued at the Brûlée & Sons auction in 2019. ",
    "Serviced every spring — last service cost about 45 €. ",
    "Stored in the loft, wrapped in blankets. ",
    "Matches the set in the dining room, see the photographs. ",
    "Größe 120 × 80 cm, solid wood, two drawers with brass handles. ",
    "Spare batteries and charger are in the kitchen drawer. ",
    "Insured separately until the valuation is renewed. "};
const std::array<const char*, 8> kLocations = {"Living room", "Kitchen",   "Garage", "Loft",
                                               "Bedroom 1",   "Bedroom 2", "Study",  "Garden shed"};
const std::array<const char*, 6> kShops = {"John's Hardware",  "Online order",     "Market stall",
                                           "Department store", "Second-hand shop", "Café Müller"};
const std::array<const char*, 6> kMakers = {"Acme",     "Nordström",    "Brightline",
                                            "Kettleby", "Fenwick & Co", "Unknown"};

// Makes every field from one generator, and every draw advances it, so the order of the draws in
// Make decides all later assets: reordering or adding a draw changes every asset that follows.
class AssetMaker {
public:
    AssetMaker() : m_random(kSeed) {}

    AssetFieldValues Make(size_t n) {
        AssetFieldValues values;
        values[kFieldAssetName] = Name(n);
        values[kFieldDescription] = Description();
        values[kFieldPurchaseDate] = Date();
        values[kFieldLocation] = Pick(kLocations);
        const bool insured = Chance(3, 5);
        values[kFieldInsured] = insured ? kYes : kNo;
        values[kFieldInsuranceExpiry] = Date();  // the node substitutes when not insured
        values[kFieldPurchasedAt] = Pick(kShops);
        values[kFieldManufacturer] = Pick(kMakers);
        values[kFieldModel] = wxString::Format("Model %c-%u", 'A' + Below(26), Below(10000));
        const bool warranty = Chance(2, 5);
        values[kFieldHasWarranty] = warranty ? kYes : kNo;
        // Drawn even without a warranty, so that the generator advances the same way for every
        // asset.
        values[kFieldWarrantyExpiry] = Date();
        values[kFieldSerialNumber] = wxString::Format("SN%08u", Below(100000000));
        values[kFieldWebsite] = Chance(1, 2)
                                    ? wxString::Format("https://www.example-shop.com/item/%zu", n)
                                    : wxString();
        values[kFieldQuantity] = wxString::Format("%u", 1 + Below(4));
        // From 5.00 to 2004.99 per item, always with two decimals.
        values[kFieldCostPerItem] = wxString::Format("%u.%02u", 5 + Below(2000), Below(100));
        // Zero to three pictures fill the image fields from the first one on, so a later field is
        // set only when the earlier ones are.
        const unsigned pictures = Below(4);
        const int picture_fields[] = {kFieldImageFile1, kFieldImageFile2, kFieldImageFile3};
        for (unsigned k = 0; k < pictures; ++k) {
            values[picture_fields[k]] =
                wxString::Format("%sasset_%06zu_%u.jpg", kPicturesFolder, n, k + 1);
        }
        return values;
    }

private:
    // bound must be at least 1, since the distribution covers 0 through bound - 1 inclusive.
    unsigned Below(unsigned bound) {
        return std::uniform_int_distribution<unsigned>(0, bound - 1)(m_random);
    }
    // Chance(3, 5) holds when Below(5) gives 0, 1 or 2: three outcomes of five.
    bool Chance(unsigned in, unsigned of) { return Below(of) < in; }
    template <size_t N>
    wxString Pick(const std::array<const char*, N>& texts) {
        return wxString::FromUTF8(texts[Below(N)]);
    }
    // Day first, then month, then year; days stop at 28 so that the day exists in every month, and
    // years run from kFirstYear to kLastYear inclusive.
    wxString Date() {
        return wxString::Format("%02u/%02u/%04u", 1 + Below(28), 1 + Below(12),
                                kFirstYear + Below(kLastYear - kFirstYear + 1));
    }
    // Example: "Oak drill 7" (11 characters) with a drawn length of 25 grows to 21, then 31
    // characters, and is cut to "Oak drill 7 with case wit". A drawn length shorter than the base
    // name cuts into the name, its number included.
    wxString Name(size_t n) {
        wxString name = Pick(kAdjectives) + " " + Pick(kNouns) + wxString::Format(" %zu", n);
        const size_t length = kMinNameLength + Below(kMaxNameLength - kMinNameLength + 1);
        while (name.length() < length) {
            name += " with case";
        }
        name.Truncate(length);
        return name;
    }
    // Whole phrases are appended until the drawn length is reached, and then the text is cut,
    // usually in the middle of a phrase; wxString counts each non-ASCII letter as one character.
    wxString Description() {
        const size_t length =
            kMinDescriptionLength + Below(kMaxDescriptionLength - kMinDescriptionLength + 1);
        wxString text;
        while (text.length() < length) {
            text += Pick(kPhrases);
        }
        text.Truncate(length);
        return text;
    }

    std::mt19937 m_random;
};

}  // namespace

// A fresh AssetMaker makes the result depend only on count, and the categories take assets in turn
// in their tree order.
void FillWithBenchAssets(AssetTree& model, size_t count) {
    AssetMaker maker;
    MyAssetTreeModelNodePtrArray& categories = model.GetRootNode()->GetChildren();
    for (size_t n = 0; n < count; ++n) {
        AppendAsset(categories[n % categories.size()], maker.Make(n));
    }
}

// Walks the categories and their assets in tree order and replaces only the picture fields that
// are already set, cycling through files: with two files, the set fields get the first, the
// second, the first again and so on. Empty fields stay empty, and an empty list changes nothing.
void PointPicturesAt(AssetTree& model, const std::vector<wxString>& files) {
    if (files.empty()) {
        return;
    }
    size_t next = 0;
    for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            for (wxString* picture :
                 {&asset->m_image_file1, &asset->m_image_file2, &asset->m_image_file3}) {
                if (!picture->empty()) {
                    *picture = files[next++ % files.size()];
                }
            }
        }
    }
}
