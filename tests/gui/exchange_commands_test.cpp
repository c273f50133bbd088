// File > Import... and Export... through the real frame and menu ids, compared byte for byte
// with what chattelbook-cli makes of the same files, and the filters GTK builds for them.
#include "document_support.h"

#include "core/document/cbk_format.h"
#include "core/document/safe_save.h"
#include "core/report/html_report.h"
#include "support/cli.h"
#include "support/files.h"
#include "support/xlsx.h"

#include <cstdlib>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <sys/wait.h>

#include <gtk/gtk.h>

#include <wx/arrstr.h>
#include <wx/base64.h>
#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// RunCli strips this prefix from the captured standard error, so the text can be compared directly
// with the message the window shows.
const char kCliPrefix[] = "chattelbook-cli: ";
// The description and patterns are in wx wildcard form. Each letter is a bracket pair of its lower
// and upper case, so the GTK filter matches any letter case (for example "In.Csv"). The one
// description and pattern pair gives the import chooser exactly one filter.
const char kImportWildcard[] =
    "CSV and JSON files (*.csv;*.json)|*.[cC][sS][vV];*.[jJ][sS][oO][nN]";
// There are five description and pattern pairs, and their order fixes the filter indexes below.
// The report pair accepts both .htm and .html.
const char kExportWildcard[] =
    "CSV file (*.csv)|*.[cC][sS][vV]|"
    "JSON file (*.json)|*.[jJ][sS][oO][nN]|"
    "Spreadsheet (*.xlsx)|*.[xX][lL][sS][xX]|"
    "Report with pictures (single file) (*.htm;*.html)|*.[hH][tT][mM];*.[hH][tT][mM][lL]|"
    "Report as PDF (*.pdf)|*.[pP][dD][fF]";
// These are indexes of the pairs in kExportWildcard. They are passed to FileChoiceScript::Answer
// as the filter the person left chosen, and they pick a filter out of Filters().
constexpr int kCsvFilter = 0;
constexpr int kJsonFilter = 1;
constexpr int kXlsxFilter = 2;
constexpr int kReportFilter = 3;
constexpr int kPdfFilter = 4;

// Wraps the text for the shell that std::system runs. Each single quote inside becomes '\'' (close
// the quoting, add an escaped quote, reopen), so it's turns into 'it'\''s'. Spaces and non-ASCII
// letters in paths stay inside one argument.
std::string Quoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text) {
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return quoted + "'";
}

// Whether the GTK filter shows a file of this name.
bool FilterShows(GtkFileFilter* filter, const char* name) {
    // Value-initialised, so the fields not set are null. The contains flags tell GTK that both the
    // file name and the display name are filled in.
    GtkFileFilterInfo info{};
    info.contains =
        static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
    // Only names are handed to the filter, so no file of this name needs to exist.
    const std::string path = std::string("/home/me/") + name;
    info.filename = path.c_str();
    info.display_name = name;
    // gtk_file_filter_filter returns a gboolean, and comparing it with FALSE turns it into a bool.
    return gtk_file_filter_filter(filter, &info) != FALSE;
}

