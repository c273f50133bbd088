// The asset tree, its adapter columns and sorting, the report list grid, total costs.
#include "core/model/field_texts.h"
#include "gui/models/asset_tree_model.h"
#include "gui/models/list_model.h"
#include "support/tree_model.h"

#include <gtest/gtest.h>

namespace {

// An insured asset with a warranty, both running, for the tests that look at other fields.
AssetFieldValues TestAsset(const wxString& name, const wxString& quantity = "1",
                           const wxString& cost = "0") {
    // Both expiry dates are real dates, so columns that read them show these texts and not
    // placeholders; the default cost of "0" keeps the total at 0 unless a test passes its own
    // amount, as "3" and "2.5" do to give 7.5.
    return AssetValues(name).Insured("01/02/2030").Warranty("03/04/2031").Amount(quantity, cost);
}

// wxDataViewItem holds a non-const pointer, so the const node is cast for the lookup only; the
// variant's text is returned, which suits the string columns these tests read.
wxString ValueOf(const MyAssetTreeModel& model, const MyAssetTreeModelNode* node, unsigned col) {
    wxVariant value;
    model.GetValue(value, wxDataViewItem(const_cast<MyAssetTreeModelNode*>(node)), col);
    return value.GetString();
}

// Categories keep their titles in m_asset_name as well, so for the root this lists the category
// names, in stored order.
std::vector<wxString> ChildNames(const MyAssetTreeModelNode* node) {
    std::vector<wxString> names;
    for (const MyAssetTreeModelNode* child : node->GetChildren()) {
        names.push_back(child->m_asset_name);
    }
    return names;
}

// Built from the pointer range [names, names + count); it is the list a fresh model holds, and the
// one CreateDefaultCategories brings back.
const std::vector<wxString> kDefaultNames(kDefaultCategoryNames,
                                          kDefaultCategoryNames + kDefaultCategoryCount);

// The invisible top item, asked for by the null item, has one child, the root, which has no parent
// of its own; each category at index k must be what GetCategory(k) returns.
TEST(AssetTree, NewModelHasRootAndFifteenDefaultCategoriesInOrder) {
    auto model = NewTreeModel();
    wxDataViewItemArray top;
    EXPECT_EQ(1u, model->GetChildren(wxDataViewItem(nullptr), top));
    ASSERT_EQ(1u, top.size());
    MyAssetTreeModelNode* root = NodeOf(top[0]);
    EXPECT_EQ(model->GetRootNode(), root);
    EXPECT_EQ("My Asset", root->m_asset_name);
    EXPECT_TRUE(root->IsContainer());
    EXPECT_EQ(nullptr, root->GetParent());
    EXPECT_FALSE(model->GetParent(top[0]).IsOk());

    // Stored order, not sorted: "Vehicle" comes before the three user defined categories.
    const std::vector<wxString> expected = {"Antiques",
                                            "Art",
                                            "Computer Software",
                                            "Electronic Item",
                                            "Furniture",
                                            "Immovable Assets",
                                            "Jewelry",
                                            "Large Appliance / Equipment",
                                            "Miscellaneous / uncategorized",
                                            "Silverware",
                                            "Small Appliance / Equipment",
                                            "Vehicle",
                                            "User defined category 1",
                                            "User defined category 2",
                                            "User defined category 3"};
    EXPECT_EQ(expected, ChildNames(root));
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        MyAssetTreeModelNode* category = root->GetChildren()[k];
        EXPECT_EQ(category, model->GetCategory(k));
        EXPECT_TRUE(model->IsContainer(wxDataViewItem(category)));
        EXPECT_EQ(root, NodeOf(model->GetParent(wxDataViewItem(category))));
        EXPECT_TRUE(category->GetChildren().empty());
    }
    // Categories are not counted as assets, so a fresh tree holds none; the null item is treated
    // as a container, as the view's top level needs.
    EXPECT_EQ(0u, model->CountAssets());
    EXPECT_TRUE(model->IsContainer(wxDataViewItem(nullptr)));
}

