// chattelbook-cli as a script would run it: exit codes, messages, the JSON and CSV shapes,
// and the export -> import -> export round trip.
#include "core/document/cbk_format.h"
#include "core/document/text_encoding.h"
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"
#include "support/cli.h"
#include "support/files.h"
#include "support/model.h"
#include "support/pictures.h"
#include "support/xlsx.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <locale.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <wx/datetime.h>

namespace fs = std::filesystem;

namespace {

// Prepared documents, found under the data folder the build passes in as TEST_DATA_DIR.
const fs::path kCorpus = fs::path(TEST_DATA_DIR) / "corpus";
// The eighteen asset fields in export order. A JSON asset has these keys plus total_cost, and the
// CSV headers below are built from them.
const std::vector<std::string> kFieldKeys = {
    "asset_name",       "description",   "purchase_date", "location", "insured",
    "insurance_expiry", "purchased_at",  "manufacturer",  "model",    "has_warranty",
    "warranty_expiry",  "serial_number", "website",       "quantity", "cost_per_item",
    "image_file1",      "image_file2",   "image_file3"};

// Wraps a text in single quotes for the POSIX shell. An inner quote closes the quoted text, adds
// an escaped quote and reopens, so it's becomes 'it'\''s'. Every other byte passes through
// unchanged, which is why file names that are not UTF-8 reach the program as given.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// exit_code stays -1 when the process did not end by exiting, for example when a signal killed it.
struct CliRun {
    int exit_code = -1;
    std::string out;
    std::string err;
};

// Each test gets its own scratch folder for inputs, outputs and the captured streams. Every test
// is skipped when kCli is an empty string.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        if (!*kCli) {
            GTEST_SKIP() << "chattelbook-cli is not built";
        }
        // Every file a test writes is placed under dir, so an empty path would put them in the
        // working folder.
        ASSERT_FALSE(dir.empty());
    }

    // Runs the program; its standard output goes to a file of the test, or to `out_path`.
    // A program that blocks is stopped after a while, so the test fails instead of hanging.
    CliRun Start(const std::vector<std::string>& arguments, const std::string& out_path = "") {
        // The command is env_prefix, then timeout 60, then the quoted program and each quoted
        // argument. A run that hangs is killed by timeout, which then exits with 124, and the test
        // fails on that code instead of blocking.
        std::string command = env_prefix + "timeout 60 " + Quoted(kCli);
        for (const std::string& argument : arguments) {
            command += " " + Quoted(argument);
        }
        // Standard error always goes to dir/err. run.out is always read back from dir/out, so a
        // caller that passes out_path reads its own file instead.
        command += " >" + Quoted(out_path.empty() ? (dir / "out").string() : out_path) + " 2>" +
                   Quoted((dir / "err").string());
        CliRun run;
        // std::system returns a wait status, and the WIFEXITED and WEXITSTATUS macros take the
        // exit code out of it.
        const int status = std::system(command.c_str());
        run.exit_code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.out = ReadFileBytes(dir / "out");
        run.err = ReadFileBytes(dir / "err");
        return run;
    }

    // A document written by the program's writer from a model the test fills.
    fs::path WriteDocument(const std::string& name, const AssetTree& model) {
        // Uses the program's own writer with a default header. Writing a second document under the
        // same name replaces the first, which the summary count test relies on.
        std::ostringstream out;
        WriteAssetDocument(out, model, DocumentHeader());
        WriteFileBytes(dir / name, out.str());
        return dir / name;
    }

    // dir is a reference into m_scratch. Members are initialised in declaration order, so
    // m_scratch must stay declared first or dir would bind to a path not yet built.
    ScratchDir m_scratch{"chattelbook-cli"};
    const fs::path& dir = m_scratch.path;
    // Put before the command, to run it in another environment.
    std::string env_prefix;
};

// find returns the first newline, which equals size() - 1 only when that newline is also the last
// byte. "a\nb\n" gives 1 against 3 and fails. For an empty text, size() - 1 wraps to npos, which
// equals find's result, so the first check is what rejects an empty message.
void ExpectOneLine(const std::string& text) {
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
}

// Five lines in a fixed order, with nothing on standard error.
TEST_F(Cli, CheckPrintsWhatTheFileHolds) {
    const CliRun run = Start({"check", (kCorpus / "three_assets.cbk").string()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(
        "product: Chattelbook\nversion: 2.1\ncategories: 15\nassets: 3\ntotal cost: 3199.98\n",
        run.out);
    EXPECT_EQ("", run.err);
}

// A server's crontab has no display: the companion must not need one.
TEST_F(Cli, CheckAndSummaryRunWithoutADisplay) {
    // Runs each command once in the usual environment and once without display variables. The two
    // outputs must be identical.
    const std::string document = (kCorpus / "three_assets.cbk").string();
    const std::vector<std::vector<std::string>> commands = {
        {"check", document}, {"summary", document, "--today", "2026-01-01"}};
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command[0]);
        // The headless prefix set later in this loop would otherwise still be in force for the
        // next command's usual run.
        env_prefix.clear();
        const CliRun usual = Start(command);
        // env -u removes each named variable for that run only: both display servers, the X
        // authority file and the session bus.
        env_prefix = "env -u DISPLAY -u WAYLAND_DISPLAY -u XAUTHORITY -u DBUS_SESSION_BUS_ADDRESS ";
        const CliRun headless = Start(command);
        EXPECT_EQ(0, headless.exit_code) << headless.err;
        EXPECT_EQ("", headless.err);
        EXPECT_NE("", headless.out);
        EXPECT_EQ(usual.out, headless.out);
    }
}

// A file that cannot be read gives exit code 1, an empty standard output and exactly one line on
// standard error containing the expected fragment.
TEST_F(Cli, BadFilesExitOneWithOneLine) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // The same damaged document is tried with check, with JSON export and with CSV export.
    const std::string damaged = (kCorpus / "missing_keyword.cbk").string();
    // none.cbk is never created, and dir itself is a folder, so the last two check cases fail on
    // the file rather than its content.
    const Case cases[] = {
        {{"check", damaged},
         "damaged: asset 1 does not start with \"new_asset\" (found \"nwe_asset\"); assets "
         "that could be read: 0"},
        {{"check", (kCorpus / "index_too_large.cbk").string()}, "outside 0 to 14"},
        {{"check", (kCorpus / "bad_signature.cbk").string()}, "not an asset document"},
        {{"check", (dir / "none.cbk").string()}, "No such file or directory"},
        {{"check", dir.string()}, "not a regular file"},
        {{"export", damaged}, "damaged"},
        {{"export", damaged, "--format", "csv"}, "damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const CliRun run = Start(c.arguments);
        EXPECT_EQ(1, run.exit_code);
        EXPECT_EQ("", run.out);
        ExpectOneLine(run.err);
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    }
}

// Exit code 2 marks wrong usage: no arguments, an unknown command, check with no file or with two,
// an unknown export format, import without -o, and import of a file that is neither .json nor
// .csv.
TEST_F(Cli, UsageErrorsExitTwoAndHelpDescribesEachCommand) {
    const std::vector<std::vector<std::string>> usage_errors = {
        {},
        {"frobnicate"},
        {"check"},
        {"check", "a.cbk", "b.cbk"},
        {"export", (kCorpus / "three_assets.cbk").string(), "--format", "xml"},
        {"import", "in.json"},
        {"import", "in.txt", "-o", (dir / "out.cbk").string()},
    };
    for (const auto& arguments : usage_errors) {
        const CliRun run = Start(arguments);
        EXPECT_EQ(2, run.exit_code) << (arguments.empty() ? "" : arguments[0]);
        EXPECT_FALSE(run.err.empty());
    }
    // Help exits 0, and its output must contain each command's usage line exactly as written here.
    const CliRun help = Start({"--help"});
    EXPECT_EQ(0, help.exit_code);
    for (const char* command : {"check FILE", "export FILE [--format json|csv|xlsx] [-o OUT]",
                                "import IN.json|IN.csv -o OUT.cbk [--force]"}) {
        EXPECT_NE(std::string::npos, help.out.find(command)) << command;
    }
    // The import command's own help names both --force and the long form of -o.
    const CliRun import_help = Start({"import", "--help"});
    EXPECT_EQ(0, import_help.exit_code);
    EXPECT_NE(std::string::npos, import_help.out.find("--force"));
    EXPECT_NE(std::string::npos, import_help.out.find("--output"));
}