// Runs File menu commands on the frame of DocumentTest, in its per-test folder dir. Each result is
// checked against the companion program kCli run on the same files.
class ExchangeCommands : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        // Every test here runs the companion, so the tests are skipped rather than failed when
        // kCli is empty.
        if (!*kCli) {
            GTEST_SKIP() << "chattelbook-cli is not built";
        }
    }

    // Runs the companion with standard output to `out_file` (when given); returns its exit
    // code and keeps what it printed on stderr, without its prefix and last line end, in
    // `error`.
    int RunCli(const std::vector<std::string>& arguments, const std::string& out_file = "") {
        // Builds one shell line from quoted parts. For example, RunCli({"export", "a b.cbk"}, out)
        // gives the program, 'export' and 'a b.cbk', then >'out' and 2> the stderr file.
        std::string command = Quoted(kCli);
        for (const std::string& argument : arguments) {
            command += " " + Quoted(argument);
        }
        // Every call writes standard error to the same file and overwrites it, so error only ever
        // holds the last run's message.
        const std::string err_file = (dir / "cli-stderr").string();
        // Without out_file, standard output is thrown away. Runs that write with -o need nothing
        // from it.
        command += " >" + Quoted(out_file.empty() ? "/dev/null" : out_file);
        command += " 2>" + Quoted(err_file);
        // std::system returns a wait status, not the exit code; the last line of this method
        // decodes it.
        const int status = std::system(command.c_str());
        // The message is read as UTF-8, so non-ASCII names in it compare equal with the window's
        // wxString.
        error = wxString::FromUTF8(ReadFileBytes(std::filesystem::path(err_file)));
        // Only the final line end is dropped. Inner line ends stay, and the refused-import test
        // counts them as lines.
        if (error.EndsWith("\n")) {
            error.RemoveLast();
        }
        // With false, only the first occurrence is removed: the prefix that starts the message.
        error.Replace(kCliPrefix, "", false);
        // A run that did not exit normally gives -1, a value no exit status (0 to 255) can take.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // A document with what the exchange formats must carry: a renamed category, text with
    // commas, quotes, line breaks and non-ASCII letters, flags, dates and pictures.
    void FillDocument() {
        // The comma in the new category name makes CSV quoting matter, and the umlaut makes the
        // encoding matter.
        Category(12)->m_asset_name = L"Münzen, alt";
        // This asset carries quotes in its name, a comma and a line break in its description, a
        // purchase date, an insurance expiry, an amount and a picture path. These are the values
        // each exchange format must carry through unchanged.
        AppendAssetTo(Model(), 12,
                      AssetValues(L"Sovereign \"1911\"")
                          .Description("gold,\nfine")
                          .PurchaseDate("03/04/2001")
                          .Insured("01/01/2030")
                          .Amount("2", "410.50")
                          .Pictures("/home/me/Pictures/coin.jpg"));
        // This makes two assets in all, the count the import test expects after the round trip.
        AddAsset(6, L"Ring ✓");
    }

    // Saves the frame's document as `name` through Save as; returns its path.
    wxString SaveAs(const std::string& name) {
        // The Save as chooser receives this path as its answer. The script lasts only until this
        // method returns.
        FileChoiceScript files;
        files.Answer(Path(name));
        SendMenu(ID_FILE_SAVE_AS);
        return Path(name);
    }

    // Runs File > Import with a scripted answer. It then checks that exactly one file chooser was
    // asked for, and checks every field of that request.
    void Import(const wxString& path) {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_IMPORT);
        // ASSERT_EQ returns from this helper only. The calling test carries on with its own
        // checks.
        ASSERT_EQ(1u, files.requests.size());
        ExpectFileChoice({frame, "Choose a CSV or JSON file to import", "", "", kImportWildcard,
                          wxFD_OPEN | wxFD_FILE_MUST_EXIST, "Import a file", ""},
                         files.requests[0]);
    }

    // Runs File > Export with the path and the filter index the person left chosen. Only the
    // parent, the wildcard and the style of the request are checked here. The style includes the
    // chooser's overwrite prompt.
    void Export(const wxString& path, int filter) {
        FileChoiceScript files;
        files.Answer(path, filter);
        SendMenu(ID_FILE_EXPORT);
        ASSERT_EQ(1u, files.requests.size());
        const FileChoiceRequest& request = files.requests[0];
        EXPECT_EQ(frame, request.parent);
        EXPECT_EQ(kExportWildcard, request.wildcard);
        EXPECT_EQ(wxFD_SAVE | wxFD_OVERWRITE_PROMPT, request.style);
    }

    // The GTK filters the dialog builds from the request's wildcard, in order.
    static std::vector<GtkFileFilter*> Filters(wxFileDialog& dialog) {
        std::vector<GtkFileFilter*> filters;
        // On the GTK port, GetHandle gives the chooser widget itself.
        GSList* const list = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog.GetHandle()));
        for (GSList* item = list; item; item = item->next) {
            filters.push_back(GTK_FILE_FILTER(item->data));
        }
        g_slist_free(list);
        return filters;
    }

    // The trimmed standard error of the last RunCli. It is streamed after failed assertions, and
    // it is used as the expected text of the window's error box.
    wxString error;
};

