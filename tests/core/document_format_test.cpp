// The .cbk reader and writer: round trips, the exact layout, encodings, every kind of
// damaged file, and a replay of the fuzz corpus.
#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"
#include "core/model/asset_tree.h"
#include "support/files.h"
#include "support/model.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

#include <gtest/gtest.h>

namespace {

// Each item in a document is followed by this single byte. Items and End append it, and a name
// that contains it is written without it (see the test of UTF-8 text).
const std::string kItemEnd("\x02");
// The second item of every document. A file whose second item differs, or that ends inside it,
// reads as kNotDocument and leaves the tree untouched.
const std::string kSignature(
    "\x04\x05\x06\x07"
    "cbk\x05\x06\x07");
// Written as the last item, after the final record. A file that stops before it, or inside it, is
// kDamaged with "ends early".
const std::string kEndMarker(
    "\x04\x05\x06\x07"
    "eof\x05\x06\x07");
// The first item of every document, before the signature.
const std::string kWarning =
    "WARNING - EDITING THIS FILE MANUALLY MAY CORRUPT THE FILE AND MAY MAKE IT UNREADABLE";

using Model = ModelPtr;

// Joins the items, each followed by kItemEnd. An empty item still adds the terminator, so
// Items({""}) is one byte long and an empty list gives an empty string.
std::string Items(std::initializer_list<std::string> items) {
    std::string bytes;
    for (const std::string& item : items) {
        bytes += item + kItemEnd;
    }
    return bytes;
}

// The defaults match the product and version in Head, so Write of a default tree can be compared
// byte for byte with Head() + ... + End(). When the writer refuses, EXPECT_TRUE fails the test,
// yet the stream's bytes are still returned; test 467 shows they are empty then.
std::string Write(const AssetTree& model, const wxString& product = "Chattelbook",
                  const wxString& version = "2.1") {
    std::ostringstream out;
    EXPECT_TRUE(WriteAssetDocument(out, model, DocumentHeader{product, version}));
    return out.str();
}

// Wraps the bytes in a string stream, so each test can read a hand-built byte string into the
// given tree.
ReadResult Read(const std::string& bytes, AssetTree& model) {
    std::istringstream in(bytes);
    return ReadAssetDocument(in, model);
}

// Builds field values with the given name, then applies Amount("1", "10") from the support
// helpers.
AssetFieldValues Values(const wxString& name) {
    return AssetValues(name).Amount("1", "10");
}

// A header and the fifteen default categories, without assets or end marker.
std::string Head(const std::string& count = "15") {
    // The count is written exactly as given. Tests can therefore place "16", "-1", "x" or a 33-bit
    // number where a count belongs.
    std::string bytes =
        Items({kWarning, kSignature, "Chattelbook", "2.1", "Assets", "Cat count", count});
    // strtol takes the leading digits: "x" gives 0, so no names follow, and "-1" gives a negative
    // n, so no names follow either.
    const long n = std::strtol(count.c_str(), nullptr, 10);
    // Stops at the smaller of n and the table size. For "16" only 15 names are written, and for
    // "4294967297" also 15, so the count disagrees with what follows.
    for (long k = 0; k < n && k < kDefaultCategoryCount; ++k) {
        bytes += std::string(kDefaultCategoryNames[k]) + kItemEnd;
    }
    return bytes;
}

// One record as the writer lays it out for a plain asset: the marker, the category index, then the
// fields in file order. The name is the third item and the text fields are empty. Insured is "No"
// and warranty is "No", each followed by its fixed text, and "1" and "0" sit where test 118 shows
// fields 13 and 14.
std::string Record(const std::string& category, const std::string& name) {
    return Items({"new_asset",
                  category,
                  name,
                  "",
                  "",
                  "No",
                  "Asset not insured",
                  "",
                  "",
                  "",
                  "",
                  "No",
                  "Asset has no warranty",
                  "",
                  "",
                  "1",
                  "0",
                  "",
                  "",
                  ""});
}

// The end marker as a single item.
std::string End() {
    return kEndMarker + kItemEnd;
}

// What a field holds after a save and an open.
wxString Reread(const MyAssetTreeModelNode& node, int field) {
    // Only an exact kYes survives a save. Anything else, such as lower-case "yes", comes back as
    // kNo.
    if (field == kFieldInsured) {
        return node.m_insured == kYes ? kYes : kNo;
    }
    // Without an exact kYes warranty flag, the expiry is written as the fixed no-warranty text,
    // whatever the node held.
    if (field == kFieldWarrantyExpiry && node.m_has_warranty != kYes) {
        return kHasNoWarranty;
    }
    // Every other field comes back as stored.
    return node.Field(field);
}

// A fresh tree has the fifteen default categories and no assets, so its bytes are exactly the head
// and the end marker.
TEST(DocumentFormat, EmptyDocumentIsHeaderCategoriesAndEndMarker) {
    Model model = NewModel();
    EXPECT_EQ(Head() + End(), Write(*model));

    // A tree without categories is written with a count of 0 and reads back as the defaults.
    model->DeleteCategories();
    // With no categories the count item is "0" and no names follow.
    const std::string empty = Write(*model);
    EXPECT_EQ(Head("0") + End(), empty);
    Model reread = NewModel();
    EXPECT_EQ(ReadStatus::kOk, Read(empty, *reread).status);
    // Reading a count of 0 still leaves all fifteen defaults in the tree. Index 11 of the default
    // table is "Vehicle".
    ASSERT_EQ(15u, reread->GetRootNode()->GetChildren().size());
    EXPECT_EQ("Vehicle", reread->GetRootNode()->GetChildren()[11]->m_asset_name);
}

TEST(DocumentFormat, RecordsKeepTheirOddOrderAndFileOnlyTexts) {
    Model model = NewModel();
    AssetFieldValues values;
    // Each field gets a distinct text "f<number>", so the expected bytes show where each field
    // lands in the file.
    for (int field = 0; field < kAssetFieldCount; ++field) {
        values[field] = wxString::Format("f%d", field);
    }
    values[kFieldInsured] = "yes";  // lower case: not insured
    // Lower-case "yes" is written for the warranty flag as given. Its expiry is still replaced by
    // the fixed text, since the flag is not exactly kYes.
    values[kFieldHasWarranty] = "yes";
    AppendAssetTo(*model, 3, values);
    // In file order f3 comes before the insurance items and f2 after them. f4, f5, f9 and f10
    // never appear: their places hold the two flags and their fixed texts.
    const std::string expected = Head() +
                                 Items({"new_asset",
                                        "3",
                                        "f0",
                                        "f1",
                                        "f3",
                                        "No",
                                        "Asset not insured",
                                        "f2",
                                        "f6",
                                        "f7",
                                        "f8",
                                        "yes",
                                        "Asset has no warranty",
                                        "f11",
                                        "f12",
                                        "f13",
                                        "f14",
                                        "f15",
                                        "f16",
                                        "f17"}) +
                                 End();
    EXPECT_EQ(expected, Write(*model));
}

TEST(DocumentFormat, LargeDocumentSavesAndReopensToTheSameTreeAndBytes) {
    Model model = NewModel();
    // A category name mixing Latin, symbols and CJK checks that category names take the same
    // encoding path as asset values.
    model->GetCategory(12)->m_asset_name = L"Münzen & Briefmarken 切手";
    wxString description;
    // Mixed CRLF and LF line ends must reach the file and come back unchanged inside one value.
    while (description.length() < 5000) {
        description += L"Zeile mit Umlauten äöü und €\r\nnext line\n";
    }
    // Cut to exactly 5000 characters, so the description's length does not depend on the pattern.
    description.Truncate(5000);
    const int kAssets = 800;
    for (int i = 0; i < kAssets; ++i) {
        AssetFieldValues values = Values(wxString::Format(L"Asset %d — ✓ Ωmega", i));
        values[kFieldDescription] = i == 0 ? description : wxString("short");
        // Three insured cases per three assets: exact "Yes", lower-case "yes" (saved as not
        // insured) and "No".
        values[kFieldInsured] = i % 3 == 0 ? "Yes" : (i % 3 == 1 ? "yes" : "No");
        values[kFieldInsuranceExpiry] = "01/02/2030";
        values[kFieldHasWarranty] = i % 2 == 0 ? "Yes" : "No";
        values[kFieldWarrantyExpiry] = "03/04/2031";
        values[kFieldImageFile1] = L"/home/ånna/pictures/ring.png";
        // Assets go round-robin over the categories: asset i lands in category i % 15. With 800
        // assets, categories 0 to 4 get 54 each and the other ten get 53.
        MyAssetTreeModelNode* node = AppendAssetTo(*model, i % kDefaultCategoryCount, values);
        if (i == 5) {
            node->m_warranty_expiry = kNoWarranty;  // as an edit leaves it
        }
    }
    const std::string first = Write(*model, "Chattelbook", "2.1");

    Model reread = NewModel();
    const ReadResult result = Read(first, *reread);
    ASSERT_EQ(ReadStatus::kOk, result.status) << result.message;
    EXPECT_EQ(static_cast<size_t>(kAssets), result.assets_read);
    EXPECT_EQ("Chattelbook", result.header.product);
    EXPECT_EQ("2.1", result.header.version);
    const auto& before = model->GetRootNode()->GetChildren();
    const auto& after = reread->GetRootNode()->GetChildren();
    ASSERT_EQ(before.size(), after.size());
    // The expected side goes through Reread, so only the changes a save makes on purpose are
    // allowed.
    for (size_t c = 0; c < before.size(); ++c) {
        EXPECT_EQ(before[c]->m_asset_name, after[c]->m_asset_name);
        ASSERT_EQ(before[c]->GetChildren().size(), after[c]->GetChildren().size());
        for (size_t a = 0; a < before[c]->GetChildren().size(); ++a) {
            for (int field = 0; field < kAssetFieldCount; ++field) {
                EXPECT_EQ(Reread(*before[c]->GetChildren()[a], field),
                          after[c]->GetChildren()[a]->Field(field))
                    << "category " << c << " asset " << a << " field " << field;
            }
        }
    }
    // Category 0's first asset is asset 0, the one with the 5000-character description.
    EXPECT_EQ(description, after[0]->GetChildren()[0]->m_description);
    // Category 1's first asset is asset 1, with lower-case "yes". It is read back as not insured,
    // and its insurance expiry reads as "Not insured" rather than the date.
    EXPECT_EQ("Not insured", after[1]->GetChildren()[0]->m_insurance_expiry);
    // Save, open and save again gives identical bytes, as long as the header read is passed back
    // to the writer.
    EXPECT_EQ(first, Write(*reread, result.header.product, result.header.version));
}

TEST(DocumentFormat, TextIsUtf8AndTheTerminatorNeverReachesAValue) {
    Model model = NewModel();
    // The terminator byte inside a name must not split the item. It is dropped on writing, as the
    // search at 207 shows "Café ✓" between two terminators.
    model->GetCategory(0)->m_asset_name = wxString::FromUTF8("Café\x02 ✓");
    AssetFieldValues values = Values(wxString(wxUniChar(0xD800)) + "x");  // a lone surrogate
    AppendAssetTo(*model, 0, values);
    const std::string bytes = Write(*model);
    EXPECT_NE(std::string::npos, bytes.find("\x02"
                                            "Caf\xC3\xA9 \xE2\x9C\x93\x02"));
    // The lone surrogate cannot be encoded in UTF-8. It is written as the UTF-8 bytes of U+FFFD,
    // followed by the "x".
    EXPECT_NE(std::string::npos, bytes.find("\x02\xEF\xBF\xBDx\x02"));

    Model reread = NewModel();
    ASSERT_EQ(ReadStatus::kOk, Read(bytes, *reread).status);
    EXPECT_EQ(wxString::FromUTF8("Café ✓"), reread->GetCategory(0)->m_asset_name);
}

TEST(DocumentFormat, ItemsThatAreNotUtf8AreReadAsWindows1252) {
    struct Case {
        std::string bytes;
        const char* utf8;
    };
    // Each case pairs raw item bytes with the text expected after decoding. Bytes that are not
    // valid UTF-8 are taken as Windows-1252, byte by byte.
    const Case cases[] = {
        {"Caf\xE9 \x80 \x93quoted\x94", "Café € “quoted”"},
        {"\x81\x8D\x8F\x90\x9D",
         "\xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D"},  // undefined bytes kept
        {"\xC0\xAF", "À¯"},                            // overlong form
        {"\xED\xA0\x80", "í\xC2\xA0€"},                // encoded surrogate
        {"Stra\xC3\x9F"
         "e",
         "Straße"},     // valid UTF-8 stays UTF-8
        {"\xC3", "Ã"},  // cut-off sequence
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utf8);
        // DecodeFileText alone must give the expected text.
        EXPECT_EQ(wxString::FromUTF8(c.utf8), DecodeFileText(c.bytes));
        // A non-empty item never decodes to an empty string, even when it is not valid UTF-8.
        EXPECT_FALSE(DecodeFileText(c.bytes).empty());

        Model model = NewModel();
        // A one-category file whose only category name and asset name are both the raw bytes.
        // Header items and record items must decode the same way.
        const std::string file =
            Items({kWarning, kSignature, "P", "V", "Assets", "Cat count", "1", c.bytes}) +
            Record("0", c.bytes) + End();
        ASSERT_EQ(ReadStatus::kOk, Read(file, *model).status);
        EXPECT_EQ(wxString::FromUTF8(c.utf8), model->GetCategory(0)->m_asset_name);
        EXPECT_EQ(wxString::FromUTF8(c.utf8),
                  model->GetCategory(0)->GetChildren()[0]->m_asset_name);
    }
}