TEST_F(Cli, JsonExportHasEveryCategoryAndTheEighteenKeysPlusTotal) {
    const CliRun run = Start({"export", (kCorpus / "three_assets.cbk").string()});
    ASSERT_EQ(0, run.exit_code) << run.err;
    // ordered_json keeps keys in file order, so the key list below checks their order as well as
    // their names. With a null callback and exceptions off, bad input yields a discarded value
    // instead of throwing, hence the check after it.
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out, nullptr, false);
    ASSERT_FALSE(json.is_discarded());
    EXPECT_EQ("Chattelbook", json["product"]);
    EXPECT_EQ("2.1", json["version"]);
    // All fifteen category slots are exported, empty ones included, as slot 1's empty asset list
    // shows.
    ASSERT_EQ(15u, json["categories"].size());
    EXPECT_EQ("Coins", json["categories"][12]["name"]);
    EXPECT_TRUE(json["categories"][1]["assets"].empty());
    const auto& clock = json["categories"][0]["assets"][0];
    std::vector<std::string> keys;
    for (const auto& item : clock.items()) {
        keys.push_back(item.key());
    }
    std::vector<std::string> expected = kFieldKeys;
    expected.push_back("total_cost");
    EXPECT_EQ(expected, keys);
    // A line break inside a field keeps its CR LF.
    EXPECT_EQ("Oak case\r\nwinds weekly", clock["description"]);
    EXPECT_EQ("2500", clock["total_cost"]);
    const auto& bicycle = json["categories"][11]["assets"][0];
    EXPECT_EQ("No", bicycle["insured"]);
    // An asset that is not insured, or has no warranty, exports fixed texts in the expiry fields
    // rather than dates.
    EXPECT_EQ("Not insured", bicycle["insurance_expiry"]);
    EXPECT_EQ("Has no warranty", bicycle["warranty_expiry"]);
    EXPECT_EQ("699.98", bicycle["total_cost"]);
    // Names beyond ASCII come out as UTF-8.
    EXPECT_EQ("Ring – gold ✓ Ünïcode", json["categories"][6]["assets"][0]["asset_name"]);
}

TEST_F(Cli, CsvHasDocumentCategoryAndAssetRowsAndComesBackAsTheSameDocument) {
    ModelPtr model = NewModel();
    // A name with a comma, which the CSV must quote.
    model->GetCategory(12)->m_asset_name = "Art, modern";
    // Renamed default categories, one differing from another only in letter case, and an
    // empty renamed one: each stays in its slot with its name.
    model->GetCategory(0)->m_asset_name = "antiques";
    model->GetCategory(1)->m_asset_name = "Antiques";
    model->GetCategory(3)->m_asset_name = "Stamps";
    model->GetCategory(5)->m_asset_name = "Coins";
    // Quotes and line breaks in the fields force quoting, with each inner quote doubled. The
    // description mixes CR LF with a bare LF, and both must survive the round trip.
    AppendAssetTo(*model, 12,
                  AssetValues("Painting \"Sunset\"")
                      .Description("Oil,\r\non canvas\nsigned")
                      .Insured("01/01/2030")
                      .NoWarranty()
                      .Amount("2", "12.5"));
    std::ostringstream document;
    WriteAssetDocument(document, *model, DocumentHeader{"", ""});  // an empty product and version
    WriteFileBytes(dir / "art.cbk", document.str());

    const CliRun run = Start({"export", (dir / "art.cbk").string(), "--format", "csv"});
    ASSERT_EQ(0, run.exit_code) << run.err;
    // Twenty-four columns: record, slot and category, the eighteen fields, then total_cost,
    // product and version.
    const std::string header =
        "record,slot,category,asset_name,description,purchase_date,location,insured,"
        "insurance_expiry,purchased_at,manufacturer,model,has_warranty,warranty_expiry,"
        "serial_number,website,quantity,cost_per_item,image_file1,image_file2,image_file3,"
        "total_cost,product,version\r\n";
    // The cells after the category's name: the eighteen fields, total_cost, product, version.
    const std::string no_asset(21, ',');
    // The document row is "document" followed by 23 empty cells, because this document's product
    // and version are empty. Slots count from 1, so category index 0 is slot 1. The asset's total
    // 25 is 2 × 12.5. The third part ends with the row of slot 14, which shows that an asset row
    // follows its own category's row.
    const std::string rows[] = {
        header + "document" + std::string(23, ',') + "\r\ncategory,1,antiques" + no_asset +
            "\r\ncategory,2,Antiques" + no_asset + "\r\n",
        "category,13,\"Art, modern\"" + no_asset + "\r\n",
        "asset,13,\"Art, modern\",\"Painting \"\"Sunset\"\"\",\"Oil,\r\non canvas\nsigned\",,,Yes,"
        "01/01/2030,,,,No,Has no warranty,,,2,12.5,,,,25,,\r\ncategory,14,",
    };
    for (const std::string& part : rows) {
        EXPECT_NE(std::string::npos, run.out.find(part)) << part;
    }

    WriteFileBytes(dir / "art.csv", run.out);
    const CliRun imported =
        Start({"import", (dir / "art.csv").string(), "-o", (dir / "back.cbk").string()});
    ASSERT_EQ(0, imported.exit_code) << imported.err;
    // Importing the export must rebuild the exact bytes the writer produced, empty product and
    // version included.
    EXPECT_EQ(document.str(), ReadFileBytes(dir / "back.cbk"));
}

// Export, import and export again must give identical JSON for each of these corpus documents.
TEST_F(Cli, ExportImportExportGivesTheSameJson) {
    for (const char* name : {"three_assets.cbk", "windows1252_names.cbk", "few_categories.cbk",
                             "empty_document.cbk", "long_item.cbk"}) {
        SCOPED_TRACE(name);
        const CliRun first = Start({"export", (kCorpus / name).string()});
        ASSERT_EQ(0, first.exit_code) << first.err;
        WriteFileBytes(dir / "export.json", first.out);
        // Import refuses to replace an existing file without --force, so the copy from the
        // previous loop round is removed first.
        fs::remove(dir / "copy.cbk");
        const CliRun imported =
            Start({"import", (dir / "export.json").string(), "-o", (dir / "copy.cbk").string()});
        ASSERT_EQ(0, imported.exit_code) << imported.err;
        EXPECT_EQ("", imported.out);
        const CliRun second = Start({"export", (dir / "copy.cbk").string()});
        ASSERT_EQ(0, second.exit_code) << second.err;
        EXPECT_EQ(first.out, second.out);
    }
}

TEST_F(Cli, ImportReplacesAnExistingFileOnlyWithForce) {
    const CliRun exported = Start({"export", (kCorpus / "three_assets.cbk").string()});
    WriteFileBytes(dir / "in.json", exported.out);
    const fs::path out = dir / "out.cbk";
    // The backup name is the output path with "~" appended.
    const fs::path backup = out.string() + "~";
    // Content that is not a document, to show what replacing such a file does.
    WriteFileBytes(out, "keep me");

    const CliRun refused = Start({"import", (dir / "in.json").string(), "-o", out.string()});
    EXPECT_EQ(1, refused.exit_code);
    ExpectOneLine(refused.err);
    EXPECT_NE(std::string::npos, refused.err.find("--force"));
    EXPECT_EQ("keep me", ReadFileBytes(out));

    // Over a file that is no document: replaced, and nothing kept.
    const CliRun forced =
        Start({"import", (dir / "in.json").string(), "-o", out.string(), "--force"});
    EXPECT_EQ(0, forced.exit_code) << forced.err;
    EXPECT_EQ("", forced.err);
    // The forced import holds exactly what was exported.
    EXPECT_EQ(exported.out, Start({"export", out.string()}).out);
    EXPECT_FALSE(fs::exists(backup));

    // Over a document: the replaced one stays as OUT~.
    const std::string first = ReadFileBytes(out);
    WriteFileBytes(dir / "empty.json",
                   Start({"export", (kCorpus / "empty_document.cbk").string()}).out);
    const CliRun again =
        Start({"import", (dir / "empty.json").string(), "-o", out.string(), "--force"});
    EXPECT_EQ(0, again.exit_code) << again.err;
    EXPECT_EQ(first, ReadFileBytes(backup));
    EXPECT_NE(first, ReadFileBytes(out));
    // A find result of 0 means the check output begins with the product line, so the new file
    // reads as a document.
    EXPECT_EQ(0u, Start({"check", out.string()}).out.find("product: "));

    // The output's parent folder does not exist, so writing fails with the system's reason.
    const CliRun unwritable =
        Start({"import", (dir / "in.json").string(), "-o", (dir / "no" / "x.cbk").string()});
    EXPECT_EQ(1, unwritable.exit_code);
    EXPECT_NE(std::string::npos, unwritable.err.find("No such file or directory"));
}

// The older CSV shape: category, the eighteen fields and total_cost, 20 columns in all, with no
// record, slot, product or version.
std::string CsvHeader() {
    std::string header = "category";
    for (const std::string& key : kFieldKeys) {
        header += "," + key;
    }
    return header + ",total_cost\r\n";
}

