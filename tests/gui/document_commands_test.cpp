// New, Open, Save and Save as through the real frame: the save prompt, the file dialogs'
// parameters, the title in both forms, failed saves and damaged files.
#include "document_support.h"

#include "core/document/safe_save.h"

#include <wx/filedlg.h>
#include <wx/filename.h>

namespace {

// Captions of the error notices for failed opens and saves; ExpectNotice compares them exactly
// with the caption of the box shown.
const char kOpenError[] = "File Open Error";
const char kSaveError[] = "File Save Error";

// Checks a recorded file-choice request against the fixed values the frame passes for Open: this
// frame as parent, no starting folder or name, the *.cbk wildcard, and flags that allow only an
// existing file.
void ExpectOpenDialog(const FileChoiceRequest& request, wxWindow* frame) {
    ExpectFileChoice({frame, "Choose an asset document to open", "", "", "*.cbk",
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST, "Open an asset file", ""},
                     request);
}

// Save as starts in the document's folder with its name (none for an untitled one).
void ExpectSaveDialog(const FileChoiceRequest& request, wxWindow* frame,
                      const wxString& document = wxString()) {
    // A wxFileName built from an empty string has an empty path and name, so an untitled document
    // expects no starting folder or name; for Path("myhome.cbk") the dialog should start in the
    // test folder with "myhome.cbk".
    const wxFileName file(document);
    ExpectFileChoice({frame, "Choose an asset file to save", file.GetPath(), file.GetFullName(),
                      "*.cbk", wxFD_SAVE | wxFD_OVERWRITE_PROMPT, "Save the asset file", "cbk"},
                     request);
}

// Body of the failed-save notice: the path comes first, then the reason, then a promise that the
// file and the unsaved changes are kept, which the tests below check separately.
wxString SaveFailedText(const wxString& path, const wxString& reason) {
    return wxString::Format(
        "The asset document could not be saved to %s: %s.\n\nNo file was changed; the "
        "document still holds your unsaved changes.",
        path, reason);
}

using DocumentCommands = DocumentTest;

TEST_F(DocumentCommands, NewWithoutChangesAsksNothingAndGivesTheDefaults) {
    // Renaming a category first shows that New rebuilds the default categories instead of keeping
    // the edited tree, since category 0 reads "Antiques" again afterwards.
    NameCategory(0, "Coins");
    SendMenu(ID_FILE_NEW);
    EXPECT_EQ(Title("untitled"), frame->GetTitle());
    EXPECT_FALSE(frame->Document()->IsModified());
    // A new document has the 15 default categories under the root.
    ASSERT_EQ(15u, Model().GetRootNode()->GetChildren().size());
    EXPECT_EQ("Antiques", Category(0)->m_asset_name);
    EXPECT_TRUE(frame->TreeView()->IsExpanded(Model().GetRootItem()));
}

TEST_F(DocumentCommands, NewOnAChangedDocumentPromptsAndNoDiscards) {
    AddAsset(3, "Radio");
    EXPECT_EQ(Title("untitled", true), frame->GetTitle());
    // Cleared by hand so the check below shows that New marks the report stale again.
    frame->SetReportStale(false);
    wxTEST_DIALOG(SendMenu(ID_FILE_NEW), ExpectSavePrompt(wxID_NO, "untitled"));
    EXPECT_EQ(0u, Model().CountAssets());
    EXPECT_EQ(Title("untitled"), frame->GetTitle());
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_TRUE(frame->IsReportStale());
}

TEST_F(DocumentCommands, YesWithACancelledSaveAsStopsNewAndOpen) {
    AddAsset(3, "Radio");
    FileChoiceScript files;
    // An empty answer stands for a cancelled Save as dialog; each queued answer is used by exactly
    // one file dialog.
    files.Answer(std::nullopt);
    wxTEST_DIALOG(SendMenu(ID_FILE_NEW), ExpectSavePrompt(wxID_YES, "untitled"));
    files.Answer(std::nullopt);
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectSavePrompt(wxID_YES, "untitled"));
    // Both requests are Save as dialogs, so the cancel stopped Open before its own open dialog
    // appeared.
    ASSERT_EQ(2u, files.requests.size());
    ExpectSaveDialog(files.requests[0], frame);
    ExpectSaveDialog(files.requests[1], frame);  // no open dialog followed
    EXPECT_EQ(1u, Model().CountAssets());
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_EQ(Title("untitled", true), frame->GetTitle());
}

