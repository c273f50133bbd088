// "Create HTML report", print, preview and page setup through the real frame: the file
// choice, the browser question, the report file the commands write or reuse, the header
// and footer, and what the user is told when a report cannot be written.
#include "report_support.h"

#include "core/document/safe_save.h"
#include "core/model/field_texts.h"
#include "core/report/html_report.h"

#include <cstdlib>
#include <filesystem>

#include <sys/stat.h>

#include <gtk/gtk.h>

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/utils.h>

namespace {

// The question the frame must ask word for word, caption and style included; %s is the path as the
// report was written, so a name typed without an extension appears here with ".htm" added (see the
// test at 252).
const char kReviewQuestion[] =
    "HTML Report is created in file %s - do you wish to review it on the browser?";
// Every preview and print must carry the HTML-escaped report path followed by this text as its
// footer; the test compares it exactly, with the @PAGENUM@ and @PAGESCNT@ placeholders left
// unreplaced.
const char kFooterEnd[] = " (@PAGENUM@/@PAGESCNT@)<hr>";
// The bracket classes make the glob match either letter case in each position, so "Report.HTML"
// and "report.htm" both pass; the filter test below checks this through GTK's own filter.
const char kReportWildcard[] = "HTML files (*.htm;*.html)|*.[hH][tT][mM];*.[hH][tT][mM][lL]";

// Adds a scratch folder to the frame fixture, and helpers that tests use to compare what the frame
// writes against the core's report.
class ReportCommands : public FrameTest {
protected:
    // The report the core writes for the frame's tree today, as bytes.
    std::string ExpectedReport() {
        // Writes the core's report for the frame's current tree and today's date into a scratch
        // file and reads it back. Using Today() here matches the frame's output only if both run
        // on the same day.
        const wxString path = scratch.File("expected.htm");
        EXPECT_TRUE(WriteReportFile(
            path, BuildReportLines(frame->TreeModel()->Tree(), wxDateTime::Today()), nullptr));
        std::string bytes = ReadFileBytes(path);
        // Removed at once, so the file never shows up among the scratch folder's contents.
        wxRemoveFile(path);
        return bytes;
    }
    // Presses Create HTML report with one scripted file answer, then answers the browser question
    // with `answer`. wxTEST_DIALOG fails the test if the question differs in text, caption or
    // style, or if any other dialog appears.
    void CreateReport(const wxString& path, int answer) {
        FileChoiceScript files;
        files.Answer(path);
        wxTEST_DIALOG(SendButton(ID_CREATE_HTML_REPORT),
                      ExpectMessage(wxString::Format(kReviewQuestion, path), "HTML Report",
                                    wxYES_NO | wxCENTRE, answer));
    }

    // Per-test folder; tests use its File(), path, temp and TempReport() members.
    ScratchFolder scratch;
};

TEST_F(ReportCommands, CreateReportWritesTheChosenFileAndOffersTheBrowser) {
    AppendAssetTo(Model(), 1, NamedAsset("Mantel clock"));
    // The ampersand and angle brackets check that the written report escapes asset names (see the
    // find at 186).
    AppendAssetTo(Model(), 4, NamedAsset("Tom & Jerry <DVD>"));
    const wxString path = scratch.File("my report.htm");
    BrowserScript browser;
    {
        FileChoiceScript files;
        files.Answer(path);
        wxTEST_DIALOG(SendButton(ID_CREATE_HTML_REPORT),
                      ExpectMessage(wxString::Format(kReviewQuestion, path), "HTML Report",
                                    wxYES_NO | wxCENTRE, wxYES));
        // Exactly one file request: the command asks once and does not ask again after writing.
        ASSERT_EQ(1u, files.requests.size());
        // The expected request is listed field by field, in the order of the request's fields: no
        // default folder or file name for a document never saved, and a save style that asks
        // before overwriting.
        ExpectFileChoice({frame, "Choose a file to write HTML report", "", "", kReportWildcard,
                          wxFD_SAVE | wxFD_OVERWRITE_PROMPT, "Choose a report file name", "htm"},
                         files.requests[0]);
    }
    // The program writes the same bytes as the core function.
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(path));
    EXPECT_NE(std::string::npos,
              ReadFileBytes(path).find("<TD > Tom &amp; Jerry &lt;DVD&gt; </TD>"));
    // The frame remembers the chosen path, and a fresh write clears the stale flag.
    EXPECT_EQ(path, frame->ReportFile());
    EXPECT_FALSE(frame->IsReportStale());
    // Yes opens the written path once, in a new browser window.
    EXPECT_EQ((std::vector<std::pair<wxString, int>>{{path, wxBROWSER_NEW_WINDOW}}),
              browser.launches);