TEST(DocumentFormat, HeaderValuesAndShortCategoryCountsAreKept) {
    Model model = NewModel();
    // Only two category names are given. The other thirteen categories must come from the default
    // table.
    const std::string file = Items({kWarning, kSignature, "Other product", "1.0", "Assets",
                                    "Cat count", "2", "Coins", "Stamps"}) +
                             Record("1", "Penny Black") + End();
    const ReadResult result = Read(file, *model);
    ASSERT_EQ(ReadStatus::kOk, result.status);
    EXPECT_EQ("Other product", result.header.product);
    EXPECT_EQ("1.0", result.header.version);
    EXPECT_EQ("Stamps", model->GetCategory(1)->m_asset_name);
    // Index 2 keeps its default name, since the file named only 0 and 1.
    EXPECT_EQ("Computer Software", model->GetCategory(2)->m_asset_name);
    EXPECT_EQ("Penny Black", model->GetCategory(1)->GetChildren()[0]->m_asset_name);
    // A short count never shrinks the tree below fifteen categories.
    EXPECT_EQ(15u, model->GetRootNode()->GetChildren().size());
}

// A stream whose reads fail after some bytes, as a disk that cannot be read.
class FailingBuffer : public std::streambuf {
public:
    // The whole byte string is the get area from the start, so the reader gets these bytes without
    // calling underflow.
    explicit FailingBuffer(std::string bytes) : m_bytes(std::move(bytes)) {
        setg(m_bytes.data(), m_bytes.data(), m_bytes.data() + m_bytes.size());
    }

protected:
    // Called only once the bytes are used up. It throws instead of returning end of file, so the
    // reader sees a failed read rather than a short file.
    int_type underflow() override { throw std::runtime_error("read error"); }

private:
    std::string m_bytes;
};