TEST_F(DocumentCommands, SaveAsThenOpenGivesBackTheTreeAndNamesTheFile) {
    // A non-ASCII name checks that names survive both the save and the open.
    NameCategory(12, L"Münzen");
    AddAsset(12, "Sovereign");
    AddAsset(6, "Ring");
    const wxString path = Path("home.cbk");
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_SAVE_AS);
        ASSERT_EQ(1u, files.requests.size());
        ExpectSaveDialog(files.requests[0], frame);
    }
    EXPECT_EQ(Title(path), frame->GetTitle());
    EXPECT_EQ(path, frame->Document()->m_file_name);
    EXPECT_FALSE(frame->Document()->IsModified());
    const std::string saved = ReadFileBytes(path);
    // The name is stored as UTF-8 and followed by the \x02 terminator byte.
    EXPECT_NE(std::string::npos, saved.find("M\xC3\xBCnzen\x02"));

    SendMenu(ID_FILE_NEW);
    EXPECT_EQ(0u, Model().CountAssets());
    {
        FileChoiceScript files;
        files.Answer(path);
        SendMenu(ID_FILE_OPEN);
        ASSERT_EQ(1u, files.requests.size());
        ExpectOpenDialog(files.requests[0], frame);
    }
    EXPECT_EQ(Title(path), frame->GetTitle());
    EXPECT_EQ(path, frame->Document()->m_file_name);
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_EQ(2u, Model().CountAssets());
    EXPECT_EQ(L"Münzen", Category(12)->m_asset_name);
    EXPECT_EQ("Sovereign", Category(12)->GetChildren()[0]->m_asset_name);
    // Every category is expanded and the last one ends up selected.
    EXPECT_TRUE(frame->TreeView()->IsExpanded(wxDataViewItem(Category(6))));
    // Category 14 is the last of the 15 categories.
    EXPECT_EQ(wxDataViewItem(Category(14)), frame->TreeView()->GetSelection());

    // Save on a named document writes again without a dialog.
    AddAsset(0, "Clock");
    // No FileChoiceScript is active here, so this Save must write without showing a file dialog.
    SendMenu(ID_FILE_SAVE);
    EXPECT_EQ(Title(path), frame->GetTitle());
    EXPECT_NE(saved, ReadFileBytes(path));
    EXPECT_NE(std::string::npos, ReadFileBytes(path).find("Clock"));
}

TEST_F(DocumentCommands, CancelAtTheSavePromptLeavesNewAndOpenUndone) {
    const wxString path = Path("home.cbk");
    FileChoiceScript files;
    files.Answer(path);
    AddAsset(3, "Radio");
    SendMenu(ID_FILE_SAVE_AS);
    AddAsset(3, "Lamp");
    // The same checks run for New and then for Open; neither may drop the document, its name or
    // the star in the title.
    for (int command : {ID_FILE_NEW, ID_FILE_OPEN}) {
        SCOPED_TRACE(command == ID_FILE_NEW ? "New" : "Open");
        wxTEST_DIALOG(SendMenu(command), ExpectSavePrompt(wxID_CANCEL, path));
        EXPECT_EQ(2u, Model().CountAssets());
        EXPECT_EQ(path, frame->Document()->m_file_name);
        EXPECT_TRUE(frame->Document()->IsModified());
        EXPECT_EQ(Title(path, true), frame->GetTitle());
    }
    // The only request is the earlier Save as.
    EXPECT_EQ(1u, files.requests.size());  // no file dialog after the prompt
    // The file still holds the save made before "Lamp" was added.
    EXPECT_EQ(std::string::npos, ReadFileBytes(path).find("Lamp"));
}