// The flag is compared as an exact text, so letter case and a trailing blank matter: "yes", "YES",
// "" and "Yes " all put placeholders over the given dates.
TEST(AssetTree, AssetConstructorSubstitutesPlaceholdersUnlessFlagIsExactlyYes) {
    struct Case {
        const char* insured;
        const char* has_warranty;
        const char* expected_insurance;
        const char* expected_warranty;
    };
    const Case cases[] = {
        {"Yes", "Yes", "01/02/2030", "03/04/2031"},
        {"No", "No", "Not insured", "Has no warranty"},
        {"yes", "YES", "Not insured", "Has no warranty"},
        {"", "Yes ", "Not insured", "Has no warranty"},
    };
    // A category built outside any model, with no parent; the asset only points at it.
    MyAssetTreeModelNode category(nullptr, "Art");
    for (const Case& c : cases) {
        // The texts come in field order: name, description, purchase date, location, insured flag,
        // insurance expiry, purchased at, manufacturer, model, warranty flag, warranty expiry,
        // serial, website, quantity, cost and the three image files, so the last lands in
        // kFieldImageFile3.
        MyAssetTreeModelNode asset(&category, "Vase", "blue", "01/01/2020", "hall", c.insured,
                                   "01/02/2030", "shop", "maker", "m1", c.has_warranty,
                                   "03/04/2031", "s/n", "http://x", "2", "3.5", "a.png", "b.png",
                                   "c.png");
        SCOPED_TRACE(std::string(c.insured) + "/" + c.has_warranty);
        EXPECT_EQ(c.insured, asset.m_insured);  // the flag itself is kept as passed
        EXPECT_EQ(c.has_warranty, asset.m_has_warranty);
        EXPECT_EQ(c.expected_insurance, asset.m_insurance_expiry);
        EXPECT_EQ(c.expected_warranty, asset.m_warranty_expiry);
        EXPECT_FALSE(asset.IsContainer());
        EXPECT_EQ(&category, asset.GetParent());
        EXPECT_TRUE(category.GetChildren().empty());  // the caller links it
        EXPECT_EQ("c.png", asset.Field(kFieldImageFile3));
    }
}

// The null item and the root item are both refused by Delete, so the fifteen categories and the
// two remaining assets survive those calls.
TEST(AssetTree, DeleteRemovesOnlyTheAssetAndIgnoresRootAndNull) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* art = model->GetCategory(1);
    AppendAssetTo(*model, 1, TestAsset("first"));
    MyAssetTreeModelNode* second = AppendAssetTo(*model, 1, TestAsset("second"));
    AppendAssetTo(*model, 1, TestAsset("third"));

    model->Delete(wxDataViewItem(second));
    EXPECT_EQ((std::vector<wxString>{"first", "third"}), ChildNames(art));
    EXPECT_EQ(kDefaultCategoryCount, static_cast<int>(model->GetRootNode()->GetChildren().size()));

    model->Delete(wxDataViewItem(nullptr));
    model->Delete(model->GetRootItem());
    EXPECT_EQ(kDefaultNames, ChildNames(model->GetRootNode()));
    EXPECT_EQ(2u, model->CountAssets());
}