    // A second report to the same file replaces the first; No opens nothing.
    AppendAssetTo(Model(), 1, NamedAsset("Second clock"));
    // Marked stale by hand, so that clearing it again at 199 shows that each successful write
    // resets the flag.
    frame->SetReportStale(true);
    CreateReport(path, wxNO);
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(path));
    EXPECT_NE(std::string::npos, ReadFileBytes(path).find("Second clock"));
    EXPECT_FALSE(frame->IsReportStale());
    // Still one launch: answering No opens nothing.
    EXPECT_EQ(1u, browser.launches.size());
}

// Whether the GTK filter a file dialog made from the wildcard shows a file of this name.
bool FilterShows(GtkFileFilter* filter, const char* name) {
    // Both the file name and the display name are filled in and flagged in `contains`, so the
    // filter can match whichever kind of rule it holds; gtk_file_filter_filter returns whether the
    // name passes.
    GtkFileFilterInfo info{};
    info.contains =
        static_cast<GtkFileFilterFlags>(GTK_FILE_FILTER_DISPLAY_NAME | GTK_FILE_FILTER_FILENAME);
    info.filename = name;
    info.display_name = name;
    return gtk_file_filter_filter(filter, &info);
}

// Builds the dialog from the request the frame made, so this checks the wildcard as GTK actually
// turns it into a filter.
TEST_F(ReportCommands, TheReportChooserShowsHtmAndHtmlFilesInAnyLetterCase) {
    FileChoiceRequest request;
    {
        FileChoiceScript files;
        // Cancelling means no report is written; the test only needs the captured request.
        files.Answer(std::nullopt);
        SendButton(ID_CREATE_HTML_REPORT);
        ASSERT_EQ(1u, files.requests.size());
        request = files.requests[0];
    }
    // The dialog the request makes, not shown: its filters are GTK's own objects.
    wxFileDialog dialog(request.parent, request.message, request.default_dir, request.default_file,
                        request.wildcard, request.style, wxDefaultPosition, wxDefaultSize,
                        request.name);
    // On GTK the wxFileDialog handle is the GtkFileChooser, so its filters can be read without
    // showing it.
    GSList* const filters = gtk_file_chooser_list_filters(GTK_FILE_CHOOSER(dialog.GetHandle()));
    // One description and pattern pair in the wildcard gives exactly one filter.
    ASSERT_EQ(1u, g_slist_length(filters));
    GtkFileFilter* const filter = GTK_FILE_FILTER(filters->data);
    // Mixed case, spaces in the name and extra dots before the extension must all be shown.
    for (const char* shown : {"report.htm", "report.html", "REPORT.HTM", "Report.Html",
                              "my report.hTmL", "/home/me/a.b.htm"}) {
        EXPECT_TRUE(FilterShows(filter, shown)) << shown;
    }
    // Hidden: other extensions, a trailing suffix, a bare "htm", "shtml", and a space between the
    // dot and the extension.
    for (const char* hidden :
         {"report.txt", "report.htm.bak", "report.cbk", "htm", "report.shtml", "report. htm"}) {
        EXPECT_FALSE(FilterShows(filter, hidden)) << hidden;
    }
    // g_slist_free frees only the list; the filters belong to the chooser.
    g_slist_free(filters);
}

