// Saving over a file that another program (or another copy of this one) changed since
// this window opened or saved it: the frame asks before the other program's work is lost.
#include "document_support.h"

#include "core/document/safe_save.h"

namespace {

ExpectMessage ExpectOverwriteQuestion(const wxString& path, int answer) {
    return ExpectMessage(
        path +
            " was changed on disk since it was opened or saved here (by another program or "
            "another copy of this one) - do you want to overwrite it with this document?",
        "File changed on disk", wxYES_NO | wxCENTRE, answer);
}

// Another program writes the file in place, as a text editor or a sync tool might.
void WriteElsewhere(const wxString& path, const std::string& bytes) {
    WriteFileBytes(path, bytes);
}

using ChangedOnDiskSave = DocumentTest;

TEST_F(ChangedOnDiskSave, SaveAsksBeforeOverwritingAndNoKeepsTheFileAndTheChanges) {
    const wxString path = Path("home.cbk");
    FileChoiceScript files;
    files.Answer(path);
    AddAsset(0, "Clock");
    SendMenu(ID_FILE_SAVE_AS);
    // The file as this window left it: saving again asks nothing.
    AddAsset(0, "Lamp");
    SendMenu(ID_FILE_SAVE);
    EXPECT_FALSE(frame->Document()->IsModified());

    const std::string theirs = "written by another program";
    WriteElsewhere(path, theirs);
    AddAsset(0, "Chair");
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE), ExpectOverwriteQuestion(path, wxNO));
    EXPECT_EQ(theirs, ReadFileBytes(path));
    EXPECT_TRUE(frame->Document()->IsModified());
    EXPECT_EQ(Title(path, true), frame->GetTitle());

    // New with Yes to the save prompt asks too; No there stops New, keeping the tree.
    wxTEST_DIALOG(SendMenu(ID_FILE_NEW), ExpectSavePrompt(wxID_YES, path),
                  ExpectOverwriteQuestion(path, wxNO));
    EXPECT_EQ(3u, Model().CountAssets());
    EXPECT_EQ(theirs, ReadFileBytes(path));

    // Yes overwrites; from then on the file is this window's again.
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE), ExpectOverwriteQuestion(path, wxYES));
    EXPECT_NE(theirs, ReadFileBytes(path));
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_EQ(Title(path), frame->GetTitle());
    AddAsset(0, "Stool");
    SendMenu(ID_FILE_SAVE);
    EXPECT_FALSE(frame->Document()->IsModified());
}

TEST_F(ChangedOnDiskSave, AFileReplacedAfterOpeningIsNoticedAndAGoneOneIsNot) {
    const wxString path = Path("home.cbk");
    {
        FileChoiceScript files;
        files.Answer(path);
        AddAsset(2, "Radio");
        SendMenu(ID_FILE_SAVE_AS);
        files.Answer(path);
        SendMenu(ID_FILE_OPEN);
    }
    // Another copy of the program saves the same file: a new file takes its place.
    const std::string before = ReadFileBytes(path);
    const SaveResult other = SaveFileSafely(
        path, [&before](std::ostream& out) { return static_cast<bool>(out << before); });
    ASSERT_TRUE(other.ok);
    AddAsset(2, "Television");
    wxTEST_DIALOG(SendMenu(ID_FILE_SAVE), ExpectOverwriteQuestion(path, wxNO));
    EXPECT_EQ(before, ReadFileBytes(path));

    // Deleted meanwhile: nothing to lose, so it is written without a question.
    std::filesystem::remove(path.ToStdString());
    SendMenu(ID_FILE_SAVE);
    EXPECT_FALSE(frame->Document()->IsModified());
    EXPECT_NE(wxNOT_FOUND, wxString::FromUTF8(ReadFileBytes(path)).Find("Television"));
}

}  // namespace