// Unlike the root, categories can be deleted, and their assets go with them; afterwards
// GetCategory gives null for every index.
TEST(AssetTree, DeletingCategoriesClearsTheTableAndDefaultsComeBackAfterwards) {
    auto model = NewTreeModel();
    model->GetCategory(0)->m_asset_name = "Old coins";
    AppendAssetTo(*model, 0, TestAsset("denarius"));

    wxDataViewItemArray categories;
    // The items are copied into an array before any deletion, so the loop does not walk a child
    // list that Delete is changing.
    model->GetChildren(model->GetRootItem(), categories);
    for (const wxDataViewItem& category : categories) {
        model->Delete(category);
    }
    EXPECT_TRUE(model->GetRootNode()->GetChildren().empty());
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        EXPECT_EQ(nullptr, model->GetCategory(k));
    }

    // The defaults come back under their default names: the renamed "Old coins" and its asset are
    // not restored.
    model->CreateDefaultCategories();
    EXPECT_EQ(kDefaultNames, ChildNames(model->GetRootNode()));
    EXPECT_EQ(model->GetRootNode()->GetChildren()[0], model->GetCategory(0));
    EXPECT_EQ(0u, model->CountAssets());
}

// For the null item each accessor gives a default text instead of reading a node; the warranty
// default here is "No warranty", not the constructor's "Has no warranty".
TEST(AssetTree, AccessorsGiveFieldCopiesOrDefaultsForTheNullItem) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* asset = AppendAssetTo(*model, 2, TestAsset("Editor", "3", "2.5"));
    const wxDataViewItem item(asset);
    EXPECT_EQ("Editor", model->GetAssetName(item));
    EXPECT_EQ("3", model->GetQuantity(item));
    EXPECT_EQ("01/02/2030", model->GetInsuranceExpiry(item));

    const wxDataViewItem none(nullptr);
    EXPECT_EQ("", model->GetAssetName(none));
    EXPECT_EQ("Not known", model->GetLocation(none));
    EXPECT_EQ("Not insured", model->GetInsuranceExpiry(none));
    EXPECT_EQ("No", model->GetHasWarranty(none));
    EXPECT_EQ("No warranty", model->GetWarrantyExpiry(none));
    EXPECT_EQ("1", model->GetQuantity(none));
    EXPECT_EQ("0", model->GetCostPerItem(none));
    EXPECT_EQ("", model->GetImageFile2(none));
}

// What a person sees: each view's headings in their order, and under each heading the
// field of that name.
TEST(ViewColumns, EachViewShowsItsHeadingsInOrderOverTheirFields) {
    // Eighteen headings, which must equal kTreeColBlank: the blank column sits after them and has
    // no heading here.
    const std::vector<wxString> tree_titles = {"Asset Name",     "Description",
                                               "Purchase date",  "Insurance expiry date",
                                               "Asset location", "Item Purchased at",
                                               "Manufacturer",   "Model or make",
                                               "Has Warranty",   "Warranty expiry date",
                                               "Serial Number",  "Website",
                                               "Quantity",       "Cost/item",
                                               "Total Cost",     "Image File 1",
                                               "Image File 2",   "Image File 3"};
    std::vector<wxString> list_titles = tree_titles;
    std::swap(list_titles[3], list_titles[4]);  // the report list has the location first
    ASSERT_EQ(tree_titles.size(), static_cast<size_t>(kTreeColBlank));
    ASSERT_EQ(list_titles.size(), static_cast<size_t>(kListColumnCount));
    for (size_t c = 0; c < tree_titles.size(); ++c) {
        EXPECT_EQ(tree_titles[c], kTreeViewColumns[c].title) << c;
        EXPECT_EQ(list_titles[c], kListViewColumns[c].title) << c;
        // Only the warranty flag is hidden: its date column says it.
        EXPECT_EQ(tree_titles[c] == "Has Warranty", kTreeViewColumns[c].hidden) << c;
        EXPECT_EQ(list_titles[c] == "Has Warranty", kListViewColumns[c].hidden) << c;
    }

    // Every field but the insured flag is under the heading of its name in both views.
    auto model = NewTreeModel();
    // Each field gets "field N" after its own number, so a column showing the wrong field shows
    // the wrong number.
    AssetValues values("field 0");
    for (int field = 1; field < kAssetFieldCount; ++field) {
        values.Set(static_cast<AssetField>(field), wxString::Format("field %d", field));
    }
    // Insured and Warranty repeat the texts of fields 5 and 10, the two expiries, so those columns
    // show them rather than placeholders; amounts 2 and 3 make a column with no field show the
    // total, 2 × 3 = 6.
    values.Insured("field 5").Warranty("field 10").Amount("2", "3");
    MyAssetTreeModelNode* asset = AppendAssetTo(*model, 0, values);
    // Each tree column must appear in the list by title, with the same field and kind, so the two
    // views read one field the same way.
    for (unsigned c = 0; c < kTreeColBlank; ++c) {
        const ViewColumn& column = kTreeViewColumns[c];
        const wxString shown = ValueOf(*model, asset, c);
        if (column.field == kNoField) {
            EXPECT_EQ("6", shown) << column.title;
        } else {
            EXPECT_EQ(asset->Field(column.field), shown) << column.title;
        }
        bool listed = false;
        for (const ViewColumn& list_column : kListViewColumns) {
            if (wxString(list_column.title) == column.title) {
                EXPECT_EQ(column.field, list_column.field) << column.title;
                EXPECT_EQ(column.kind, list_column.kind) << column.title;
                listed = true;
            }
        }
        EXPECT_TRUE(listed) << column.title;
    }
}