// Save As first gives the document a folder; the report chooser must then start in that folder.
TEST_F(ReportCommands, TheReportChooserStartsInTheDocumentsFolderAndAddsHtm) {
    BrowserScript browser;
    const std::filesystem::path folder = scratch.path / "inventory";
    std::filesystem::create_directories(folder);
    {
        FileChoiceScript files;
        files.Answer(wxString((folder / "home.cbk").string()));
        SendMenu(ID_FILE_SAVE_AS);
    }
    // A name typed without an extension: the question, ReportFile() and the file on disk all use
    // it with ".htm" appended, and nothing is written under the bare name.
    const wxString typed = (folder / "myhome").string();
    FileChoiceScript files;
    files.Answer(typed);
    wxTEST_DIALOG(SendButton(ID_CREATE_HTML_REPORT),
                  ExpectMessage(wxString::Format(kReviewQuestion, typed + ".htm"), "HTML Report",
                                wxYES_NO | wxCENTRE, wxNO));
    ASSERT_EQ(1u, files.requests.size());
    EXPECT_EQ(wxString(folder.string()), files.requests[0].default_dir);
    EXPECT_EQ(typed + ".htm", frame->ReportFile());
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(typed + ".htm"));
    EXPECT_FALSE(wxFileExists(typed));
}

TEST_F(ReportCommands, ABrowserThatCannotStartIsTold) {
    // A browser script that reports failure: after Yes, the user is told where the report is
    // instead.
    BrowserScript browser(false);
    const wxString path = scratch.File("report.htm");
    FileChoiceScript files;
    files.Answer(path);
    wxTEST_DIALOG(
        SendButton(ID_CREATE_HTML_REPORT),
        ExpectMessage(wxString::Format(kReviewQuestion, path), "HTML Report", wxYES_NO | wxCENTRE,
                      wxYES),
        ExpectMessage("The web browser could not be started. The report is in file " + path,
                      "Message", wxOK | wxCENTRE, wxOK));
    // The launch was still attempted once, and the report path is kept.
    EXPECT_EQ(1u, browser.launches.size());
    EXPECT_EQ(path, frame->ReportFile());
}

TEST_F(ReportCommands, CancellingTheFileChoiceChangesNothing) {
    BrowserScript browser;
    FileChoiceScript files;
    // Two cancelled answers: one for the button and one for the direct WriteHtmlReport call, which
    // must return an empty path.
    files.Answer(std::nullopt);
    files.Answer(std::nullopt);
    SendButton(ID_CREATE_HTML_REPORT);  // no message box may appear
    EXPECT_EQ("", frame->WriteHtmlReport(0));
    EXPECT_EQ("", frame->ReportFile());
    EXPECT_TRUE(frame->IsReportStale());
    EXPECT_TRUE(browser.launches.empty());
    // Nothing at all was written into the scratch folder.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path));
}

TEST_F(ReportCommands, AReportThatCannotBeWrittenIsToldAndTheLastReportStays) {
    BrowserScript browser;
    const wxString good = scratch.File("good.htm");
    // A good report is made first, so the tests below can check that a failed write leaves it and
    // the frame's record of it alone.
    CreateReport(good, wxNO);
    const std::string good_bytes = ReadFileBytes(good);
    frame->SetReportStale(true);

    // The parent folder does not exist, so the file cannot even be opened.
    const wxString unwritable = scratch.File("missing folder/report.htm");
    {
        FileChoiceScript files;
        files.Answer(unwritable);
        wxTEST_DIALOG(SendButton(ID_CREATE_HTML_REPORT),
                      ExpectMessage(kReportOpenError, "Message", wxOK | wxCENTRE, wxOK));
    }
    EXPECT_EQ(good, frame->ReportFile());
    // The flag set at 295 stays set: a failed write does not count as an up-to-date report.
    EXPECT_TRUE(frame->IsReportStale());

    // Failing half-way, over the last good report: that report stays as it was.
    {
        // Limits the bytes the save may write to 300, so writing fails after part of the report.
        ScopedSaveByteLimit full_disk(300);  // the disk fills up half-way
        FileChoiceScript files;
        files.Answer(good);
        wxTEST_DIALOG(SendButton(ID_CREATE_HTML_REPORT),
                      ExpectMessage(wxString::Format(kReportWriteError, good), "Message",
                                    wxOK | wxCENTRE, wxOK));
    }
    // The old report's bytes survive, so the failed write must not have replaced the file before
    // it was complete.
    EXPECT_EQ(good_bytes, ReadFileBytes(good));
    EXPECT_EQ(good, frame->ReportFile());
    EXPECT_TRUE(frame->IsReportStale());
    EXPECT_TRUE(browser.launches.empty());
}