TEST(DocumentFormat, DamagedFilesStopAndSayWhatHappened) {
    // One valid record, used to build files that break after a known number of assets.
    const std::string one = Record("0", "first");
    struct Case {
        const char* what;
        std::string bytes;
        ReadStatus status;
        size_t assets_read;
        const char* message;
    };
    // Each case gives the bytes, the status expected, how many assets must be kept, and a part of
    // the message. "huge count" is outside a 32-bit range and is reported as not a number rather
    // than as out of range.
    const Case cases[] = {
        {"empty file", "", ReadStatus::kNotDocument, 0, "not an asset document"},
        {"other signature", Items({kWarning, "\x04\x05\x06\x07xyz\x05\x06\x07"}),
         ReadStatus::kNotDocument, 0, "not an asset document"},
        {"ends inside the signature", kWarning + kItemEnd + "\x04\x05", ReadStatus::kNotDocument, 0,
         "not an asset document"},
        {"ends after the signature", Items({kWarning, kSignature}), ReadStatus::kDamaged, 0,
         "ends early, at the product name"},
        {"count larger than the categories", Head("16"), ReadStatus::kDamaged, 0,
         "category count 16 is outside 0 to 15"},
        {"negative count", Head("-1"), ReadStatus::kDamaged, 0,
         "category count -1 is outside 0 to 15"},
        {"huge count", Head("4294967297"), ReadStatus::kDamaged, 0, "is not a number"},
        {"count not a number", Head("x"), ReadStatus::kDamaged, 0, "is not a number"},
        {"index past the table", Head() + one + Record("15", "x") + End(), ReadStatus::kDamaged, 1,
         "asset 2 has the category index \"15\", outside 0 to 14"},
        {"negative index", Head() + Record("-1", "x") + End(), ReadStatus::kDamaged, 0,
         "category index \"-1\", outside 0 to 14"},
        {"index not a number", Head() + Record("", "x") + End(), ReadStatus::kDamaged, 0,
         "category index \"\""},
        {"missing Assets", Items({kWarning, kSignature, "P", "V", "Asset"}), ReadStatus::kDamaged,
         0, "keyword \"Assets\" is missing (found \"Asset\")"},
        {"missing Cat count", Items({kWarning, kSignature, "P", "V", "Assets", "count"}),
         ReadStatus::kDamaged, 0, "keyword \"Cat count\" is missing"},
        {"missing new_asset", Head() + one + one + Items({"old_asset"}) + End(),
         ReadStatus::kDamaged, 2, "asset 3 does not start with \"new_asset\""},
        {"ends inside a record", Head() + one + one.substr(0, 30), ReadStatus::kDamaged, 1,
         "ends early, at asset 2"},
        {"ends without end marker", Head() + one, ReadStatus::kDamaged, 1,
         "ends early, at asset 2"},
        {"end marker cut off", Head() + one + kEndMarker, ReadStatus::kDamaged, 1,
         "ends early, at asset 2"},
    };
    // Category 0 is renamed first, so each case can tell whether the reader reset the tree.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model = NewModel();
        model->GetCategory(0)->m_asset_name = "Untouched";
        const ReadResult result = Read(c.bytes, *model);
        EXPECT_EQ(c.status, result.status);
        EXPECT_EQ(c.assets_read, result.assets_read);
        // Assets read before the damage stay in the tree. Their number matches assets_read.
        EXPECT_EQ(c.assets_read, model->CountAssets());
        EXPECT_NE(wxNOT_FOUND, result.message.Find(c.message)) << result.message;
        ASSERT_EQ(15u, model->GetRootNode()->GetChildren().size());
        // A file without the signature leaves the tree as it was; any other has the defaults.
        EXPECT_EQ(c.status == ReadStatus::kNotDocument ? "Untouched" : "Antiques",
                  model->GetCategory(0)->m_asset_name);
    }

    // A read error is not a damaged file.
    FailingBuffer buffer(Head() + one);
    // The stream reads through the buffer, so its exception happens inside ReadAssetDocument.
    std::istream in(&buffer);
    Model model = NewModel();
    const ReadResult result = ReadAssetDocument(in, *model);
    EXPECT_EQ(ReadStatus::kUnreadable, result.status);
    // The record before the failed read is kept and counted.
    EXPECT_EQ(1u, result.assets_read);
}