// 19 read columns: the eighteen headings plus kTreeColBlank; the total is 3 × 2.5 = 7.5.
TEST(TreeAdapter, ReadColumnsFollowTheirOwnNumbering) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* asset = AppendAssetTo(*model, 3, TestAsset("Radio", "3", "2.5"));
    asset->m_location = "kitchen";
    asset->m_image_file1 = "one.png";
    EXPECT_EQ(19u, model->GetColumnCount());
    EXPECT_EQ("string", model->GetColumnType(kTreeColPurchasedAt));
    EXPECT_EQ("Radio", ValueOf(*model, asset, kTreeColName));
    EXPECT_EQ("01/02/2030", ValueOf(*model, asset, kTreeColInsuranceExpiry));
    EXPECT_EQ("kitchen", ValueOf(*model, asset, kTreeColLocation));
    EXPECT_EQ("7.5", ValueOf(*model, asset, kTreeColTotalCost));
    EXPECT_EQ("one.png", ValueOf(*model, asset, kTreeColImageFile1));

    // The stored expiry stays, but an uninsured asset shows "Not insured".
    asset->m_insured = "No";
    EXPECT_EQ("01/02/2030", asset->m_insurance_expiry);
    EXPECT_EQ("Not insured", ValueOf(*model, asset, kTreeColInsuranceExpiry));

    // Reading the blank column writes nothing, so the variant keeps its earlier text.
    wxVariant untouched("keep");
    model->GetValue(untouched, wxDataViewItem(asset), kTreeColBlank);
    EXPECT_EQ("keep", untouched.GetString());
}

// The toolkit's cell write keeps its own numbering: the read columns without the total, so
// 3 is the insurance expiry, 14 image file 1 and 16 the last.
TEST(TreeAdapter, SetValueUsesTheWriteNumbering) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* asset = AppendAssetTo(*model, 3, TestAsset("Radio"));
    const wxDataViewItem item(asset);
    constexpr unsigned kInsuranceExpiry = 3;
    constexpr unsigned kImageFile1 = 14;
    constexpr unsigned kImageFile3 = 16;

    // The written text decides the flag: the "Not insured" placeholder sets it to "No", while an
    // empty text or a date set it to "Yes", and a date is stored as the expiry.
    EXPECT_TRUE(model->SetValue(wxVariant(wxString("Not insured")), item, kInsuranceExpiry));
    EXPECT_EQ("No", asset->m_insured);
    EXPECT_EQ("Not insured", asset->m_insurance_expiry);
    EXPECT_TRUE(model->SetValue(wxVariant(wxString("")), item, kInsuranceExpiry));
    EXPECT_EQ("Yes", asset->m_insured);
    EXPECT_TRUE(model->SetValue(wxVariant(wxString("05/06/2032")), item, kInsuranceExpiry));
    EXPECT_EQ("Yes", asset->m_insured);
    EXPECT_EQ("05/06/2032", asset->m_insurance_expiry);

    EXPECT_TRUE(model->SetValue(wxVariant(wxString("front.jpg")), item, kImageFile1));
    EXPECT_EQ("front.jpg", asset->m_image_file1);
    EXPECT_TRUE(model->SetValue(wxVariant(wxString("back.jpg")), item, kImageFile3));
    EXPECT_EQ("back.jpg", asset->m_image_file3);

    // Past image file 3 the write numbering ends, so columns 17 and 18 are refused with false and
    // no field changes.
    const AssetFieldValues before = asset->Fields();
    EXPECT_FALSE(model->SetValue(wxVariant(wxString("x")), item, kImageFile3 + 1));
    EXPECT_FALSE(model->SetValue(wxVariant(wxString("x")), item, kImageFile3 + 2));
    EXPECT_EQ(before, asset->Fields());
}