TEST_F(DocumentCommands, SaveAsAddsTheExtensionAndStartsAtTheDocument) {
    AddAsset(3, "Radio");
    FileChoiceScript files;
    // A name without an extension is saved with ".cbk" added; no file without the extension is
    // created.
    files.Answer(Path("myhome"));
    SendMenu(ID_FILE_SAVE_AS);
    const wxString saved = Path("myhome.cbk");
    EXPECT_EQ(saved, frame->Document()->m_file_name);
    EXPECT_EQ(Title(saved), frame->GetTitle());
    EXPECT_TRUE(wxFileExists(saved));
    EXPECT_FALSE(wxFileExists(Path("myhome")));

    // A name with an extension of its own keeps it.
    files.Answer(Path("inventory.2024"));
    SendMenu(ID_FILE_SAVE_AS);
    ASSERT_EQ(2u, files.requests.size());
    ExpectSaveDialog(files.requests[1], frame, saved);
    EXPECT_EQ(Path("inventory.2024"), frame->Document()->m_file_name);
}

TEST_F(DocumentCommands, AnExistingFileNamedOnlyByTheAddedExtensionIsReplacedAfterAsking) {
    const wxString existing = Path("home.cbk");
    WriteFileBytes(existing, "an older inventory");
    // The replace question names the file with its added extension and the folder it is in.
    const auto replace_question = [this](int answer) {
        return ExpectMessage(wxString::Format(kReplaceQuestion, "home.cbk", wxString(dir.string())),
                             kReplaceCaption, wxYES_NO | wxICON_WARNING | wxCENTRE, answer);
    };
    AddAsset(3, "Radio");
    FileChoiceScript files;
    // No: the dialog comes back, and another name is chosen.
    files.Answer(Path("home"));
    files.Answer(Path("other"));
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE_AS), replace_question(wxNO));
    EXPECT_EQ("an older inventory", ReadFileBytes(existing));
    EXPECT_EQ(Path("other.cbk"), frame->Document()->m_file_name);
    // One request per dialog shown: the first pick and the pick after No.
    EXPECT_EQ(2u, files.requests.size());

    // Yes replaces it.
    files.Answer(Path("home"));
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE_AS), replace_question(wxYES));
    EXPECT_NE(std::string::npos, ReadFileBytes(existing).find("Radio"));
    EXPECT_EQ(existing, frame->Document()->m_file_name);

    // A typed name with its extension was asked about by the dialog itself: no second question.
    files.Answer(existing);
    SendMenu(ID_FILE_SAVE_AS);
    EXPECT_EQ(existing, frame->Document()->m_file_name);
}

TEST_F(DocumentCommands, CancelledSaveAsWritesNothingAndKeepsTheTitle) {
    FileChoiceScript files;
    files.Answer(std::nullopt);
    // The document has no file name yet, so Save shows the Save as dialog.
    SendMenu(ID_FILE_SAVE);  // untitled: Save goes to Save as
    ASSERT_EQ(1u, files.requests.size());
    ExpectSaveDialog(files.requests[0], frame);
    EXPECT_EQ(Title("untitled"), frame->GetTitle());
    EXPECT_TRUE(frame->Document()->IsModified());
    // A cancelled Save as leaves no file in the test folder.
    EXPECT_TRUE(std::filesystem::is_empty(dir));

    // An empty file name, unlike a cancel, is reported with a notice.
    files.Answer(wxString());
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE_AS),
                  ExpectNotice("File name cannot be empty, not saving the file", "Message"));
    // Open first asks whether to save, then refuses the empty name.
    files.Answer(wxString());
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectSavePrompt(wxID_NO, "untitled"),
                  ExpectNotice("File name cannot be empty, not able to open the file", "Message"));
    // Neither refusal replaced the tree.
    EXPECT_EQ(15u, Model().GetRootNode()->GetChildren().size());
}