TEST_F(ExchangeCommands, ImportGivesTheCompanionsTreeAsANewModifiedDocument) {
    FillDocument();
    const wxString original = SaveAs("home.cbk");
    for (const char* format : {"csv", "json"}) {
        SCOPED_TRACE(format);
        // The companion exports the saved document in this format through standard output. Its
        // output file is the one the window then imports.
        const std::string input = (dir / (std::string("in.") + format)).string();
        ASSERT_EQ(0, RunCli({"export", original.ToStdString(), "--format", format}, input))
            << error;
        // A fresh document, with the stale flag cleared as well. The import has to set it again
        // for the check below to mean anything.
        SendMenu(ID_FILE_NEW);
        frame->SetReportStale(false);
        ASSERT_EQ(0u, Model().CountAssets());

        Import(input);
        // The imported tree is a new, unnamed, modified document, not a file opened under the
        // input's name.
        EXPECT_EQ(Title("untitled", true), frame->GetTitle());
        EXPECT_EQ("untitled", frame->Document()->m_file_name);
        EXPECT_TRUE(frame->Document()->IsModified());
        EXPECT_TRUE(frame->IsReportStale());
        ASSERT_EQ(2u, Model().CountAssets());
        EXPECT_EQ(L"Münzen, alt", Category(12)->m_asset_name);
        EXPECT_EQ("gold,\nfine", Category(12)->GetChildren()[0]->m_description);
        // The model must find category 12 as the same node the tree holds after the import
        // replaced the tree.
        EXPECT_EQ(Category(12), Model().GetCategory(12));
        // Shown as Open shows a document: every category open, the last one selected.
        EXPECT_TRUE(frame->TreeView()->IsExpanded(wxDataViewItem(Category(12))));
        EXPECT_EQ(wxDataViewItem(Category(14)), frame->TreeView()->GetSelection());

        // Saved, the same bytes as the companion's import of the same file; Save asks for
        // a name first.
        const std::string cli_output = (dir / (std::string("cli-") + format + ".cbk")).string();
        ASSERT_EQ(0, RunCli({"import", input, "-o", cli_output})) << error;
        const wxString saved = Path(std::string("window-") + format + ".cbk");
        {
            // Save on an untitled document asks for a name, so exactly one chooser request is
            // expected. The script is released before the bytes are compared.
            FileChoiceScript files;
            files.Answer(saved);
            SendMenu(ID_FILE_SAVE);
            EXPECT_EQ(1u, files.requests.size());
        }
        // Equal bytes mean the window and the companion turn the same file into the same document.
        EXPECT_EQ(ReadFileBytes(std::filesystem::path(cli_output)), ReadFileBytes(saved));
        // After the save, the title shows the file name without the modified mark.
        EXPECT_EQ(Title(saved), frame->GetTitle());
    }
}

TEST_F(ExchangeCommands, APersonsOwnSheetImportsInTheWindowAsInTheCompanion) {
    // The test cannot go on without the sheet, so an empty text stops it here.
    const std::string sheet = ReadmeSheet();
    ASSERT_NE("", sheet);
    const std::string input = (dir / "belongings.csv").string();
    // The sheet is written under the name that Import is given, with a .csv extension.
    WriteFileBytes(dir / "belongings.csv", sheet);

    Import(input);
    ASSERT_EQ(4u, Model().CountAssets());
    ASSERT_EQ(1u, Category(3)->GetChildren().size());
    const MyAssetTreeModelNode* television = Category(3)->GetChildren()[0];
    EXPECT_EQ("Television", television->m_asset_name);
    // A blank flag cell is read as "No", and the expiry shows "Not insured", the same as the
    // window's own unset flags.
    EXPECT_EQ("No", television->m_insured);  // its flag cell is blank
    EXPECT_EQ("Not insured", television->m_insurance_expiry);
    EXPECT_EQ("799.99", television->m_cost_per_item);
    ASSERT_EQ(1u, Category(1)->GetChildren().size());
    const MyAssetTreeModelNode* watercolour = Category(1)->GetChildren()[0];
    // The cells missing from this row come in as quantity 1, cost 0 and an empty description.
    EXPECT_EQ("1", watercolour->m_quantity);
    EXPECT_EQ("0", watercolour->m_cost_per_item);
    EXPECT_EQ("", watercolour->m_description);
    EXPECT_TRUE(frame->Document()->IsModified());

    const std::string cli_output = (dir / "cli.cbk").string();
    // The same sheet goes through the companion's import, and the window's Save as must write the
    // same bytes.
    ASSERT_EQ(0, RunCli({"import", input, "-o", cli_output})) << error;
    const wxString saved = SaveAs("window.cbk");
    EXPECT_EQ(ReadFileBytes(std::filesystem::path(cli_output)), ReadFileBytes(saved));
}