// The leading number of each text is used and the rest ignored ("2 pcs" × "3.50" = 7), while
// empty, unreadable or out-of-range input gives "0"; the product is printed in full, so 1000 ×
// 1999.99 reads 1999990 and 3 × 0.1 reads 0.3.
TEST(TotalCost, ShowsTheExactAmountWithoutExponentOrTrailingZeros) {
    struct Case {
        const char* quantity;
        const char* cost;
        const char* total;
    };
    const Case cases[] = {
        {"3", "2.5", "7.5"},
        {"2", "10", "20"},
        {"3", "19.99", "59.97"},
        {"", "5", "0"},
        {"10", "199999", "1999990"},
        {"1", "1234567", "1234567"},
        {"1000", "1999.99", "1999990"},
        {"1", "123456789012.34", "123456789012.34"},
        {"3", "0.1", "0.3"},
        {"1", "0.00001", "0.00001"},
        {"-1", "0", "0"},
        {"2 pcs", "3.50", "7"},
        {"  4", "1.25 each", "5"},
        {"abc", "3", "0"},
        {"2", "abc", "0"},
        {"99999999999999999999999", "2", "0"},  // out of range for a long
        {"2", "1e999", "0"},                    // out of range for a double
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.total, FormatTotalCost(c.quantity, c.cost))
            << "quantity \"" << c.quantity << "\" cost \"" << c.cost << "\"";
    }
}

// The year's leap rule is checked: 1900 is not a leap year, being a century, while 2000 is; a day
// 0, month 13, year 0 or a missing part fails, and single-digit day and month are accepted.
TEST(DateTexts, CalendarDatesFollowTheMonthLengthsAndLeapYears) {
    const std::pair<const char*, bool> cases[] = {
        {"29/02/2024", true},  {"29/02/2023", false}, {"29/02/1900", false}, {"29/02/2000", true},
        {"31/04/2020", false}, {"30/04/2020", true},  {"00/05/2020", false}, {"05/13/2020", false},
        {"01/01/0", false},    {"aa/bb/cccc", false}, {"01/01", false},      {"3/4/2011", true},
    };
    for (const auto& [text, valid] : cases) {
        EXPECT_EQ(valid, IsCalendarDate(SplitDateText(text))) << text;
    }
}