TEST_F(DocumentCommands, YesOnANamedDocumentSavesItBeforeOpening) {
    const wxString first = Path("first.cbk");
    const wxString second = Path("second.cbk");
    FileChoiceScript files;
    files.Answer(second);
    // The empty document is saved as second.cbk so that Open has a valid, empty file to load
    // later.
    SendMenu(ID_FILE_SAVE_AS);  // an empty document
    AddAsset(1, "Sketch");
    files.Answer(first);
    SendMenu(ID_FILE_SAVE_AS);
    AddAsset(1, "Etching");

    files.Answer(second);
    // Yes on a named document writes to its own file without a dialog, and only then opens
    // second.cbk, which holds no assets.
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectSavePrompt(wxID_YES, first));
    EXPECT_NE(std::string::npos, ReadFileBytes(first).find("Etching"));
    EXPECT_EQ(Title(second), frame->GetTitle());
    EXPECT_EQ(0u, Model().CountAssets());
}

TEST_F(DocumentCommands, AFileThatIsNoDocumentLeavesTheDocumentAsItWas) {
    const wxString notes = Path("notes.cbk");
    WriteFileBytes(notes, "just some notes\x02with a terminator\x02");
    const wxString sheet = Path("belongings.csv");
    WriteFileBytes(sheet, "category,asset_name\r\nFurniture,Oak table\r\n");
    const wxString picture = Path("photo.png");
    // The explicit length keeps the embedded zero bytes, which a plain C string would cut off.
    WriteFileBytes(picture, std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
    const wxString missing = Path("gone.cbk");
    AddAsset(2, "Editor");
    FileChoiceScript files;
    // Each refused before the unsaved document is touched: No to saving was said only to
    // open another file.
    for (const wxString& path : {notes, sheet, picture}) {
        SCOPED_TRACE(path);
        files.Answer(path);
        wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectSavePrompt(wxID_NO, "untitled"),
                      ExpectNotice(path + " file not in correct format or has been edited "
                                          "manually - open failed",
                                   kOpenError));
        // The unsaved asset, the untitled name and the star are all unchanged after each refused
        // file.
        ASSERT_EQ(1u, Model().CountAssets());
        EXPECT_EQ("Editor", Category(2)->GetChildren()[0]->m_asset_name);
        EXPECT_EQ("untitled", frame->Document()->m_file_name);
        EXPECT_TRUE(frame->Document()->IsModified());
        EXPECT_EQ(Title("untitled", true), frame->GetTitle());
    }
    // A file that cannot be read is reported with the system's error text.
    files.Answer(missing);
    wxTEST_DIALOG(SendMenu(ID_FILE_OPEN), ExpectSavePrompt(wxID_NO, "untitled"),
                  ExpectNotice(missing + " could not be read (No such file or directory) - open "
                                         "failed",
                               kOpenError));
    EXPECT_EQ(1u, Model().CountAssets());
    EXPECT_TRUE(frame->Document()->IsModified());

    // The document it still is saves as before.
    files.Answer(Path("kept.cbk"));
    SendMenu(ID_FILE_SAVE);
    EXPECT_NE(std::string::npos, ReadFileBytes(Path("kept.cbk")).find("Editor"));
}

// How many category rows the tree control shows under an expanded root.
int CategoryRowsShown(wxDataViewCtrl* tree) {
    // Uses GTK directly: each category is the row at path {0, k}, the k-th child of the root row.
    GtkTreeView* view = GTK_TREE_VIEW(tree->GtkGetTreeView());
    int shown = 0;
    for (int k = 0; k < kDefaultCategoryCount; ++k) {
        int indices[] = {0, k};
        GtkTreePath* path = gtk_tree_path_new_from_indicesv(indices, 2);
        GdkRectangle row{};
        // GTK gives a zero-height area for a row it has not laid out, such as one under a
        // collapsed root, so only rows on screen count.
        gtk_tree_view_get_background_area(view, path, nullptr, &row);
        // Each path is freed right after use, since gtk_tree_path_new_from_indicesv allocates it.
        gtk_tree_path_free(path);
        shown += row.height > 0 ? 1 : 0;
    }
    return shown;
}