TEST_F(ReportCommands, PrintWritesTempReportOnceAndReusesItUntilTheTreeChanges) {
    AppendAssetTo(Model(), 0, NamedAsset("Clock"));
    PrintScript printer;
    SendMenu(ID_FILE_PREVIEW);
    // In the window's own fresh folder in the temporary one, not the working folder.
    const wxString temp_report = scratch.TempReport();
    const wxString footer = EscapeHtml(temp_report) + kFooterEnd;
    EXPECT_TRUE(wxFileExists(temp_report));
    EXPECT_EQ(temp_report, frame->ReportFile());
    EXPECT_FALSE(frame->IsReportStale());
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(temp_report));
    // No report named tempReport.htm is written into the scratch folder.
    EXPECT_FALSE(wxFileExists(scratch.File("tempReport.htm")));

    SendButton(ID_PRINT_REPORT);
    SendMenu(ID_FILE_PREVIEW);
    // Preview, print and preview each make three calls: header, footer, then the file. That puts
    // the file calls at indices 2, 5 and 8, with the print at 5.
    ASSERT_EQ(9u, printer.calls.size());
    EXPECT_EQ(frame->Printer(), printer.printer_used);
    // Preview and print alike set the header and footer first, so that the first preview
    // already shows the pages the print will have.
    for (size_t file_call : {2u, 5u, 8u}) {
        EXPECT_EQ(ReportPrintCall::kSetHeader, printer.calls[file_call - 2].kind);
        EXPECT_EQ(ReportPrintCall::kSetFooter, printer.calls[file_call - 1].kind);
        const PrintScript::Call& call = printer.calls[file_call];
        EXPECT_EQ(file_call == 5u ? ReportPrintCall::kPrintFile : ReportPrintCall::kPreviewFile,
                  call.kind);
        EXPECT_EQ(temp_report, call.text);
        EXPECT_EQ("Asset Report", call.header);
        EXPECT_EQ(footer, call.footer);
    }

    // Unchanged tree: the file is not written again.
    const FileStamp written = StampOfFile(temp_report);
    SendMenu(ID_FILE_PRINT);
    EXPECT_EQ(written, StampOfFile(temp_report));
    // A change, a report that was deleted or changed meanwhile (by another window: it is
    // never printed as this one's), or one written on an earlier day (what has expired
    // depends on the day) writes it afresh.
    frame->SetReportStale(true);
    SendMenu(ID_FILE_PRINT);
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(temp_report));
    WriteFileBytes(temp_report, "another window's report");
    SendMenu(ID_FILE_PREVIEW);
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(temp_report));
    wxRemoveFile(temp_report);
    SendMenu(ID_FILE_PREVIEW);
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(temp_report));
    EXPECT_EQ(ReportPrintCall::kPreviewFile, printer.calls.back().kind);
    EXPECT_EQ(temp_report, printer.calls.back().text);
    WriteFileBytes(temp_report, "marker");
    frame->SetReportDay(wxDateTime::Today() - wxDateSpan::Day());
    SendMenu(ID_FILE_PREVIEW);
    EXPECT_EQ(ExpectedReport(), ReadFileBytes(temp_report));
    // The rewrite also moves the remembered report day to today.
    EXPECT_EQ(wxDateTime::Today(), frame->ReportDay());
}