// Categories ignore both the column and the direction: Art stays before Vehicle when descending
// and on the total column.
TEST(TreeAdapter, CategoriesSortByAscendingNameInBothDirections) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* art = model->GetCategory(1);
    MyAssetTreeModelNode* vehicle = model->GetCategory(11);
    const wxDataViewItem a(art), v(vehicle);
    for (unsigned column : {kTreeColName, kTreeColTotalCost}) {
        for (bool ascending : {true, false}) {
            EXPECT_LT(model->Compare(a, v, column, ascending), 0);
            EXPECT_GT(model->Compare(v, a, column, ascending), 0);
        }
    }
    // Equal names are ordered by address, the same way every time.
    vehicle->m_asset_name = art->m_asset_name;
    // With equal names the address decides, so the result is never 0; swapping the items and the
    // direction only negates it, and another column gives the same answer.
    const int forward = model->Compare(a, v, kTreeColName, true);
    EXPECT_NE(0, forward);
    EXPECT_EQ(-forward, model->Compare(v, a, kTreeColName, false));
    EXPECT_EQ(forward, model->Compare(a, v, kTreeColPurchasedAt, false));
}

// On the total column 100 sorts after 20, as numbers would, though "100" comes before "20" as
// text.
TEST(TreeAdapter, AssetsSortByColumnValueAndDirection) {
    auto model = NewTreeModel();
    MyAssetTreeModelNode* hundred = AppendAssetTo(*model, 4, TestAsset("b", "1", "100"));
    MyAssetTreeModelNode* twenty = AppendAssetTo(*model, 4, TestAsset("a", "1", "20"));
    const wxDataViewItem h(hundred), t(twenty);
    // Totals compare as numbers: 20 before 100.
    EXPECT_GT(model->Compare(h, t, kTreeColTotalCost, true), 0);
    EXPECT_LT(model->Compare(h, t, kTreeColTotalCost, false), 0);
    EXPECT_GT(model->Compare(h, t, kTreeColName, true), 0);
    EXPECT_LT(model->Compare(h, t, kTreeColName, false), 0);
    // Equal texts fall back to the node addresses, reversed when descending.
    twenty->m_asset_name = "b";
    // Equal names still never compare as 0: the address order breaks the tie and is negated when
    // descending, so the order stays strict.
    const int forward = model->Compare(h, t, kTreeColName, true);
    EXPECT_NE(0, forward);
    EXPECT_EQ(-forward, model->Compare(h, t, kTreeColName, false));
}

// A fixed grid of 1000 empty rows; only the description column holds an icon and text, the rest
// plain strings.
TEST(ListModel, HoldsAThousandRowsOfEighteenTextColumnsAndRefusesOutOfRange) {
    wxObjectDataPtr<MyListModel> list(new MyListModel);
    EXPECT_EQ(1000u, list->GetRowCount());
    EXPECT_EQ(1000u, list->GetCount());
    EXPECT_EQ(18u, list->GetColumnCount());
    EXPECT_EQ("wxDataViewIconText", list->GetColumnType(kListColDescription));
    EXPECT_EQ("string", list->GetColumnType(kListColName));

    wxVariant value;
    list->GetValueByRow(value, 999, kListColImageFile3);
    EXPECT_EQ("", value.GetString());

    EXPECT_TRUE(list->SetValueByRow(wxVariant(wxString("last")), 999, kListColImageFile3));
    EXPECT_TRUE(list->SetValueByRow(wxVariant(wxString("first")), 0, kListColName));
    // Row 1000 and column kListColumnCount + 1 lie outside the grid, so the writes return false
    // and leave it as it was.
    EXPECT_FALSE(list->SetValueByRow(wxVariant(wxString("x")), 1000, kListColName));
    EXPECT_FALSE(list->SetValueByRow(wxVariant(wxString("x")), 5, kListColumnCount + 1));
    list->GetValueByRow(value, 999, kListColImageFile3);
    EXPECT_EQ("last", value.GetString());
    list->GetValueByRow(value, 0, kListColName);
    EXPECT_EQ("first", value.GetString());

    // Reading a column past the last leaves the variant untouched, and no write changes the row
    // count.
    wxVariant untouched("keep");
    list->GetValueByRow(untouched, 0, kListColumnCount + 1);
    EXPECT_EQ("keep", untouched.GetString());
    EXPECT_EQ(1000u, list->GetRowCount());
}

}  // namespace