TEST_F(DocumentCommands, FailedAndGoodOpensInTurnAlwaysShowTheCategories) {
    const wxString notes = Path("notes.cbk");
    WriteFileBytes(notes, "just some notes\x02with a terminator\x02");
    const wxString good = Path("good.cbk");
    AddAsset(2, "Editor");
    AddAsset(14, "Canoe");
    FileChoiceScript files;
    files.Answer(good);
    SendMenu(ID_FILE_SAVE_AS);
    // Ten rounds of a good open followed by a failed one; every open must leave all 15 categories
    // visible.
    for (int round = 0; round < 10; ++round) {
        SCOPED_TRACE(round);
        // A failed open changes nothing: it keeps what the good one before it showed.
        for (const wxString& path : {good, notes}) {
            files.Answer(path);
            if (path == notes) {
                wxTEST_DIALOG(SendMenu(ID_FILE_OPEN),
                              ExpectNotice(notes + " file not in correct format or has been "
                                                   "edited manually - open failed",
                                           kOpenError));
            } else {
                SendMenu(ID_FILE_OPEN);
            }
            // Rows are measured only after the tree has been painted, since row areas come from
            // the layout.
            WaitForPaint();
            ASSERT_EQ(15u, Model().GetRootNode()->GetChildren().size());
            EXPECT_EQ(15, CategoryRowsShown(frame->TreeView())) << path;
            // The last category is selected, so Add has a category to add to.
            EXPECT_EQ(wxDataViewItem(Category(14)), frame->TreeView()->GetSelection()) << path;
        }
    }
}

TEST_F(DocumentCommands, ADamagedFileKeepsWhatWasReadUntitledAndModified) {
    AddAsset(4, "Table");
    AddAsset(4, "Chair");
    const wxString good = Path("good.cbk");
    FileChoiceScript files;
    files.Answer(good);
    SendMenu(ID_FILE_SAVE_AS);
    // Cut the file inside the second record.
    const std::string bytes = ReadFileBytes(good);
    const wxString damaged = Path("damaged.cbk");
    // Cutting the file just before the last "Chair" ends it inside the second record, so only
    // "Table" can be read.
    WriteFileBytes(damaged, bytes.substr(0, bytes.rfind("Chair")));

    files.Answer(damaged);
    wxTEST_DIALOG(
        SendMenu(ID_FILE_OPEN),
        ExpectNotice(damaged + " is damaged (the file ends early, at asset 2) and only the "
                               "first asset could be read.\n\nWhat was read is shown as an "
                               "untitled document, so that saving it cannot overwrite the "
                               "damaged file.",
                     kOpenError));
    EXPECT_EQ(1u, Model().CountAssets());
    EXPECT_EQ("Table", Category(4)->GetChildren()[0]->m_asset_name);
    EXPECT_EQ("untitled", frame->Document()->m_file_name);
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_EQ(Title("untitled", true), frame->GetTitle());

    // Save asks for a new name rather than writing over the damaged file.
    files.Answer(std::nullopt);
    SendMenu(ID_FILE_SAVE);
    // Two requests came from the Save as and the Open above, and one more from this Save, which
    // asks for a name instead of writing to damaged.cbk.
    EXPECT_EQ(2u + 1u, files.requests.size());
    EXPECT_EQ(bytes.substr(0, bytes.rfind("Chair")), ReadFileBytes(damaged));
}