// The window's refusal of a file with several refused values: the companion's first line
// above, the others one a line in a list below, in a box that fits a small screen.
ExpectDialog<wxDialog> ExpectImportProblems(const wxString& lines) {
    // Handles the one expected wxDialog. It takes the static text as the first line and the
    // read-only text control as the rest, then closes the box with OK. If several children of a
    // kind are present, the last one wins.
    return ExpectDialog<wxDialog>([lines](wxDialog& dialog) {
        EXPECT_EQ("File Import Error", dialog.GetTitle());
        wxString first;
        wxString others;
        for (wxWindow* child : dialog.GetChildren()) {
            if (auto* text = dynamic_cast<wxStaticText*>(child)) {
                first = text->GetLabelText();
                // Wrapping puts line ends inside the label. They are turned back into spaces,
                // since the companion's first line has none of its own.
                first.Replace("\n", " ");  // where the label was wrapped
            } else if (auto* list = dynamic_cast<wxTextCtrl*>(child)) {
                others = list->GetValue();
                EXPECT_FALSE(list->IsEditable());
            }
        }
        // The two parts are joined as the companion printed them, so the result equals RunCli's
        // error when lines is passed.
        EXPECT_EQ(lines, first + "\n" + others);
        // The box is at most 800 by 600 pixels, however many refused values it lists.
        EXPECT_LE(dialog.GetSize().y, 600);
        EXPECT_LE(dialog.GetSize().x, 800);
        return wxID_OK;
    });
}

TEST_F(ExchangeCommands, ARefusedImportShowsTheCompanionsMessageAndKeepsTheDocument) {
    AddAsset(3, "Radio");
    const wxString home = SaveAs("home.cbk");
    // A JSON file cut off after its first bracket.
    WriteFileBytes(dir / "junk.json", "{\"assets\": [");
    // Valid-looking CSV content under a .txt name.
    WriteFileBytes(dir / "notes.txt", "asset_name\nRadio\n");
    // A CSV file none of whose columns the importer knows.
    WriteFileBytes(dir / "wrong.csv", "no,such,columns\n1,2,3\n");
    // A cost written with a decimal comma inside a quoted cell.
    WriteFileBytes(dir / "cost.csv", "category,asset_name,cost_per_item\nArt,Clock,\"19,99\"\n");
    // Each refused value on a line of its own, as the companion prints them.
    WriteFileBytes(dir / "dates.csv",
                   "category;asset_name;purchase_date\nArt;Clock;03.04.2025\nArt;Jug;12/31/2027\n"
                   "Art;Lamp;2025-04-03\nArt;;03/04/25\n");
    // A value of megabytes once froze the window while the box laid out all of it.
    WriteFileBytes(dir / "huge.csv",
                   "category,asset_name\nArt," + std::string(15 * 1000 * 1000, 'A') + "\n");
    // A folder whose name ends in .csv. "gone.json" is never created, so it stands for a missing
    // file.
    std::filesystem::create_directory(dir / "folder.csv");
    // Each file is paired with the number of lines the companion prints when it refuses it. A
    // count of 1 selects the plain notice below, and more than 1 selects the list box.
    const std::pair<const char*, int> inputs[] = {
        {"junk.json", 1}, {"notes.txt", 1}, {"wrong.csv", 4},  {"cost.csv", 1},
        {"dates.csv", 4}, {"huge.csv", 1},  {"folder.csv", 1}, {"gone.json", 1}};
    for (const auto& [name, lines] : inputs) {
        SCOPED_TRACE(name);
        const std::string input = (dir / name).string();
        // The companion must refuse the file. never.cbk is checked once after the loop, so no
        // refusal may write it.
        EXPECT_NE(0, RunCli({"import", input, "-o", (dir / "never.cbk").string()}));
        ASSERT_FALSE(error.empty());
        // A '\0' escape turns escaping off in wxSplit, so every line end splits. For dates.csv,
        // four refused dates give four lines.
        EXPECT_EQ(static_cast<size_t>(lines), wxSplit(error, '\n', '\0').size()) << error;
        // This holds even for huge.csv, whose single value is 15 000 000 characters long, so the
        // companion's message cannot carry the value whole.
        EXPECT_LT(error.length(), 1000u);
        if (lines == 1) {
            wxTEST_DIALOG(Import(input), ExpectNotice(error, "File Import Error"));
        } else {
            wxTEST_DIALOG(Import(input), ExpectImportProblems(error));
        }
        // After any refusal the document is untouched: the same single asset, the same file name,
        // unmodified, and the same title.
        EXPECT_EQ(1u, Model().CountAssets());
        EXPECT_EQ("Radio", Category(3)->GetChildren()[0]->m_asset_name);
        EXPECT_EQ(home, frame->Document()->m_file_name);
        EXPECT_FALSE(frame->Document()->IsModified());
        EXPECT_EQ(Title(home), frame->GetTitle());
    }
    EXPECT_FALSE(wxFileExists(Path("never.cbk")));
}