// An input of any length: the head, then the pattern over and over for `length` bytes,
// made as it is read, so a test can offer gigabytes without holding them.
class EndlessInput : public std::streambuf {
public:
    // The head is the first get area. m_given starts at its size because those bytes are already
    // handed out.
    EndlessInput(std::string head, std::string pattern, size_t length)
        : m_head(std::move(head)),
          m_pattern(std::move(pattern)),
          m_left(length),
          m_given(m_head.size()) {
        setg(m_head.data(), m_head.data(), m_head.data() + m_head.size());
    }
    // Bytes handed to the reader so far.
    size_t Taken() const { return m_given - static_cast<size_t>(egptr() - gptr()); }

protected:
    int_type underflow() override {
        // Once length pattern bytes are made, the input ends.
        if (m_left == 0) {
            return traits_type::eof();
        }
        // Whole copies of the pattern are appended until the chunk holds at least 4096 bytes. With
        // "junk" that is 1024 copies and 4096 bytes. A pattern longer than 4096 bytes fills one
        // chunk by itself, and the last piece may be a partial copy.
        constexpr size_t kChunk = 4096;
        // The chunk is rebuilt each time, so memory stays near one chunk however much is read.
        m_chunk.clear();
        while (m_chunk.size() < kChunk && m_left > 0) {
            const size_t piece = std::min(m_left, m_pattern.size());
            m_chunk.append(m_pattern, 0, piece);
            m_left -= piece;
        }
        setg(m_chunk.data(), m_chunk.data(), m_chunk.data() + m_chunk.size());
        // m_given counts every byte placed in a get area. Taken subtracts the part of the current
        // area that has not been read yet.
        m_given += m_chunk.size();
        // Returns the first byte without moving past it, as underflow must.
        return traits_type::to_int_type(m_chunk[0]);
    }

private:
    // Served first, before any pattern byte.
    std::string m_head;
    std::string m_pattern;
    // The current get area. It is overwritten by each underflow.
    std::string m_chunk;
    // Pattern bytes still to be made.
    size_t m_left;
    // Bytes placed in get areas so far, the head included.
    size_t m_given;
};