TEST_F(DocumentCommands, ASaveThatFailsHalfWayKeepsTheOldFileAndTheStar) {
    const wxString path = Path("home.cbk");
    FileChoiceScript files;
    files.Answer(path);
    AddAsset(0, "Clock");
    SendMenu(ID_FILE_SAVE_AS);
    const std::string old = ReadFileBytes(path);

    // A 5000-character name makes the new file larger than the old one.
    AddAsset(0, std::string(5000, 'x'));
    // The disk fills while the old document is copied to its backup: nothing is replaced.
    const wxString backup_failed = "the previous version could not be kept as \"" + path +
                                   "~\" (No space left on device), so the file was left as it was";
    {
        // ScopedSaveByteLimit caps the bytes the save may write; half the old file's size is too
        // little to copy it to the backup, so the save stops before the file is replaced.
        ScopedSaveByteLimit limit(old.size() / 2);
        wxTEST_DIALOG(SendMenu(ID_FILE_SAVE),
                      ExpectNotice(SaveFailedText(path, backup_failed), kSaveError));
    }
    EXPECT_EQ(old, ReadFileBytes(path));
    // The folder still holds only home.cbk: a failed save leaves no backup or partial file behind.
    EXPECT_EQ(1u, std::distance(std::filesystem::directory_iterator(dir),
                                std::filesystem::directory_iterator()));
    EXPECT_EQ(Title(path, true), frame->GetTitle());
    EXPECT_TRUE(frame->Document()->IsModified());

    // New with a Yes whose save fails stops too: nothing is discarded.
    {
        // With a limit of zero the backup copy fails the same way, so New gets the same notice and
        // keeps the document.
        ScopedSaveByteLimit limit(0);
        wxTEST_DIALOG(SendMenu(ID_FILE_NEW), ExpectSavePrompt(wxID_YES, path),
                      ExpectNotice(SaveFailedText(path, backup_failed), kSaveError));
    }
    EXPECT_EQ(2u, Model().CountAssets());
    EXPECT_EQ(old, ReadFileBytes(path));

    // Save as into a folder that does not exist keeps the document's own name.
    const wxString nowhere = Path("missing/home.cbk");
    files.Answer(nowhere);
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE_AS),
                  ExpectNotice(SaveFailedText(nowhere, "No such file or directory"), kSaveError));
    EXPECT_EQ(path, frame->Document()->m_file_name);
    EXPECT_EQ(Title(path, true), frame->GetTitle());
}

// Each save keeps the document it replaces as NAME.cbk~, a way back after a bad save.
TEST_F(DocumentCommands, SaveKeepsTheDocumentItReplacesBesideIt) {
    const wxString path = Path("home.cbk");
    // The backup is the document's own path with "~" added.
    const wxString backup = path + "~";
    FileChoiceScript files;
    files.Answer(path);
    AddAsset(0, "Clock");
    SendMenu(ID_FILE_SAVE_AS);
    // The first save replaces no file, so no backup is made.
    EXPECT_FALSE(wxFileExists(backup));  // nothing was replaced
    const std::string first = ReadFileBytes(path);

    AddAsset(0, "Lamp");
    SendMenu(ID_FILE_SAVE);
    const std::string second = ReadFileBytes(path);
    EXPECT_NE(first, second);
    // After each later save the backup holds the version that was just replaced: first here,
    // second after the next save.
    EXPECT_EQ(first, ReadFileBytes(backup));
    EXPECT_EQ(Title(path, false), frame->GetTitle());

    AddAsset(0, "Vase");
    SendMenu(ID_FILE_SAVE);
    EXPECT_EQ(second, ReadFileBytes(backup));
}

TEST_F(DocumentCommands, ASaveIntoAReadOnlyFolderKeepsTheOldFileAndTheStar) {
    // Root ignores folder permissions, so the folder is a file system mounted read-only.
    const std::filesystem::path disk = dir / "disk";
    // Mounting needs privileges; without them the test is skipped instead of failing.
    if (!MountTmpfs(disk)) {
        GTEST_SKIP() << "this process may not mount a file system";
    }
    const wxString path((disk / "home.cbk").string());
    FileChoiceScript files;
    files.Answer(path);
    AddAsset(0, "Clock");
    SendMenu(ID_FILE_SAVE_AS);
    const std::string old = ReadFileBytes(path);
    ASSERT_FALSE(old.empty());
    // The file system is remounted read-only after the first save, so the next save meets an
    // existing file it cannot replace.
    ASSERT_EQ(0, ::mount("tmpfs", disk.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr));

    AddAsset(0, "Lamp");
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE),
                  ExpectNotice(SaveFailedText(path, "Read-only file system"), kSaveError));
    // The old contents, the star and the modified flag all survive the failed save.
    EXPECT_EQ(old, ReadFileBytes(path));
    EXPECT_EQ(Title(path, true), frame->GetTitle());
    EXPECT_TRUE(frame->Document()->IsModified());
}

}  // namespace