TEST_F(ExchangeCommands, ImportAsksTheSaveQuestionFirstAndCancelChangesNothing) {
    MyAssetTreeModelNode* radio = AddAsset(3, "Radio");
    // A real 20 by 10 PNG, so the picture panel has something to show before the import.
    wxImage picture(wxSize(20, 10));
    radio->m_image_file1 = Path("radio.png");
    ASSERT_TRUE(picture.SaveFile(radio->m_image_file1, wxBITMAP_TYPE_PNG));
    frame->TreeView()->Select(wxDataViewItem(radio));
    frame->ShowSelectedAssetImages();
    ASSERT_TRUE(frame->ImagesShown());
    const std::string input = (dir / "in.json").string();
    const wxString home = SaveAs("home.cbk");
    // Exported with no --format into in.json, from the saved document that holds only Radio.
    ASSERT_EQ(0, RunCli({"export", home.ToStdString()}, input)) << error;
    // The unsaved Lamp makes the document modified, so Import has to ask the save question before
    // anything else.
    AddAsset(3, "Lamp");
    {
        FileChoiceScript files;  // no file dialog may follow Cancel
        wxTEST_DIALOG(SendMenu(ID_FILE_IMPORT), ExpectSavePrompt(wxID_CANCEL, home));
    }
    // Cancel leaves the tree, the modified mark and the file on disk exactly as they were.
    EXPECT_EQ(2u, Model().CountAssets());
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_EQ(Title(home, true), frame->GetTitle());
    EXPECT_EQ(std::string::npos, ReadFileBytes(home).find("Lamp"));

    // The picture panel still shows Radio's picture after Cancel.
    EXPECT_TRUE(frame->ImagesShown());

    // No discards the change and imports; the pictures of the replaced tree go.
    wxTEST_DIALOG(Import(input), ExpectSavePrompt(wxID_NO, home));
    // After No, the tree is the imported one: only Radio, shown with no pictures, untitled and
    // modified. home.cbk still lacks Lamp, since No saves nothing.
    EXPECT_EQ(1u, Model().CountAssets());
    EXPECT_FALSE(frame->ImagesShown());
    EXPECT_EQ(Title("untitled", true), frame->GetTitle());
    EXPECT_EQ(std::string::npos, ReadFileBytes(home).find("Lamp"));
}