TEST_F(ReportCommands, EachWindowPrintsItsOwnInventoryFromAPrivateFolderGoneWithIt) {
    AppendAssetTo(Model(), 0, NamedAsset("First window clock"));
    MyFrame* const second = CreateMainFrame();
    AppendAssetTo(*second->TreeModel(), 0, NamedAsset("Second window radio"));
    PrintScript printer;
    SendMenu(ID_FILE_PREVIEW);
    wxCommandEvent preview(wxEVT_MENU, ID_FILE_PREVIEW);
    second->ProcessWindowEvent(preview);
    SendMenu(ID_FILE_PREVIEW);
    // First window preview, then the second, then the first again: nine calls, file calls at 2, 5
    // and 8.
    ASSERT_EQ(9u, printer.calls.size());

    const wxString first_file = printer.calls[2].text;
    const wxString second_file = printer.calls[5].text;
    // The first window reuses its own file on its second preview.
    EXPECT_EQ(first_file, printer.calls[8].text);
    const std::filesystem::path first_folder =
        std::filesystem::path(first_file.ToStdString()).parent_path();
    const std::filesystem::path second_folder =
        std::filesystem::path(second_file.ToStdString()).parent_path();
    EXPECT_NE(first_folder, second_folder);
    for (const std::filesystem::path& folder : {first_folder, second_folder}) {
        // Each window's folder sits directly in the temporary folder.
        EXPECT_EQ(scratch.temp, folder.parent_path());
        struct stat info {};
        // lstat does not follow a symbolic link, so the checks below see the folder entry itself:
        // a real directory whose permission bits, setuid, setgid and sticky included, are exactly
        // 0700.
        ASSERT_EQ(0, ::lstat(folder.c_str(), &info));
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(0700u, info.st_mode & 07777u) << folder;
    }
    const std::string first_report = ReadFileBytes(first_file);
    const std::string second_report = ReadFileBytes(second_file);
    // Each window's report holds only its own tree's assets.
    EXPECT_NE(std::string::npos, first_report.find("First window clock"));
    EXPECT_EQ(std::string::npos, first_report.find("Second window radio"));
    EXPECT_NE(std::string::npos, second_report.find("Second window radio"));
    EXPECT_EQ(std::string::npos, second_report.find("First window clock"));

    // The folder goes with its window, report and all.
    delete second;
    // Deleting a window removes its folder and report; the other window's folder stays.
    EXPECT_FALSE(std::filesystem::exists(second_folder));
    EXPECT_TRUE(std::filesystem::exists(first_folder));
}

TEST_F(ReportCommands, AReportChosenOnAnEarlierDayIsRewrittenBeforePrinting) {
    BrowserScript browser;
    AssetFieldValues expiring = NamedAsset("Radio");
    // A warranty expiring today counts as expired in a report written today, though not in one
    // written yesterday.
    expiring[kFieldWarrantyExpiry] = FormatDateText(wxDateTime::Today());
    AppendAssetTo(Model(), 3, expiring);
    const wxString chosen = scratch.File("chosen.htm");
    CreateReport(chosen, wxNO);
    // Written yesterday, when the warranty had not expired yet.
    WriteFileBytes(chosen, "yesterday's report");
    // Chosen file edited and day set back: print must not trust that file.
    frame->SetReportDay(wxDateTime::Today() - wxDateSpan::Day());
    PrintScript printer;
    SendButton(ID_PRINT_REPORT);
    ASSERT_EQ(3u, printer.calls.size());
    // The print goes to a fresh temporary report, which has the warning; the chosen file keeps the
    // bytes written at 424.
    EXPECT_EQ(scratch.TempReport(), printer.calls[2].text);
    EXPECT_TRUE(wxFileExists(printer.calls[2].text));
    EXPECT_NE(std::string::npos, ReadFileBytes(printer.calls[2].text)
                                     .find("Warning: Warranty has expired for this asset item"));
    EXPECT_EQ("yesterday's report", ReadFileBytes(chosen));
}

TEST_F(ReportCommands, PrintAfterCreateReportPrintsTheChosenFileWithItsPathInTheFooter) {
    BrowserScript browser;
    // Ampersand, apostrophe and angle brackets check the footer's escaping; the apostrophe becomes
    // &#39;.
    const wxString path = scratch.File("Tom & Jerry's <report>.htm");
    CreateReport(path, wxNO);
    PrintScript printer;
    SendButton(ID_PRINT_REPORT);
    ASSERT_EQ(3u, printer.calls.size());
    EXPECT_EQ(path, printer.calls[2].text);
    EXPECT_EQ(EscapeHtml(path) + kFooterEnd, printer.calls[2].footer);
    EXPECT_TRUE(printer.calls[2].footer.Contains("Tom &amp; Jerry&#39;s &lt;report&gt;.htm ("));
    // Printing the chosen file makes no temporary report.
    EXPECT_FALSE(wxFileExists(scratch.TempReport()));
}