// One row in the CsvHeader shape, twenty cells. Both flags are "No", the quantity is 1 and the
// cost 5, so the total is 5.
std::string CsvAsset(const std::string& category, const std::string& name) {
    return category + "," + name + ",,,,No,,,,,No,,,,1,5,,,,5\r\n";
}

// "antiques" and "Vehicle" match default names regardless of case and go to slots 0 and 11.
// "Stamps" and "Coins" take the user slots 12 and 13 in order of first appearance. "STAMPS" joins
// Stamps, giving it two assets, and slot 14 keeps its default name.
TEST_F(Cli, CsvCategoriesMatchDefaultsOrTakeTheUserDefinedSlots) {
    const std::string csv = CsvHeader() + CsvAsset("antiques", "Vase") +
                            CsvAsset("Stamps", "Penny Black") + CsvAsset("Coins", "Sovereign") +
                            CsvAsset("STAMPS", "Inverted Jenny") + CsvAsset("Vehicle", "Car");
    WriteFileBytes(dir / "in.csv", csv);
    const CliRun imported =
        Start({"import", (dir / "in.csv").string(), "-o", (dir / "out.cbk").string()});
    ASSERT_EQ(0, imported.exit_code) << imported.err;
    const CliRun exported = Start({"export", (dir / "out.cbk").string()});
    const nlohmann::json json = nlohmann::json::parse(exported.out);
    EXPECT_EQ("Antiques", json["categories"][0]["name"]);
    EXPECT_EQ("Vase", json["categories"][0]["assets"][0]["asset_name"]);
    EXPECT_EQ("Stamps", json["categories"][12]["name"]);
    EXPECT_EQ(2u, json["categories"][12]["assets"].size());
    EXPECT_EQ("Coins", json["categories"][13]["name"]);
    EXPECT_EQ("User defined category 3", json["categories"][14]["name"]);
    EXPECT_EQ("Car", json["categories"][11]["assets"][0]["asset_name"]);
}