TEST_F(ExchangeCommands, ExportWritesTheCompanionsBytesWithTheFiltersExtension) {
    FillDocument();
    const wxString home = SaveAs("home.cbk");
    // Clock is saved into current.cbk, and Vase is added after that save. The export has to
    // include Vase, which no file on disk holds yet.
    AddAsset(0, "Clock");  // exported as it is in the window, saved or not
    const wxString current = SaveAs("current.cbk");
    AddAsset(1, "Vase");
    const struct {
        int filter;
        const char* format;
    } cases[] = {{kCsvFilter, "csv"}, {kJsonFilter, "json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        // What the window shows, written to a document for the companion to export.
        const wxString shown = Path(std::string("shown-") + c.format + ".cbk");
        // Writes the window's tree as it stands, unsaved Vase included, to a document the
        // companion can read. The companion's export of it is the expected output.
        ASSERT_TRUE(SaveFileSafely(shown, [this](std::ostream& out) {
                        return frame->Document()->SaveObject(out).good();
                    }).ok);
        const std::string expected = (dir / (std::string("cli.") + c.format)).string();
        ASSERT_EQ(0, RunCli({"export", shown.ToStdString(), "--format", c.format}, expected))
            << error;

        // A name without an extension gets the filter's extension, so "typed" becomes typed.csv,
        // then typed.json. The check after the loop shows that a bare "typed" is never written.
        Export(Path("typed"), c.filter);
        const wxString written = Path(std::string("typed.") + c.format);
        EXPECT_EQ(ReadFileBytes(std::filesystem::path(expected)), ReadFileBytes(written));
        wxRemoveFile(written);
        // A name with an extension of its own keeps it; the filter still says the format.
        Export(Path("inventory.txt"), c.filter);
        // The .txt extension is kept, and the content is still in the filter's format.
        EXPECT_EQ(ReadFileBytes(std::filesystem::path(expected)),
                  ReadFileBytes(Path("inventory.txt")));
    }
    EXPECT_FALSE(wxFileExists(Path("typed")));
    // A name typed with another export format's extension is written in that format, not in
    // the one the filter was left at.
    Export(Path("crossed.JSON"), kCsvFilter);
    // The upper-case .JSON extension overrides the CSV filter. cli.json, from the loop's JSON
    // pass, holds the same unchanged tree.
    EXPECT_EQ(ReadFileBytes(dir / "cli.json"), ReadFileBytes(Path("crossed.JSON")));
    Export(Path("crossed.pdf"), kCsvFilter);
    // rfind with position 0 only matches at the start, so this checks that the file begins with
    // the PDF signature.
    EXPECT_EQ(0u, ReadFileBytes(Path("crossed.pdf")).rfind("%PDF-", 0));
    // Exporting is no save: the document stays as it was.
    EXPECT_EQ(current, frame->Document()->m_file_name);
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_EQ(Title(current, true), frame->GetTitle());
    EXPECT_EQ(std::string::npos, ReadFileBytes(current).find("Vase"));
    EXPECT_EQ(std::string::npos, ReadFileBytes(home).find("Clock"));
}

// The spreadsheet choice, or a name typed with .xlsx, writes the companion's workbook: the
// same cells, serial numbers as text.
TEST_F(ExchangeCommands, ExportWritesTheCompanionsWorkbook) {
    FillDocument();
    // Serial numbers that a spreadsheet would read as numbers: one with leading zeros and one in
    // exponent form. Both are expected as text cells.
    AddAsset(3, "Radio")->m_serial_number = "00123456";
    AddAsset(3, "Lamp")->m_serial_number = "1E5";
    const wxString shown = SaveAs("shown.cbk");
    const std::string expected = (dir / "cli.xlsx").string();
    ASSERT_EQ(0, RunCli({"export", shown.ToStdString(), "--format", "xlsx", "-o", expected}))
        << error;
    // The workbooks are compared by their cells as ReadXlsxCells reads them, not by their bytes.
    const nlohmann::json cells = ReadXlsxCells(expected);
    ASSERT_TRUE(cells.is_object());

    Export(Path("typed"), kXlsxFilter);
    EXPECT_EQ(cells, ReadXlsxCells(Path("typed.xlsx").ToStdString()));
    Export(Path("crossed.XLSX"), kCsvFilter);
    EXPECT_EQ(cells, ReadXlsxCells(Path("crossed.XLSX").ToStdString()));
    // In that layout, row index 6 is Radio, column 3 holds its name and column 14 its serial
    // number. Lamp is in the next row.
    const nlohmann::json& radio = cells["rows"][6];
    EXPECT_EQ("Radio", radio[3]["value"]);
    EXPECT_EQ((nlohmann::json{{"type", "text"}, {"value", "00123456"}}), radio[14]);
    EXPECT_EQ((nlohmann::json{{"type", "text"}, {"value", "1E5"}}), cells["rows"][7][14]);

    // A value no spreadsheet cell holds: the export is refused, with the reason, and an
    // earlier file of that name stays as it was.
    const std::string before = ReadFileBytes(Path("typed.xlsx"));
    // 40 000 characters is more than the 32 767 that the message names as a cell's limit.
    Category(3)->GetChildren()[0]->m_description = wxString(40000, 'x');
    // Radio is row index 6 in the cell layout, and the message calls it row 7.
    wxTEST_DIALOG(Export(Path("typed.xlsx"), kXlsxFilter),
                  ExpectNotice(Path("typed.xlsx") +
                                   ": could not be written: row 7, \"description\": the value is "
                                   "longer than the 32767 characters a spreadsheet cell holds; "
                                   "export as CSV or JSON to keep it whole",
                               "File Export Error"));
    EXPECT_EQ(before, ReadFileBytes(Path("typed.xlsx")));
}

TEST_F(ExchangeCommands, AnImportedProductAndVersionAreExportedAndSavedAsTheCompanionDoes) {
    // Another product's header: one lost on the way in or out comes back as this program's.
    ModelPtr other_model = NewModel();
    // A separate model, so the frame's document plays no part in this file.
    AppendAssetTo(*other_model, 3, AssetValues("Lamp"));
    const wxString other = Path("other.cbk");
    ASSERT_TRUE(
        SaveFileSafely(other, [&other_model](std::ostream& out) {
            // Writes the document with another product's name and version in its header.
            return WriteAssetDocument(out, *other_model, DocumentHeader{"Other product", "1.0"});
        }).ok);
    const struct {
        int filter;
        const char* format;
    } cases[] = {{kCsvFilter, "csv"}, {kJsonFilter, "json"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        const std::string input = (dir / (std::string("other.") + c.format)).string();
        ASSERT_EQ(0, RunCli({"export", other.ToStdString(), "--format", c.format}, input)) << error;
        Import(input);
        // The import keeps the foreign header instead of putting this program's own in its place.
        EXPECT_EQ("Other product", frame->Document()->m_product_name);
        EXPECT_EQ("1.0", frame->Document()->m_version);

        // The window's export has to reproduce the companion's file byte for byte, header
        // included.
        Export(Path(std::string("window.") + c.format), c.filter);
        EXPECT_EQ(ReadFileBytes(std::filesystem::path(input)),
                  ReadFileBytes(Path(std::string("window.") + c.format)));
        const std::string cli_output = (dir / (std::string("cli-") + c.format + ".cbk")).string();
        ASSERT_EQ(0, RunCli({"import", input, "-o", cli_output})) << error;
        // Saving the imported document has to match the companion's import of the same file.
        const wxString saved = SaveAs(std::string("window-") + c.format + ".cbk");
        EXPECT_EQ(ReadFileBytes(std::filesystem::path(cli_output)), ReadFileBytes(saved));
    }
}

TEST_F(ExchangeCommands, AnExportThatCannotBeWrittenSaysWhereAndWhy) {
    AddAsset(3, "Radio");
    const wxString path = Path("no such folder/inventory.csv");
    // A writer that writes nothing, aimed at the same missing folder, yields the save layer's own
    // reason. The window's message is expected to quote it.
    const SaveResult expected = SaveFileSafely(path, [](std::ostream&) { return true; });
    ASSERT_FALSE(expected.ok);
    wxTEST_DIALOG(
        Export(path, kCsvFilter),
        ExpectNotice(path + ": could not be written: " + expected.error, "File Export Error"));
    EXPECT_FALSE(wxFileExists(path));

    // A full disk: the earlier export stays whole.
    const wxString earlier = Path("earlier.json");
    // A first export, made before any limit, that later must survive a failed one.
    Export(earlier, kJsonFilter);
    const std::string before = ReadFileBytes(earlier);
    ASSERT_NE(std::string::npos, before.find("Radio"));
    AddAsset(3, "Lamp");
    // The limit is half the size of the earlier export. The new export, which also holds Lamp, is
    // longer still.
    ScopedSaveByteLimit full(before.size() / 2);
    wxString reason;
    {
        // A probe writes 65 536 bytes under the same limit to learn the reason text that the limit
        // produces. The expected message then does not depend on its wording.
        const SaveResult failed = SaveFileSafely(Path("probe"), [](std::ostream& out) {
            out << std::string(1 << 16, 'x');
            return out.good();
        });
        reason = failed.error;
    }
    wxTEST_DIALOG(Export(earlier, kJsonFilter),
                  ExpectNotice(earlier + ": could not be written: " + reason, "File Export Error"));
    // The failed export left the earlier file byte for byte as it was.
    EXPECT_EQ(before, ReadFileBytes(earlier));
}

TEST_F(ExchangeCommands, TheReportWithPicturesHoldsTheReadableOnesAndNamesTheOthersOnce) {
    const wxString picture = Path("radio.png");
    ASSERT_TRUE(wxImage(wxSize(20, 10)).SaveFile(picture, wxBITMAP_TYPE_PNG));
    const wxString gone = Path("gone.jpg");
    MyAssetTreeModelNode* radio = AddAsset(3, "Radio");
    radio->m_image_file1 = picture;
    MyAssetTreeModelNode* lamp = AddAsset(3, "Lamp");
    // Lamp names the missing picture twice, and the message lists it once.
    lamp->m_image_file1 = gone;
    lamp->m_image_file3 = gone;
    const wxString report = Path("mail.htm");
    // "mail" has no extension, so the report filter makes it mail.htm, the name that the notice
    // quotes.
    wxTEST_DIALOG(Export(Path("mail"), kReportFilter),
                  ExpectNotice(wxString::Format("The report was written to %s, but these pictures "
                                                "could not be read; their cells link to the file "
                                                "instead of holding the picture:\n\n%s",
                                                report, gone),
                               "Report with pictures"));
    // The core's page with embedded pictures, the readable picture's own bytes among it.
    const std::string written = ReadFileBytes(report);
    const wxString expected = Path("expected.htm");
    // The core writer, with embedded pictures, makes the reference page. The window's report must
    // equal it byte for byte.
    ASSERT_TRUE(WriteReport(expected, Model().Tree(), wxDateTime::Today(), nullptr,
                            ReportPictures::kEmbedded, nullptr));
    EXPECT_EQ(ReadFileBytes(expected), written);
    const std::string png = ReadFileBytes(picture);
    // The PNG's bytes as a base64 data URI. Finding it in the page shows the picture was embedded
    // rather than linked.
    const std::string uri =
        "data:image/png;base64," + wxBase64Encode(png.data(), png.size()).ToStdString();
    EXPECT_NE(std::string::npos, written.find(uri));
    // The report is no document save and no print report.
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_TRUE(frame->ReportFile().empty());

    // Every picture readable: no message at all.
    lamp->m_image_file1.clear();
    // Both of Lamp's pictures are now readable, so no notice is expected. Any box would fail the
    // test, since no wxTEST_DIALOG handles one.
    lamp->m_image_file3 = picture;
    Export(report, kReportFilter);
    EXPECT_EQ(std::string::npos, ReadFileBytes(report).find("gone.jpg"));

    // A report that cannot be written: the writer's own words.
    const wxString nowhere = Path("no such folder/mail.htm");
    // This local hides the fixture's error. It holds WriteReport's own text for the missing
    // folder.
    wxString error;
    // The direct call has to fail too. Its message is then expected unchanged in the window's
    // notice.
    ASSERT_FALSE(WriteReport(nowhere, Model().Tree(), wxDateTime::Today(), &error,
                             ReportPictures::kEmbedded, nullptr));
    wxTEST_DIALOG(Export(nowhere, kReportFilter), ExpectNotice(error, "File Export Error"));
}

TEST_F(ExchangeCommands, TheChoosersFiltersMatchTheNamesInAnyLetterCase) {
    FileChoiceRequest import_request;
    FileChoiceRequest export_request;
    {
        FileChoiceScript files;
        // Both choosers are answered with no file, as a Cancel would be. Only the requests are
        // needed.
        files.Answer(std::nullopt);
        files.Answer(std::nullopt, kCsvFilter);
        SendMenu(ID_FILE_IMPORT);
        SendMenu(ID_FILE_EXPORT);
        ASSERT_EQ(2u, files.requests.size());
        import_request = files.requests[0];
        export_request = files.requests[1];
    }
    // Each case gives a request, its filter count, one filter index, and names that filter must
    // show and must hide.
    const struct {
        const FileChoiceRequest& request;
        size_t filter_count;
        size_t filter;
        std::vector<const char*> shown;
        std::vector<const char*> hidden;
    } cases[] = {
        {import_request,
         1,
         0,
         {"in.csv", "IN.CSV", "In.Csv", "export.json", "EXPORT.JSON", "a b.jSoN", "a.b.csv"},
         {"in.cbk", "in.csv.bak", "csv", "in.txt", "in.jsonl", "in. csv"}},
        {export_request, 5, kCsvFilter, {"out.csv", "OUT.CSV", "Out.cSv"}, {"out.json", "csv"}},
        {export_request,
         5,
         kJsonFilter,
         {"out.json", "OUT.JSON", "Out.Json"},
         {"out.csv", "out.js", "json"}},
        {export_request,
         5,
         kXlsxFilter,
         {"out.xlsx", "OUT.XLSX", "Out.XlSx"},
         {"out.xls", "out.csv", "xlsx", "out.xlsx.bak"}},
        {export_request,
         5,
         kReportFilter,
         {"mail.htm", "MAIL.HTML", "Mail.Htm"},
         {"mail.csv", "mail.shtml", "mail.htm.bak"}},
        {export_request,
         5,
         kPdfFilter,
         {"cover.pdf", "COVER.PDF"},
         {"cover.htm", "pdf", "a.pdf.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.request.message + wxString::Format(" filter %zu", c.filter));
        // The dialog the request makes, not shown: its filters are GTK's own objects.
        wxFileDialog dialog(frame, c.request.message, c.request.default_dir, c.request.default_file,
                            c.request.wildcard, c.request.style, wxDefaultPosition, wxDefaultSize,
                            c.request.name);
        const std::vector<GtkFileFilter*> filters = Filters(dialog);
        // Checking the count first keeps filters[c.filter] within the vector.
        ASSERT_EQ(c.filter_count, filters.size());
        for (const char* name : c.shown) {
            // Matches must ignore letter case: "In.Csv" and "a b.jSoN" are shown.
            EXPECT_TRUE(FilterShows(filters[c.filter], name)) << name;
        }
        for (const char* name : c.hidden) {
            // Names that merely contain the extension are hidden, such as "in.csv.bak", "in. csv"
            // or a bare "csv".
            EXPECT_FALSE(FilterShows(filters[c.filter], name)) << name;
        }
    }
}

}  // namespace