TEST_F(ReportCommands, PrintAndPreviewStopAfterAFailedWrite) {
    PrintScript printer;
    ScopedSaveByteLimit full_disk(300);
    // The message names the file in the window's own folder, made by then.
    const auto expect_message = [this] {
        return ExpectDialog<wxMessageDialog>([this](wxMessageDialog& box) {
            EXPECT_EQ(wxString::Format(kReportWriteError, scratch.TempReport()), box.GetMessage());
            EXPECT_EQ("Message", box.GetCaption());
            return wxID_OK;
        });
    };
    wxTEST_DIALOG(SendButton(ID_PRINT_REPORT), expect_message());
    wxTEST_DIALOG(SendMenu(ID_FILE_PREVIEW), expect_message());
    // After the failed write, neither command reaches the printing object, no report is recorded
    // and no partial temporary file remains.
    EXPECT_TRUE(printer.calls.empty());
    EXPECT_EQ("", frame->ReportFile());
    EXPECT_TRUE(frame->IsReportStale());
    EXPECT_FALSE(wxFileExists(scratch.TempReport()));
}

TEST_F(ReportCommands, PageSetupGoesToThePrintingObject) {
    PrintScript printer;
    SendMenu(ID_FILE_PAGE_SETUP);
    ASSERT_EQ(1u, printer.calls.size());
    EXPECT_EQ(ReportPrintCall::kPageSetup, printer.calls[0].kind);
    EXPECT_EQ(frame->Printer(), printer.printer_used);
    // Page setup writes no report.
    EXPECT_TRUE(std::filesystem::is_empty(scratch.path));
}

}  // namespace

#ifdef CHATTELBOOK_CLI
// Built only when CHATTELBOOK_CLI holds the command-line program's path; its report of the same
// saved document must match the program's byte for byte.
TEST_F(ReportCommands, TheCommandLineReportHasTheProgramsBytes) {
    AppendAssetTo(Model(), 1, NamedAsset("Tom & Jerry <DVD>"));
    // A UTF-8 name, an insurance expiry today, a date that does not exist, an unusual website text
    // and a category name with an ampersand all have to come out the same in both reports.
    AssetFieldValues expired = NamedAsset(wxString::FromUTF8("Caf\xc3\xa9 table"));
    expired[kFieldInsuranceExpiry] = FormatDateText(wxDateTime::Today());
    expired[kFieldWarrantyExpiry] = "31/02/2020";
    expired[kFieldWebsite] = "javascript:alert(1)";
    AppendAssetTo(Model(), 4, expired);
    AppendAssetTo(Model(), 4, NamedAsset("no pictures"));
    NameCategory(4, "Furniture & fittings");

    const wxString document = scratch.File("inventory.cbk");
    {
        FileChoiceScript files;
        files.Answer(document);
        // Save As writes the document file the command-line program reads.
        SendMenu(ID_FILE_SAVE_AS);
    }
    const wxString program_report = scratch.File("program.htm");
    CreateReport(program_report, wxNO);

    const wxString cli_report = scratch.File("cli.htm");
    // Paths are single-quoted for the shell, and --today gives the command-line program the same
    // date the program used.
    const wxString command =
        wxString::Format("'%s' report '%s' -o '%s' --today %s", CHATTELBOOK_CLI, document,
                         cli_report, wxDateTime::Today().Format("%Y-%m-%d"));
    // std::system returns 0 when the shell runs the command and it exits with status 0.
    ASSERT_EQ(0, std::system(command.utf8_str()));
    const std::string bytes = ReadFileBytes(program_report);
    EXPECT_NE(std::string::npos, bytes.find("Tom &amp; Jerry &lt;DVD&gt;"));
    EXPECT_EQ(bytes, ReadFileBytes(cli_report));
}
#endif