TEST_F(Cli, ImportErrorsNameTheRowAndWriteNothing) {
    // 801 rows, one more than the 800 assets a document may hold.
    std::string many = CsvHeader();
    for (int i = 0; i < 801; ++i) {
        many += CsvAsset("Art", "a" + std::to_string(i));
    }
    // Sixteen categories, one more than the 15 slots.
    nlohmann::json too_many_categories = {{"categories", nlohmann::json::array()}};
    for (int i = 0; i < 16; ++i) {
        too_many_categories["categories"].push_back(
            {{"name", "c"}, {"assets", nlohmann::json::array()}});
    }
    struct Case {
        const char* file;
        std::string content;
        const char* message;
        size_t lines = 1;  // each refused value has its line
    };
    // In four.csv the unknown names A, B and C fill the three user slots, so D, on row 5 counting
    // the header as row 1, is refused. In many.csv, row 802 holds the 801st asset. bad.json is 16
    // characters long, so the parser fails at column 17, just past its end.
    const Case cases[] = {
        {"four.csv",
         CsvHeader() + CsvAsset("A", "1") + CsvAsset("B", "2") + CsvAsset("C", "3") +
             CsvAsset("D", "4"),
         "row 5: the category \"D\" matches no category"},
        {"short.csv", CsvHeader() + "Art,only,three\r\n", "row 2: 3 fields where 20 are expected"},
        {"quote.csv", CsvHeader() + "Art,\"open\r\n", "row 2: a quoted field is not closed"},
        {"header.csv", "name,cost\r\n", "row 1: unknown column \"name\"", 3},
        {"many.csv", many, "row 802: more than 800 assets"},
        {"bad.json", "{\"categories\": [", "not valid JSON: parse error at line 1, column 17"},
        {"list.json", "[]", "not a JSON object"},
        {"sixteen.json", too_many_categories.dump(), "more than the 15 categories"},
        {"key.json", R"({"categories": [{"name": "A", "colour": "red"}]})",
         "category 1: unknown key \"colour\""},
        {"twice.json", R"({"product": "a", "product": "b", "categories": []})",
         "the key \"product\" is repeated"},
        {"types.json", R"({"categories": [{"name": "A", "assets": [{"quantity": 3}]}]})",
         "category 1, asset 1: \"quantity\" is not a text"},
        {"cost.csv", "category,asset_name,cost_per_item\r\nArt,Clock,\"19,99\"\r\n",
         "cost.csv: row 2: \"cost_per_item\" is \"19,99\", not a number of 0 or more with at "
         "most one decimal point, such as 1250.50; nothing was written\n"},
        {"quantity.json",
         R"({"categories": [{}, {"assets": [{"asset_name": "Jug", "quantity": "2.5"}]}]})",
         "quantity.json: category 2, asset 1: \"quantity\" is \"2.5\", not a whole number of 0 "
         "or more, such as 2; nothing was written\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        WriteFileBytes(dir / c.file, c.content);
        const CliRun run =
            Start({"import", (dir / c.file).string(), "-o", (dir / "out.cbk").string()});
        EXPECT_EQ(1, run.exit_code);
        // Each refused value gets its own line on standard error, so the newline count gives the
        // number of refusals. The header case expects three.
        EXPECT_EQ(c.lines, static_cast<size_t>(std::count(run.err.begin(), run.err.end(), '\n')))
            << run.err;
        // The expected message is looked for in the first line only.
        EXPECT_NE(std::string::npos, run.err.substr(0, run.err.find('\n') + 1).find(c.message))
            << run.err;
        // No case may leave an output file behind.
        EXPECT_FALSE(fs::exists(dir / "out.cbk"));
    }
}

// The columns of the CSV export, in its order.
std::vector<std::string> SlotColumns() {
    // The 24 columns that CSV export writes, in its order.
    std::vector<std::string> columns = {"record", "slot", "category"};
    columns.insert(columns.end(), kFieldKeys.begin(), kFieldKeys.end());
    columns.insert(columns.end(), {"total_cost", "product", "version"});
    return columns;
}

using CsvCells = std::map<std::string, std::string>;

// A CSV of the given columns; a row's cells are named, the others stay empty.
std::string CsvOf(const std::vector<std::string>& columns, const std::vector<CsvCells>& rows) {
    std::string text;
    for (size_t i = 0; i < columns.size(); ++i) {
        text += (i > 0 ? "," : "") + columns[i];
    }
    text += "\r\n";
    for (const CsvCells& row : rows) {
        for (size_t i = 0; i < columns.size(); ++i) {
            const auto cell = row.find(columns[i]);
            text += (i > 0 ? "," : "") + (cell == row.end() ? std::string() : cell->second);
        }
        text += "\r\n";
    }
    return text;
}

// The smallest asset row the import accepts: slot 1, category Antiques, both flags "No".
CsvCells AssetRow(const std::string& name, const std::string& description = "") {
    return {{"record", "asset"},         {"slot", "1"},     {"category", "Antiques"},
            {"asset_name", name},        {"insured", "No"}, {"has_warranty", "No"},
            {"description", description}};
}

// The name must be in the list, since erasing at end() is undefined. Only its first occurrence is
// removed.
std::vector<std::string> Without(std::vector<std::string> columns, const std::string& name) {
    columns.erase(std::find(columns.begin(), columns.end(), name));
    return columns;
}

TEST_F(Cli, CsvColumnsAreFoundByTheirHeaderNames) {
    std::vector<std::string> swapped = SlotColumns();
    std::swap(swapped[3], swapped[4]);  // asset_name and description
    std::vector<std::string> made_up = SlotColumns();
    *std::find(made_up.begin(), made_up.end(), "model") = "colour";
    std::vector<std::string> repeated = SlotColumns();
    // The model column appears twice.
    repeated.push_back("model");
    std::vector<std::string> older =
        Without(Without(Without(Without(SlotColumns(), "record"), "slot"), "product"), "version");
    std::vector<std::string> older_with_slot =
        Without(Without(Without(SlotColumns(), "record"), "product"), "version");
    // The older shape has no record or slot column, so its row must not carry those cells.
    CsvCells older_row = AssetRow("Vase", "Blue");
    older_row.erase("record");
    older_row.erase("slot");
    const std::vector<CsvCells> vase = {AssetRow("Vase", "Blue")};
    const std::string good = CsvOf(SlotColumns(), vase);
    const std::string two_rows = CsvOf(SlotColumns(), {AssetRow("Vase", "Blue"), AssetRow("Jug")});
    CsvCells category_with_value = {
        {"record", "category"}, {"slot", "2"}, {"category", "Art"}, {"asset_name", "lost"}};
    CsvCells wrong_slot = AssetRow("Vase");
    wrong_slot["slot"] = "16";
    CsvCells wrong_category = AssetRow("Vase");
    wrong_category["category"] = "Furniture";
    struct Case {
        const char* what;
        std::string csv;
        const char* error;  // empty when the import succeeds with the vase in Antiques
    };
    // two_rows begins with exactly the bytes of good, so cutting at good.size() and inserting CR
    // LF leaves a blank third row with the Jug row after it. Blank lines at the end of the file
    // are accepted, but a blank line with rows after it is not.
    const Case cases[] = {
        {"columns in another order", CsvOf(swapped, vase), ""},
        {"the shape of earlier exports", CsvOf(older, {older_row}), ""},
        {"a byte order mark", "\xEF\xBB\xBF" + good, ""},
        {"trailing LF lines", good + "\n\n", ""},
        {"trailing CRLF lines", good + "\r\n\r\n", ""},
        {"trailing spaces", good + "   \r\n  ", ""},
        {"a made-up column", CsvOf(made_up, vase), "row 1: unknown column \"colour\""},
        {"a column left out", CsvOf(Without(SlotColumns(), "serial_number"), vase), ""},
        {"no name column", CsvOf(Without(SlotColumns(), "asset_name"), vase),
         "row 1: missing column \"asset_name\""},
        {"a repeated column", CsvOf(repeated, vase), "row 1: the column \"model\" is repeated"},
        {"half of the new columns", CsvOf(older_with_slot, vase),
         "row 1: missing column \"record\""},
        {"a blank line between rows",
         two_rows.substr(0, good.size()) + "\r\n" + two_rows.substr(good.size()),
         "row 3: a blank row, but more rows follow"},
        {"an unknown record", CsvOf(SlotColumns(), {{{"record", "thing"}}}),
         "row 2: the record \"thing\" is not document, category or asset"},
        {"a slot out of range", CsvOf(SlotColumns(), {wrong_slot}),
         "row 2: the slot \"16\" is not a number from 1 to 15"},
        {"an asset naming another category", CsvOf(SlotColumns(), {wrong_category}),
         "row 2: the category \"Furniture\" is not the name of slot 1 (\"Antiques\")"},
        {"a category row with an asset value", CsvOf(SlotColumns(), {category_with_value}),
         "row 2: a category row has a value in \"asset_name\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WriteFileBytes(dir / "in.csv", c.csv);
        fs::remove(dir / "out.cbk");
        const CliRun run =
            Start({"import", (dir / "in.csv").string(), "-o", (dir / "out.cbk").string()});
        // A non-empty expected error means the import must fail, in one line, and write nothing.
        if (*c.error) {
            EXPECT_EQ(1, run.exit_code);
            ExpectOneLine(run.err);
            EXPECT_NE(std::string::npos, run.err.find(c.error)) << run.err;
            EXPECT_FALSE(fs::exists(dir / "out.cbk"));
            continue;
        }
        ASSERT_EQ(0, run.exit_code) << run.err;
        const nlohmann::json json =
            nlohmann::json::parse(Start({"export", (dir / "out.cbk").string()}).out);
        // Every case that succeeds must yield exactly the one vase, with its description, in the
        // first category.
        ASSERT_EQ(1u, json["categories"][0]["assets"].size());
        EXPECT_EQ("Vase", json["categories"][0]["assets"][0]["asset_name"]);
        EXPECT_EQ("Blue", json["categories"][0]["assets"][0]["description"]);
    }
}

TEST_F(Cli, FlagsAreYesOrNoInAnyCaseOrBlankAndNothingElse) {
    struct Case {
        const char* value;
        const char* stored;  // empty: refused
    };
    // Yes and no are accepted in any case and stored capitalised, and a blank flag is stored as
    // "No". "true" and "Y" are refused.
    const Case cases[] = {{"yes", "Yes"}, {"YES", "Yes"}, {"Yes", "Yes"}, {"no", "No"},
                          {"NO", "No"},   {"true", ""},   {"Y", ""},      {"", "No"}};
    for (const char* flag : {"insured", "has_warranty"}) {
        const std::string expiry =
            std::string(flag) == "insured" ? "insurance_expiry" : "warranty_expiry";
        for (const Case& c : cases) {
            for (const char* format : {"csv", "json"}) {
                SCOPED_TRACE(std::string(flag) + " " + c.value + " " + format);
                CsvCells row = AssetRow("Vase");
                row[flag] = c.value;
                // A date with a cover that is off is refused (below); one that is on needs it.
                if (std::string(c.stored) != "No") {
                    row[expiry] = "01/01/2030";
                }
                // The JSON asset carries the same cells except record, slot and category, which
                // exist only in the CSV. In JSON the enclosing category object gives the category.
                nlohmann::json asset;
                for (const auto& [key, value] : row) {
                    if (key != "record" && key != "slot" && key != "category") {
                        asset[key] = value;
                    }
                }
                const nlohmann::json document = {
                    {"categories", {{{"name", "Antiques"}, {"assets", {asset}}}}}};
                // The file's extension, csv or json, selects the reader.
                const fs::path in = dir / (std::string("in.") + format);
                WriteFileBytes(in, std::string(format) == "csv" ? CsvOf(SlotColumns(), {row})
                                                                : document.dump());
                // Removed so the existence check below reflects this run only.
                fs::remove(dir / "out.cbk");
                const CliRun run = Start({"import", in.string(), "-o", (dir / "out.cbk").string()});
                if (!*c.stored) {
                    EXPECT_EQ(1, run.exit_code);
                    // CSV errors name the row, 2 being the first after the header. JSON errors
                    // name the category and the asset, both counted from 1.
                    const std::string where =
                        std::string(format) == "csv" ? "row 2: \"" : "category 1, asset 1: \"";
                    EXPECT_NE(std::string::npos, run.err.find(where + flag + "\" is \"" + c.value +
                                                              "\", not yes or no"))
                        << run.err;
                    EXPECT_FALSE(fs::exists(dir / "out.cbk"));
                    continue;
                }
                ASSERT_EQ(0, run.exit_code) << run.err;
                const nlohmann::json json =
                    nlohmann::json::parse(Start({"export", (dir / "out.cbk").string()}).out);
                const nlohmann::json& back = json["categories"][0]["assets"][0];
                EXPECT_EQ(c.stored, back[flag]);
                // A flag stored as Yes keeps the given date. A flag stored as No shows the fixed
                // text for that cover.
                EXPECT_EQ(std::string(c.stored) == "Yes"   ? "01/01/2030"
                          : std::string(flag) == "insured" ? "Not insured"
                                                           : "Has no warranty",
                          back[expiry]);
            }
        }
    }
}

// A date import cannot read is named with what to write instead, never read some other way;
// every one of them at once, on stderr, one a line.
TEST_F(Cli, DatesImportCannotReadAreListedAndAnIsoDayIsStoredAsTheFormStoresIt) {
    // Only seven columns: every column left out is accepted.
    const std::string header =
        "category,asset_name,purchase_date,insured,insurance_expiry,has_warranty,"
        "warranty_expiry\r\n";
    // Row 2 uses dots, row 3 is an ISO date and is accepted, row 4 puts the month first, and row 5
    // has a two-digit year. Every refused date is listed in one run.
    WriteFileBytes(dir / "dates.csv", header +
                                          "Art,Clock,03.04.2025,,,,\r\n"
                                          "Art,Lamp,2025-04-03,,,,\r\n"
                                          "Art,Vase,,yes,12/31/2027,,\r\n"
                                          "Art,Jug,,,,yes,03/04/25\r\n");
    const CliRun refused =
        Start({"import", (dir / "dates.csv").string(), "-o", (dir / "out.cbk").string()});
    EXPECT_EQ(1, refused.exit_code);
    const std::string wanted =
        ", not a date written as dd/mm/yyyy or yyyy-mm-dd, such as 15/06/2031";
    // Only the first line carries the program name, the file and "nothing was written". Each
    // following line names its row alone.
    EXPECT_EQ("chattelbook-cli: " + (dir / "dates.csv").string() +
                  ": row 2: \"purchase_date\" is \"03.04.2025\"" + wanted +
                  "; nothing was written\n"
                  "row 4: \"insurance_expiry\" is \"12/31/2027\"" +
                  wanted + "\n" + "row 5: \"warranty_expiry\" is \"03/04/25\"" + wanted + "\n",
              refused.err);
    EXPECT_EQ("", refused.out);
    EXPECT_FALSE(fs::exists(dir / "out.cbk"));

    // An ISO day is stored as dd/mm/yyyy, so 2025-04-03 becomes 03/04/2025.
    WriteFileBytes(dir / "iso.csv", header + "Art,Lamp,2025-04-03,yes,2031-06-15,,\r\n");
    const CliRun imported =
        Start({"import", (dir / "iso.csv").string(), "-o", (dir / "out.cbk").string()});
    ASSERT_EQ(0, imported.exit_code) << imported.err;
    const nlohmann::json json =
        nlohmann::json::parse(Start({"export", (dir / "out.cbk").string()}).out);
    // The "Art" rows land in category index 1.
    const nlohmann::json& lamp = json["categories"][1]["assets"][0];
    EXPECT_EQ("03/04/2025", lamp["purchase_date"]);
    EXPECT_EQ("15/06/2031", lamp["insurance_expiry"]);
}

// A value of megabytes gets a message of a line, and the companion says so at once.
TEST_F(Cli, AHugeValueIsRefusedInALineOfItsOwnLength) {
    // A value of fifteen million bytes, far past the 1048576-byte limit for one value.
    WriteFileBytes(dir / "huge.csv",
                   "category,asset_name\r\nArt," + std::string(15 * 1000 * 1000, 'A') + "\r\n");
    const CliRun run =
        Start({"import", (dir / "huge.csv").string(), "-o", (dir / "out.cbk").string()});
    EXPECT_EQ(1, run.exit_code);
    ExpectOneLine(run.err);
    EXPECT_LT(run.err.size(), 300u) << run.err.substr(0, 300);
    // The message quotes only the start of the value, cut short with a trailing mark, so the whole
    // line stays under 300 bytes.
    EXPECT_NE(
        std::string::npos,
        run.err.find("row 2: \"asset_name\" is \"AAAA"
                     "AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA\xE2\x80\xA6\", "
                     "longer than the 1048576 bytes a value may take; nothing was written"))
        << run.err;
    EXPECT_FALSE(fs::exists(dir / "out.cbk"));
}

TEST_F(Cli, TheReadmesOwnSheetImportsWithTheAddFormsValues) {
    const std::string sheet = ReadmeSheet();
    // A header line and four assets, each line ending in a newline.
    ASSERT_EQ(5, std::count(sheet.begin(), sheet.end(), '\n')) << sheet;
    WriteFileBytes(dir / "belongings.csv", sheet);
    const CliRun imported = Start(
        {"import", (dir / "belongings.csv").string(), "-o", (dir / "belongings.cbk").string()});
    ASSERT_EQ(0, imported.exit_code) << imported.err;
    EXPECT_EQ("", imported.err);
    const CliRun checked = Start({"check", (dir / "belongings.cbk").string()});
    EXPECT_NE(std::string::npos, checked.out.find("assets: 4\ntotal cost: 1351.99\n"))
        << checked.out;

    const nlohmann::json json =
        nlohmann::json::parse(Start({"export", (dir / "belongings.cbk").string()}).out);
    const nlohmann::json& television = json["categories"][3]["assets"][0];
    EXPECT_EQ("Television", television["asset_name"]);
    EXPECT_EQ("No", television["insured"]);  // the blank flag
    EXPECT_EQ("Not insured", television["insurance_expiry"]);
    EXPECT_EQ("Has no warranty", television["warranty_expiry"]);
    EXPECT_EQ("", television["purchase_date"]);
    const nlohmann::json& watercolour = json["categories"][1]["assets"][0];
    // Blank amounts in the sheet come back as a quantity of 1 and a cost of 0.
    EXPECT_EQ("1", watercolour["quantity"]);
    EXPECT_EQ("0", watercolour["cost_per_item"]);
    EXPECT_EQ("102", json["categories"][9]["assets"][0]["total_cost"]);
    EXPECT_EQ("Oak dining table", json["categories"][4]["assets"][0]["asset_name"]);
}

TEST_F(Cli, OnlyRegularFilesAreReadAndEveryOtherInputIsOneLine) {
    // With no writer, opening either pipe for reading would wait. The expected message shows the
    // file's type is checked instead, and the 60-second timeout in Start stops a run that blocks.
    ASSERT_EQ(0, ::mkfifo((dir / "pipe.cbk").c_str(), 0600));
    ASSERT_EQ(0, ::mkfifo((dir / "pipe.json").c_str(), 0600));
    fs::create_directory(dir / "folder.csv");
    // Named like a JSON file, but the link leads to a device.
    fs::create_symlink("/dev/zero", dir / "zero.json");
    // Reading a process's own memory at address 0 fails: a read error on an open file.
    fs::create_symlink("/proc/self/mem", dir / "mem.json");
    // Sparse: larger than any import may be, without taking the space.
    std::ofstream(dir / "big.csv").close();
    // 17 MiB, one MiB more than the 16777216 bytes an import may have.
    fs::resize_file(dir / "big.csv", 17 * 1024 * 1024);
    // One MiB of a single control byte, which is not JSON.
    WriteFileBytes(dir / "junk.json", std::string(1024 * 1024, '\x07'));
    const std::string out = (dir / "out.cbk").string();
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // check reports an unreadable /proc/self/mem with its own words, while import passes on the
    // system's "Input/output error".
    const Case cases[] = {
        {{"check", (dir / "pipe.cbk").string()}, "pipe.cbk: a FIFO, not a regular file"},
        {{"check", "/dev/zero"}, "/dev/zero: a device, not a regular file"},
        {{"check", "/proc/self/mem"}, "/proc/self/mem: the file could not be read"},
        {{"export", (dir / "folder.csv").string()}, "folder.csv: a folder, not a regular file"},
        {{"report", (dir / "pipe.cbk").string(), "-o", (dir / "r.htm").string()},
         "a FIFO, not a regular file"},
        {{"import", (dir / "pipe.json").string(), "-o", out}, "a FIFO, not a regular file"},
        {{"import", (dir / "folder.csv").string(), "-o", out}, "a folder, not a regular file"},
        {{"import", (dir / "zero.json").string(), "-o", out}, "a device, not a regular file"},
        {{"import", (dir / "mem.json").string(), "-o", out}, "mem.json: Input/output error"},
        {{"import", (dir / "big.csv").string(), "-o", out},
         "big.csv: larger than the 16777216 bytes an import may have"},
        {{"import", (dir / "junk.json").string(), "-o", out}, "junk.json: not valid JSON"},
        {{"import", (dir / "none.csv").string(), "-o", out}, "No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[0] + " " + c.arguments[1]);
        const CliRun run = Start(c.arguments);
        EXPECT_EQ(1, run.exit_code);
        EXPECT_EQ("", run.out);
        ExpectOneLine(run.err);
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        // No refused input may leave an import output or a report behind.
        EXPECT_FALSE(fs::exists(out));
        EXPECT_FALSE(fs::exists(dir / "r.htm"));
    }
}

TEST_F(Cli, FileNamesThatAreNotUtf8AreUsedAsGiven) {
    // The name holds a lone byte 0xE9, which is not valid UTF-8.
    const std::string name = (dir / "out\xE9.cbk").string();
    WriteFileBytes(dir / "in.json", Start({"export", (kCorpus / "three_assets.cbk").string()}).out);
    const CliRun imported = Start({"import", (dir / "in.json").string(), "-o", name});
    EXPECT_EQ(0, imported.exit_code);
    EXPECT_EQ("", imported.err);
    struct stat info {};
    // stat with the exact bytes proves the file was created under that very name, not a recoded
    // one.
    EXPECT_EQ(0, ::stat(name.c_str(), &info)) << "no file of that very name";
    EXPECT_EQ(0, Start({"check", name}).exit_code);

    // The missing name is echoed in the message byte for byte.
    const CliRun missing = Start({"check", (dir / "no\xE9.cbk").string()});
    EXPECT_EQ(1, missing.exit_code);
    EXPECT_NE(std::string::npos, missing.err.find("no\xE9.cbk: No such file or directory"))
        << missing.err;
}

TEST_F(Cli, OutputThatCannotBeWrittenIsReportedWithPathAndReason) {
    const std::string document = (kCorpus / "three_assets.cbk").string();
    // Standard output goes to /dev/full, where every write fails for lack of space, and the
    // failure must be reported.
    const CliRun full = Start({"check", document}, "/dev/full");
    EXPECT_EQ(1, full.exit_code);
    ExpectOneLine(full.err);
    EXPECT_NE(std::string::npos,
              full.err.find("could not write to standard output: No space left on device"))
        << full.err;
    EXPECT_EQ(1, Start({"export", document, "--format", "csv"}, "/dev/full").exit_code);

    // The folder does not exist, so the report cannot be created.
    const std::string report = (dir / "no" / "such.htm").string();
    const CliRun unwritable = Start({"report", document, "-o", report});
    EXPECT_EQ(1, unwritable.exit_code);
    ExpectOneLine(unwritable.err);
    EXPECT_NE(std::string::npos,
              unwritable.err.find(report + ": the report could not be written: No such file"))
        << unwritable.err;
}

// A workbook goes to -o, or to standard output when that is a file or a pipe, never onto
// a terminal; its cells are the CSV's. -o writes the CSV and JSON as they come on stdout,
// anywhere but over the document.
TEST_F(Cli, ExportWritesAWorkbookToAFileOrAPipeButNotToATerminal) {
    ModelPtr model = NewModel();
    // A serial number with leading zeros, which must stay a text cell.
    AppendAssetTo(*model, 3,
                  AssetValues("Radio").Set(kFieldSerialNumber, "00123456").Amount("1", "49.95"));
    const std::string document = WriteDocument("radio.cbk", *model).string();
    const fs::path workbook = dir / "radio.xlsx";
    CliRun run = Start({"export", document, "--format", "xlsx", "-o", workbook.string()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ("", run.out);
    const nlohmann::json cells = ReadXlsxCells(workbook.string());
    ASSERT_TRUE(cells.is_object());
    // The header, the document, the fifteen categories and the one asset.
    ASSERT_EQ(18u, cells["rows"].size());
    const nlohmann::json& radio = cells["rows"][6];  // after Electronic Item's row
    EXPECT_EQ("Radio", radio[3]["value"]);
    // Columns counted from 0 are record, slot and category at 0 to 2, asset_name at 3,
    // serial_number at 14 and total_cost at 21. The total is a number cell, 1 × 49.95.
    EXPECT_EQ((nlohmann::json{{"type", "text"}, {"value", "00123456"}}), radio[14]);
    EXPECT_EQ((nlohmann::json{{"type", "number"}, {"value", 49.95}}), radio[21]);

    // Standard output that is a file gets the same sheet.
    run = Start({"export", document, "--format", "xlsx"}, (dir / "piped.xlsx").string());
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_EQ(cells, ReadXlsxCells((dir / "piped.xlsx").string()));

    // For CSV and JSON, -o writes exactly the bytes that would go to standard output.
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        const fs::path file = dir / (std::string("radio.") + format);
        EXPECT_EQ(0,
                  Start({"export", document, "--format", format, "-o", file.string()}).exit_code);
        run = Start({"export", document, "--format", format});
        EXPECT_EQ(run.out, ReadFileBytes(file));
    }

    const std::string unwritable = (dir / "no" / "such.xlsx").string();
    run = Start({"export", document, "--format", "xlsx", "-o", unwritable});
    EXPECT_EQ(1, run.exit_code);
    ExpectOneLine(run.err);
    EXPECT_NE(std::string::npos, run.err.find(unwritable + ": could not be written: No such file"))
        << run.err;

    // Never over the document itself.
    const std::string before = ReadFileBytes(fs::path(document));
    // Naming the document itself as the output is a usage error, and the document's bytes stay
    // unchanged.
    run = Start({"export", document, "--format", "csv", "-o", document});
    EXPECT_EQ(2, run.exit_code);
    ExpectOneLine(run.err);
    EXPECT_NE(std::string::npos, run.err.find("is the document being exported")) << run.err;
    EXPECT_EQ(before, ReadFileBytes(fs::path(document)));

    // On a terminal (script gives the program one): a usage error, and no binary on screen.
    const std::string terminal = dir.string() + "/terminal";
    // script -qec runs the command with a pseudo-terminal as its output and copies what appears
    // into the file. The command is quoted twice because script hands it to a shell.
    const std::string command =
        "script -qec " + Quoted(Quoted(kCli) + " export " + Quoted(document) + " --format xlsx") +
        " /dev/null >" + Quoted(terminal) + " 2>&1 </dev/null";
    const int status = std::system(command.c_str());
    EXPECT_EQ(2, WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    const std::string shown = ReadFileBytes(fs::path(terminal));
    EXPECT_NE(std::string::npos,
              shown.find("xlsx is a binary format: give -o FILE or redirect standard output"))
        << shown;
    // An xlsx workbook is a ZIP archive, and ZIP data begins with "PK", so its absence shows no
    // workbook bytes reached the terminal.
    EXPECT_EQ(std::string::npos, shown.find("PK")) << shown;
}

TEST_F(Cli, CheckTotalIsTheExactSumOfTheShownTotals) {
    ModelPtr model = NewModel();
    AssetFieldValues values;
    values[kFieldQuantity] = "1";
    values[kFieldCostPerItem] = "0.1";
    // A hundred tenths: added as binary numbers they make 9.99999999999998.
    for (int i = 0; i < 100; ++i) {
        // One hundred assets of 1 × 0.1, spread over the categories in turn. Their exact total is
        // 10.
        AppendAssetTo(*model, i % kDefaultCategoryCount, values);
    }
    const CliRun run = Start({"check", WriteDocument("tenths.cbk", *model).string()});
    EXPECT_EQ(0, run.exit_code) << run.err;
    EXPECT_NE(std::string::npos, run.out.find("assets: 100\ntotal cost: 10\n")) << run.out;
}

// A cron job on a European machine once mailed "total cost: 7463" for 8762.98: every figure
// the companion prints or writes is the C locale's, whatever locale the user has; only
// messages may follow the user's language.
TEST_F(Cli, EveryCommandWritesTheSameBytesInEveryLocale) {
    ModelPtr model = NewModel();
    AppendAssetTo(*model, 3, AssetValues("Laptop").Amount("1", "1299.99"));
    AppendAssetTo(*model, 3, AssetValues("Television").Amount("2", "399.75"));
    AppendAssetTo(*model, 4, AssetValues("Sofa").Amount("1", "2450.5"));
    AppendAssetTo(*model, 6, AssetValues("Ring").Insured("01/06/2026").Amount("1", "3999.99"));
    AppendAssetTo(*model, 9, AssetValues("Spoons").Amount("12", "17.75"));
    const std::string document = WriteDocument("decimals.cbk", *model).string();
    const fs::path report = dir / "report.htm";
    const std::vector<std::vector<std::string>> commands = {
        {"check", document},
        {"summary", document, "--today", "2026-06-15"},
        {"summary", document, "--today", "2026-06-15", "--format", "json"},
        {"export", document, "--format", "csv"},
        {"export", document, "--format", "json"},
        {"report", document, "-o", report.string(), "--today", "2026-06-15"},
    };
    // What each command wrote: standard output, or the report file.
    const auto outputs = [&] {
        std::vector<std::string> written;
        for (const std::vector<std::string>& command : commands) {
            const CliRun run = Start(command);
            EXPECT_EQ(0, run.exit_code) << command[0] << ": " << run.err;
            // The report command writes to the same path each time, so its file is read straight
            // after each run.
            written.push_back(command[0] == "report" ? ReadFileBytes(report) : run.out);
        }
        return written;
    };
    // Removes every locale variable, so that only the one added to the prefix has any effect.
    const std::string clean_environment =
        "env -u LANGUAGE -u LC_ALL -u LC_NUMERIC -u LC_MESSAGES -u LANG ";
    env_prefix = clean_environment + "LC_ALL=C ";
    const std::vector<std::string> in_c = outputs();
    ASSERT_EQ(commands.size(), in_c.size());
    // 1299.99 + 2 × 399.75 + 2450.5 + 3999.99 + 12 × 17.75 = 8762.98. The two Electronic Item
    // assets give 1299.99 + 799.5 = 2099.49.
    EXPECT_NE(std::string::npos, in_c[0].find("total cost: 8762.98\n")) << in_c[0];
    EXPECT_NE(std::string::npos, in_c[1].find("Electronic Item: 2 assets, total 2099.49\n"))
        << in_c[1];
    EXPECT_NE(std::string::npos, in_c[2].find("\"total\": \"8762.98\"")) << in_c[2];
    EXPECT_NE(std::string::npos, in_c[3].find(",1299.99,")) << in_c[3];
    EXPECT_NE(std::string::npos, in_c[4].find("\"2450.5\"")) << in_c[4];
    EXPECT_NE(std::string::npos, in_c[5].find("3999.99")) << in_c[5];

    for (const char* locale : {"LANG=de_DE.UTF-8", "LANG=fr_FR.UTF-8", "LANG=es_ES.UTF-8",
                               "LC_ALL=de_DE.UTF-8", "LANG=C LC_NUMERIC=de_DE.UTF-8"}) {
        SCOPED_TRACE(locale);
        // The locale name is the text after the last '=', so "LANG=C LC_NUMERIC=de_DE.UTF-8" gives
        // de_DE.UTF-8.
        const std::string name = std::string(locale).substr(std::string(locale).rfind('=') + 1);
        // A missing locale would silently be the C one and prove nothing.
        const locale_t installed = newlocale(LC_ALL_MASK, name.c_str(), locale_t());
        // newlocale returns a null locale_t when the locale is not installed.
        ASSERT_NE(locale_t(), installed) << name << " is missing (scripts/install-deps.sh)";
        freelocale(installed);
        env_prefix = clean_environment + locale + " ";
        const std::vector<std::string> in_locale = outputs();
        for (size_t k = 0; k < commands.size(); ++k) {
            // Every command must write the same bytes as under the C locale.
            EXPECT_EQ(in_c[k], in_locale[k]) << commands[k][0] << " " << commands[k].back();
        }
    }
}

}  // namespace

namespace {

TEST_F(Cli, ReportWritesTheProgramsReportForTheGivenDay) {
    ModelPtr model = NewModel();
    AppendAssetTo(
        *model, 2,
        AssetValues("Tom & Jerry <DVD>").Insured("17/12/2026").NoWarranty().Amount("2", "9.5"));
    const fs::path document = WriteDocument("dvd.cbk", *model);

    const fs::path out = dir / "report.htm";
    ASSERT_EQ(0, Start({"report", document.string(), "-o", out.string(), "--today", "2026-12-17"})
                     .exit_code);
    const fs::path expected = dir / "expected.htm";
    // The expected file is built with the library's functions directly, so the command's output
    // must match it byte for byte.
    ASSERT_TRUE(WriteReportFile(expected.string(),
                                BuildReportLines(*model, wxDateTime(17, wxDateTime::Dec, 2026)),
                                nullptr));
    const std::string report = ReadFileBytes(out);
    EXPECT_EQ(ReadFileBytes(expected), report);
    EXPECT_NE(std::string::npos, report.find("Warning: Insurance has expired for this asset item"));
    EXPECT_NE(std::string::npos, report.find("Tom &amp; Jerry &lt;DVD&gt;"));

    // The day before, nothing has expired yet.
    ASSERT_EQ(0, Start({"report", document.string(), "-o", out.string(), "--today", "2026-12-16"})
                     .exit_code);
    EXPECT_EQ(std::string::npos, ReadFileBytes(out).find("Warning:"));

    struct Case {
        std::vector<std::string> arguments;
        int exit_code;
    };
    // A missing -o, or a --today that is not YYYY-MM-DD, is a usage error with code 2. A damaged
    // document, or an output folder that does not exist, gives code 1.
    const Case cases[] = {
        {{"report", document.string()}, 2},  // no -o
        {{"report", document.string(), "-o", out.string(), "--today", "17/12/2026"}, 2},
        {{"report", (kCorpus / "truncated.cbk").string(), "-o", out.string()}, 1},
        {{"report", document.string(), "-o", (dir / "no" / "such.htm").string()}, 1},
    };
    for (const Case& c : cases) {
        const CliRun run = Start(c.arguments);
        EXPECT_EQ(c.exit_code, run.exit_code) << c.arguments.back();
        // A one-line message is checked only for the code-1 failures.
        if (c.exit_code == 1) {
            ExpectOneLine(run.err);
        }
    }
}

}  // namespace

namespace {

// An asset with the cover and cost the summary reads.
AssetFieldValues CoveredAsset(const char* name, const char* insured, const char* insurance_expiry,
                              const char* has_warranty, const char* warranty_expiry,
                              const char* cost) {
    AssetFieldValues values;
    values[kFieldAssetName] = wxString::FromUTF8(name);
    values[kFieldInsured] = insured;
    values[kFieldInsuranceExpiry] = insurance_expiry;
    values[kFieldHasWarranty] = has_warranty;
    values[kFieldWarrantyExpiry] = warranty_expiry;
    values[kFieldQuantity] = "1";
    values[kFieldCostPerItem] = cost;
    return values;
}

TEST_F(Cli, SummaryListsTotalsAndCoverThatHasEndedOrSoonEnds) {
    // Today is 15/06/2026: today and earlier have expired, up to 15/07/2026 ends within 30 days.
    ModelPtr model = NewModel();
    // Insurance ends today and the warranty yesterday: both count as expired.
    AppendAssetTo(*model, 0,
                  CoveredAsset("Clock", "Yes", "15/06/2026", "Yes", "14/06/2026", "0.1"));
    AppendAssetTo(*model, 0, CoveredAsset("Vase", "Yes", "16/06/2026", "Yes", "15/07/2026", "0.2"));
    // The ring's insurance ends on day 31, outside the default 30-day window, so it is listed only
    // when --within is 31.
    AppendAssetTo(*model, 6,
                  CoveredAsset("Ring\nsilver", "Yes", "16/07/2026", "No", "Has no warranty", "1"));
    AppendAssetTo(*model, 11,
                  CoveredAsset("Bicycle", "No", "Not insured", "No", "No warranty", "699.99"));
    const std::string full = WriteDocument("covers.cbk", *model).string();
    // A document with no assets, for the zero counts.
    const std::string empty = WriteDocument("empty.cbk", *NewModel()).string();

    const CliRun text = Start({"summary", full, "--today", "2026-06-15"});
    EXPECT_EQ(0, text.exit_code);
    EXPECT_EQ("", text.err);
    // 0.1 + 0.2 + 1 + 699.99 = 701.29. Assets and covers are counted apart: one asset has two
    // expired covers. Categories with no assets are not listed in the text form.
    EXPECT_EQ(
        "Inventory summary for 2026-06-15\n"
        "4 assets, total value 701.29\n"
        "1 asset with expired cover (2 covers)\n"
        "1 asset with cover expiring within 30 days (2 covers)\n"
        "\n"
        "Categories:\n"
        "  Antiques: 2 assets, total 0.3\n"
        "  Jewelry: 1 asset, total 1\n"
        "  Vehicle: 1 asset, total 699.99\n"
        "\n"
        "Expired (2 covers):\n"
        "  Antiques / Clock: insurance expired 15/06/2026\n"
        "  Antiques / Clock: warranty expired 14/06/2026\n"
        "\n"
        "Expiring within 30 days (2 covers):\n"
        "  Antiques / Vase: insurance expires 16/06/2026\n"
        "  Antiques / Vase: warranty expires 15/07/2026\n",
        text.out);

    struct Case {
        std::vector<std::string> arguments;
        size_t assets;
        const char* total;
        std::vector<std::string> expired;  // "asset cover date"
        std::vector<std::string> expiring;
    };
    const Case cases[] = {
        {{"summary", full, "--today", "2026-06-15", "--format", "json"},
         4,
         "701.29",
         {"Clock insurance 15/06/2026", "Clock warranty 14/06/2026"},
         {"Vase insurance 16/06/2026", "Vase warranty 15/07/2026"}},
        // The 31st day is in the window of 31 days, and nothing is with a window of none.
        {{"summary", full, "--today", "2026-06-15", "--format", "json", "--within", "31"},
         4,
         "701.29",
         {"Clock insurance 15/06/2026", "Clock warranty 14/06/2026"},
         {"Vase insurance 16/06/2026", "Vase warranty 15/07/2026",
          "Ring\nsilver insurance 16/07/2026"}},
        {{"summary", full, "--today", "2026-06-15", "--format", "json", "--within", "0"},
         4,
         "701.29",
         {"Clock insurance 15/06/2026", "Clock warranty 14/06/2026"},
         {}},
        // The day before, the clock's insurance has one day left.
        {{"summary", full, "--today", "2026-06-14", "--format", "json"},
         4,
         "701.29",
         {"Clock warranty 14/06/2026"},
         {"Clock insurance 15/06/2026", "Vase insurance 16/06/2026"}},
        {{"summary", empty, "--format", "json"}, 0, "0", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments[1] + " " + c.arguments.back());
        const CliRun run = Start(c.arguments);
        ASSERT_EQ(0, run.exit_code) << run.err;
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(run.out, nullptr, false);
        ASSERT_FALSE(json.is_discarded()) << run.out;
        EXPECT_EQ(c.assets, json["assets"]);
        EXPECT_EQ(c.total, json["total"]);
        ASSERT_EQ(15u, json["categories"].size());
        EXPECT_EQ("Antiques", json["categories"][0]["name"]);
        // Antiques is exactly 0.1 + 0.2 = 0.3 when the full document is read, and "0" for the
        // empty one.
        EXPECT_EQ(c.assets == 0 ? "0" : "0.3", json["categories"][0]["total"]);
        EXPECT_EQ(0u, json["categories"][1]["assets"]);
        const std::pair<const char*, const std::vector<std::string>*> lists[] = {
            {"expired", &c.expired}, {"expiring", &c.expiring}};
        for (const auto& [key, expected] : lists) {
            std::vector<std::string> entries;
            for (const auto& entry : json[key]) {
                entries.push_back(entry["asset"].get<std::string>() + " " +
                                  entry["cover"].get<std::string>() + " " +
                                  entry["date"].get<std::string>());
            }
            EXPECT_EQ(*expected, entries) << key;
        }
    }
    const nlohmann::ordered_json json = nlohmann::ordered_json::parse(
        Start({"summary", full, "--today", "2026-06-15", "--format", "json"}).out);
    EXPECT_EQ("2026-06-15", json["today"]);
    // Without --within, the window is 30 days.
    EXPECT_EQ(30, json["within_days"]);
    EXPECT_EQ((nlohmann::ordered_json{{"category", "Antiques"},
                                      {"asset", "Clock"},
                                      {"cover", "insurance"},
                                      {"date", "15/06/2026"}}),
              json["expired"][0]);
    EXPECT_EQ((nlohmann::ordered_json{{"name", "Jewelry"}, {"assets", 1}, {"total", "1"}}),
              json["categories"][6]);

    // The first line is dropped because it holds the date, which varies without --today. A window
    // of 1 is written in the singular, "1 day".
    const CliRun none = Start({"summary", empty, "--within", "1"});
    EXPECT_EQ(0, none.exit_code);
    EXPECT_EQ(
        "0 assets, total value 0\n"
        "0 assets with expired cover (0 covers)\n"
        "0 assets with cover expiring within 1 day (0 covers)\n"
        "\n"
        "Expired: none\n"
        "\n"
        "Expiring within 1 day: none\n",
        none.out.substr(none.out.find('\n') + 1));
}

// The counts in the status line's words, for the documents of the window's table: assets
// in the singular and plural, and the covers among them counted apart.
TEST_F(Cli, SummaryCountsAssetsAndCoversInTheSingularAndPlural) {
    // Today is 15/06/2026: 13/06 has expired, 20/06 ends within 30 days.
    const struct {
        // Each step adds one asset to slot 2 of the same model and writes the document again, so
        // the expected counts accumulate. "both gone", for example, adds two expired covers,
        // giving 3 covers over 2 assets.
        AssetFieldValues added;
        const char* counts;
        const char* category;
        size_t expired_assets;
        size_t expiring_assets;
    } steps[] = {
        {CoveredAsset("one", "Yes", "13/06/2026", "No", "Has no warranty", "10"),
         "1 asset, total value 10\n"
         "1 asset with expired cover (1 cover)\n"
         "0 assets with cover expiring within 30 days (0 covers)\n",
         "  Computer Software: 1 asset, total 10\n", 1, 0},
        {CoveredAsset("both gone", "Yes", "13/06/2026", "Yes", "13/06/2026", "10"),
         "2 assets, total value 20\n"
         "2 assets with expired cover (3 covers)\n"
         "0 assets with cover expiring within 30 days (0 covers)\n",
         "  Computer Software: 2 assets, total 20\n", 2, 0},
        {CoveredAsset("soon", "No", "Not insured", "Yes", "20/06/2026", "10"),
         "3 assets, total value 30\n"
         "2 assets with expired cover (3 covers)\n"
         "1 asset with cover expiring within 30 days (1 cover)\n",
         "  Computer Software: 3 assets, total 30\n", 2, 1},
        {CoveredAsset("gone and soon", "Yes", "13/06/2026", "Yes", "20/06/2026", "10"),
         "4 assets, total value 40\n"
         "3 assets with expired cover (4 covers)\n"
         "2 assets with cover expiring within 30 days (2 covers)\n",
         "  Computer Software: 4 assets, total 40\n", 3, 2},
        {CoveredAsset("both soon", "Yes", "20/06/2026", "Yes", "20/06/2026", "10"),
         "5 assets, total value 50\n"
         "3 assets with expired cover (4 covers)\n"
         "3 assets with cover expiring within 30 days (4 covers)\n",
         "  Computer Software: 5 assets, total 50\n", 3, 3},
    };
    ModelPtr model = NewModel();
    for (const auto& step : steps) {
        const std::string name = ToUtf8(step.added[kFieldAssetName]);
        SCOPED_TRACE(name);
        AppendAssetTo(*model, 2, step.added);
        const std::string document = WriteDocument("counts.cbk", *model).string();
        const CliRun text = Start({"summary", document, "--today", "2026-06-15"});
        ASSERT_EQ(0, text.exit_code) << text.err;
        // Compares everything up to the first blank line: the heading and the three count lines.
        EXPECT_EQ(std::string("Inventory summary for 2026-06-15\n") + step.counts,
                  text.out.substr(0, text.out.find("\n\n") + 1));
        EXPECT_NE(std::string::npos, text.out.find(step.category)) << text.out;
        const nlohmann::json json = nlohmann::json::parse(
            Start({"summary", document, "--today", "2026-06-15", "--format", "json"}).out);
        EXPECT_EQ(step.expired_assets, json["expired_assets"]);
        EXPECT_EQ(step.expiring_assets, json["expiring_assets"]);
    }
}

TEST_F(Cli, SummaryRefusesBadOptionsAndBadDocumentsWithOneLine) {
    const std::string document = (kCorpus / "three_assets.cbk").string();
    struct Case {
        std::vector<std::string> options;
        int exit_code;
        const char* message;
    };
    // --within takes only plain digits from 0 to 3650, so a sign, a fraction, an empty text and a
    // number too large for any integer are all refused.
    const Case cases[] = {
        {{"--within", "abc"}, 2, "--within takes a whole number of days from 0 to 3650"},
        {{"--within", "3651"}, 2, "not \"3651\""},
        {{"--within", "1.5"}, 2, "not \"1.5\""},
        {{"--within", "+5"}, 2, "not \"+5\""},
        {{"--within", "99999999999999999999"}, 2, "not \"99999999999999999999\""},
        {{"--within", ""}, 2, "not \"\""},
        {{"--format", "xml"}, 2, "unknown format \"xml\": use text or json"},
        {{"--today", "15/06/2026"}, 2, "--today takes a date as YYYY-MM-DD"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> arguments = {"summary", document};
        arguments.insert(arguments.end(), c.options.begin(), c.options.end());
        // Every case gives an option and its value, so index 1 always exists.
        SCOPED_TRACE(c.options[0] + " " + c.options[1]);
        const CliRun run = Start(arguments);
        EXPECT_EQ(c.exit_code, run.exit_code);
        EXPECT_EQ("", run.out);
        ExpectOneLine(run.err);
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    }
    // 3650 itself is accepted.
    EXPECT_EQ(3650, nlohmann::json::parse(
                        Start({"summary", document, "--within", "3650", "--format", "json"})
                            .out)["within_days"]);
    const CliRun damaged = Start({"summary", (kCorpus / "truncated.cbk").string()});
    EXPECT_EQ(1, damaged.exit_code);
    EXPECT_EQ("", damaged.out);
    ExpectOneLine(damaged.err);
    EXPECT_EQ(2, Start({"summary"}).exit_code);
    const CliRun help = Start({"summary", "--help"});
    EXPECT_EQ(0, help.exit_code);
    EXPECT_NE(std::string::npos, help.out.find("exits 0 whether or not any cover has expired"));
    EXPECT_NE(std::string::npos, Start({"--help"}).out.find("summary FILE [--today YYYY-MM-DD]"));
}

TEST_F(Cli, ReportWithEmbeddedPicturesNamesThePicturesItCouldNotRead) {
    // A one-pixel PNG built by the test support. The second picture is never created, and the
    // third is a web address.
    const std::string png = test_pictures::PngHeader(1, 1);
    WriteFileBytes(dir / "front.png", png);
    const std::string missing = (dir / "back.png").string();
    ModelPtr model = NewModel();
    AssetFieldValues values = CoveredAsset("Clock", "No", "", "No", "", "1");
    values[kFieldImageFile1] = (dir / "front.png").string();
    values[kFieldImageFile2] = missing;
    values[kFieldImageFile3] = "https://example.org/clock.jpg";
    AppendAssetTo(*model, 0, values);
    const std::string document = WriteDocument("clock.cbk", *model).string();

    const fs::path out = dir / "report.htm";
    const CliRun run = Start(
        {"report", document, "-o", out.string(), "--today", "2026-06-15", "--embed-pictures"});
    // A picture that cannot be read does not fail the report: it is named on standard error and
    // linked instead. The web address is neither reported nor embedded.
    EXPECT_EQ(0, run.exit_code);
    EXPECT_EQ(
        "chattelbook-cli: " + missing + ": the picture could not be read and is linked instead\n",
        run.err);
    const fs::path expected = dir / "expected.htm";
    // Built with the library directly and without a list of unreadable pictures, so the command's
    // file must match it byte for byte.
    ASSERT_TRUE(WriteReport(expected.string(), *model, wxDateTime(15, wxDateTime::Jun, 2026),
                            nullptr, ReportPictures::kEmbedded, nullptr));
    const std::string report = ReadFileBytes(out);
    EXPECT_EQ(ReadFileBytes(expected), report);
    // The readable picture is embedded as a base64 PNG data URI, and the missing one stays linked
    // by its path.
    EXPECT_NE(std::string::npos, report.find("SRC=\"data:image/png;base64,iVBORw0KGgo"));
    EXPECT_NE(std::string::npos, report.find("SRC=\"" + missing + "\""));

    // Without the switch the pictures stay links and nothing is said.
    const CliRun linked = Start({"report", document, "-o", out.string(), "--today", "2026-06-15"});
    EXPECT_EQ(0, linked.exit_code);
    EXPECT_EQ("", linked.err);
    // Without --embed-pictures, no data URI appears anywhere in the report.
    EXPECT_EQ(std::string::npos, ReadFileBytes(out).find("data:"));
}

}  // namespace