// Junk of any size is refused after a bounded number of bytes: a file that is no document
// within its first bytes, a document that runs on within one item or the file limit.
TEST(DocumentFormat, EndlessInputIsRefusedWithinTheLimits) {
    // Three gigabytes, far more than any limit, so a pass shows that the reader stops on its own.
    constexpr size_t kThreeGigabytes = size_t{3} << 30;
    const std::string record = Record("0", "again");
    struct Case {
        const char* what;
        std::string head;
        std::string pattern;
        ReadStatus status;
        const char* message;
        size_t most_taken;
    };
    // most_taken bounds how far the reader may read. For "long signature" it is the warning, its
    // terminator, the signature and one byte more. For endless records it is the head plus 801
    // records. For category names each name is kMaxItemBytes bytes, so only the document limit can
    // stop it.
    const Case cases[] = {
        {"junk without a terminator", "", "junk", ReadStatus::kNotDocument, "not an asset document",
         kMaxWarningBytes + 1},
        {"junk made of terminators", "", "\x02", ReadStatus::kNotDocument, "not an asset document",
         2},
        {"long signature", kWarning + kItemEnd + kSignature, "x", ReadStatus::kNotDocument,
         "not an asset document", kWarning.size() + kSignature.size() + 2},
        {"a header, then one endless value", Items({kWarning, kSignature}), "x",
         ReadStatus::kDamaged, "the product name is longer than the 1048576 bytes",
         kMaxItemBytes + 200},
        {"an endless run of records", Head(), record, ReadStatus::kDamaged, "more than 800 assets",
         Head().size() + (kMaxAssetsPerDocument + 1) * record.size()},
        {"an endless run of category names",
         Items({kWarning, kSignature, "P", "V", "Assets", "Cat count", "15"}),
         std::string(kMaxItemBytes, 'n') + kItemEnd, ReadStatus::kDamaged,
         "past 8 MB, more than a document may hold, at category name 8", kMaxDocumentBytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EndlessInput input(c.head, c.pattern, kThreeGigabytes);
        std::istream in(&input);
        Model model = NewModel();
        const ReadResult result = ReadAssetDocument(in, *model);
        EXPECT_EQ(c.status, result.status);
        EXPECT_NE(wxNOT_FOUND, result.message.Find(c.message)) << result.message;
        // Taken counts only bytes actually consumed, not bytes merely made.
        EXPECT_LE(input.Taken(), c.most_taken);
    }

    // Valid records of the largest size never get past the file limit.
    AssetFieldValues values = Values("big");
    // A description of exactly kMaxItemBytes bytes is allowed on its own, so each repeated record
    // is valid by itself.
    values[kFieldDescription] = std::string(kMaxItemBytes, 'd');
    Model big = NewModel();
    AppendAssetTo(*big, 0, values);
    std::string huge_record = Write(*big);
    const size_t from = Head().size();
    // Drops Head() and End() from the one-asset document. This works because the default header
    // and category names match Head().
    huge_record = huge_record.substr(from, huge_record.size() - from - End().size());
    EndlessInput input(Head(), huge_record, kThreeGigabytes);
    std::istream in(&input);
    Model model = NewModel();
    const ReadResult result = ReadAssetDocument(in, *model);
    EXPECT_EQ(ReadStatus::kDamaged, result.status);
    EXPECT_NE(wxNOT_FOUND, result.message.Find("past 8 MB")) << result.message;
    // Valid records never let the reader go past the document limit.
    EXPECT_LE(input.Taken(), kMaxDocumentBytes);
}

// The largest documents the format holds read whole: 800 records of 98-byte items, a
// value of the largest size, a file of exactly the largest size. One byte more is refused
// by the reader, and the writer refuses to make such a file.
TEST(DocumentFormat, TheLargestDocumentsReadAndLargerOnesAreNeitherReadNorWritten) {
    Model full = NewModel();
    // Every item is 98 bytes: the category names, every field, and the product and version at 458.
    const std::string item98(98, 'w');
    for (MyAssetTreeModelNode* category : full->GetRootNode()->GetChildren()) {
        category->m_asset_name = item98;
    }
    for (int i = 0; i < kMaxAssetsPerDocument; ++i) {
        AssetFieldValues values;
        for (wxString& value : values) {
            value = item98;
        }
        // Exact "Yes" on both flags, so the expiry values are written as given rather than as the
        // fixed texts.
        values[kFieldInsured] = "Yes";
        values[kFieldHasWarranty] = "Yes";
        AppendAssetTo(*full, i % kDefaultCategoryCount, values);
    }
    const std::string full_bytes = Write(*full, item98, item98);
    Model reread = NewModel();
    ReadResult result = Read(full_bytes, *reread);
    ASSERT_EQ(ReadStatus::kOk, result.status) << result.message;
    EXPECT_EQ(static_cast<size_t>(kMaxAssetsPerDocument), result.assets_read);
    // The fullest document reads whole and writes back to the same bytes.
    EXPECT_EQ(full_bytes, Write(*reread, result.header.product, result.header.version));

    // One asset more: the reader stops at it and the writer will not write it.
    AppendAssetTo(*full, 0, Values("one too many"));
    // DocumentLimitProblem names the first limit crossed, and the writer checks it before writing.
    EXPECT_EQ("it holds more than 800 assets",
              DocumentLimitProblem(*full, DocumentHeader{"P", "V"}));
    std::ostringstream refused;
    EXPECT_FALSE(WriteAssetDocument(refused, *full, DocumentHeader{"P", "V"}));
    // A refused write leaves the stream empty, not a partial document.
    EXPECT_TRUE(refused.str().empty());
    // Splices one more record in just before the end marker.
    const size_t end = full_bytes.size() - End().size();
    const std::string extra = Record("0", "one too many");
    result = Read(full_bytes.substr(0, end) + extra + End(), *NewModel());
    EXPECT_EQ(ReadStatus::kDamaged, result.status);
    // The first 800 assets are kept, and the 801st is refused.
    EXPECT_EQ(static_cast<size_t>(kMaxAssetsPerDocument), result.assets_read);

    // A value of the largest size, with a character of every UTF-8 length at its end.
    const wxString tail = L"é€😀";
    Model one = NewModel();
    AssetFieldValues values = Values("long");
    // kMaxItemBytes - 9 'x' characters plus the 9-byte tail: 1048567 + 9 gives exactly 1048576
    // bytes. A multi-byte character falls right at the limit.
    values[kFieldDescription] = wxString(kMaxItemBytes - 9, 'x') + tail;
    AppendAssetTo(*one, 3, values);
    // An empty string means no limit is crossed.
    EXPECT_EQ("", DocumentLimitProblem(*one, DocumentHeader{"P", "V"}));
    // reread still holds the 800-asset tree. Reading resets it, so category 3's first asset is the
    // long one.
    result = Read(Write(*one), *reread);
    ASSERT_EQ(ReadStatus::kOk, result.status) << result.message;
    EXPECT_EQ(values[kFieldDescription], reread->GetCategory(3)->GetChildren()[0]->m_description);
    // One more byte takes the value past the limit.
    one->GetCategory(3)->GetChildren()[0]->m_description += "x";
    EXPECT_EQ("a value of asset \"long\" is longer than the 1048576 bytes a value may take",
              DocumentLimitProblem(*one, DocumentHeader{"P", "V"}));
    // The name item is kMaxItemBytes + 1 bytes, so the reader stops at asset 1.
    const std::string too_long = Head() + Record("0", std::string(kMaxItemBytes + 1, 'x')) + End();
    result = Read(too_long, *reread);
    EXPECT_EQ(ReadStatus::kDamaged, result.status);
    EXPECT_NE(wxNOT_FOUND, result.message.Find("asset 1 is longer than")) << result.message;

    // A file of exactly the largest size: descriptions filled up to the last byte.
    Model largest = NewModel();
    constexpr int kBigAssets = 17;
    for (int i = 0; i < kBigAssets; ++i) {
        AppendAssetTo(*largest, i % kDefaultCategoryCount, Values("big"));
    }
    // The bytes left before the document limit, to be filled with description bytes.
    const size_t room = kMaxDocumentBytes - Write(*largest).size();
    auto& assets = largest->GetCategory(0)->GetChildren();
    for (int i = 0; i < kBigAssets; ++i) {
        // Asset i is child i / 15 of category i % 15. Assets 15 and 16 are the second children of
        // categories 0 and 1.
        MyAssetTreeModelNode* asset = largest->GetCategory(i % kDefaultCategoryCount)
                                          ->GetChildren()[i / kDefaultCategoryCount];
        // Each description gets room / 17 one-byte 'd' characters, and asset 0 also gets the
        // remainder. With a room of 100: sixteen assets get 5 each, asset 0 gets 5 + 15 = 20, and
        // the total is 100.
        asset->m_description = wxString(room / kBigAssets + (i == 0 ? room % kBigAssets : 0), 'd');
    }
    const std::string largest_bytes = Write(*largest);
    // Confirms the split filled the file to the last byte.
    ASSERT_EQ(kMaxDocumentBytes, largest_bytes.size());
    result = Read(largest_bytes, *reread);
    EXPECT_EQ(ReadStatus::kOk, result.status) << result.message;
    // assets[0] is asset 0, so one byte more goes past the limit.
    assets[0]->m_description += "d";
    EXPECT_EQ("it would take more than the 8 MB a document may hold",
              DocumentLimitProblem(*largest, DocumentHeader{"Chattelbook", "2.1"}));
    const size_t cut = largest_bytes.size() - End().size();
    // The "x" joins the last item, making the file one byte longer than the limit.
    result = Read(largest_bytes.substr(0, cut) + "x" + largest_bytes.substr(cut), *reread);
    EXPECT_EQ(ReadStatus::kDamaged, result.status);
    EXPECT_NE(wxNOT_FOUND, result.message.Find("past 8 MB")) << result.message;
}

// Every seed and every input that once crashed the reader: no fault under the sanitizers,
// and what was read writes and reads back to the same bytes.
TEST(DocumentFormat, FuzzCorpusAndRegressionsReadSafely) {
    size_t files = 0;
    for (const char* folder : {"corpus", "corpus-regressions"}) {
        // TEST_DATA_DIR comes from the build. A missing folder is skipped, but 548 still requires
        // that at least one file was read overall.
        const std::filesystem::path dir = std::filesystem::path(TEST_DATA_DIR) / folder;
        if (!std::filesystem::exists(dir)) {
            continue;
        }
        for (const auto& entry : std::filesystem::directory_iterator(dir)) {
            SCOPED_TRACE(entry.path().string());
            ++files;
            Model model = NewModel();
            const ReadResult result = Read(ReadFileBytes(entry.path()), *model);
            // The message is empty exactly when the status is kOk.
            EXPECT_EQ(result.status == ReadStatus::kOk, result.message.empty());
            // Without a header there is nothing to write back.
            if (!result.header_read) {
                continue;
            }
            // What was read, even from a damaged file, must write and read back without loss. The
            // second read gives the same asset count, and a third write gives the same bytes.
            const std::string written = Write(*model, result.header.product, result.header.version);
            Model again = NewModel();
            const ReadResult second = Read(written, *again);
            EXPECT_EQ(ReadStatus::kOk, second.status) << second.message;
            EXPECT_EQ(result.assets_read, second.assets_read);
            EXPECT_EQ(written, Write(*again, second.header.product, second.header.version));
        }
    }
    EXPECT_GT(files, 0u);
}

TEST(DocumentFormat, SeedFilesWrittenByTheWriterReadWhole) {
    // Each seed file with the number of assets it must hold.
    const std::pair<const char*, size_t> files[] = {{"three_assets.cbk", 3},
                                                    {"empty_document.cbk", 0},
                                                    {"few_categories.cbk", 1},
                                                    {"long_item.cbk", 1}};
    for (const auto& [name, assets] : files) {
        SCOPED_TRACE(name);
        const std::string bytes =
            ReadFileBytes(std::filesystem::path(TEST_DATA_DIR) / "corpus" / name);
        Model model = NewModel();
        const ReadResult result = Read(bytes, *model);
        EXPECT_EQ(ReadStatus::kOk, result.status) << result.message;
        EXPECT_EQ(assets, result.assets_read);
    }
}

}  // namespace
