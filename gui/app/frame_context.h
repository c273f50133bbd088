// What the frame's commands work on: the parts of the main window they read and change, and
// the few services one area's commands ask of another. The frame hands its commands this,
// not itself.
#pragma once

struct FileStamp;
class MyAssetTreeModel;
class MyDocument;
class MyFrame;
class PrivateFolder;
class MyListModel;
class wxDataViewCtrl;
class wxDateTime;
class wxFrame;
class wxHtmlEasyPrinting;
class wxNotebook;
class wxString;
class wxTextCtrl;

// The last HTML report: its file, the day it was written (expiry depends on it), and whether
// the tree changed since.
struct ReportState {
    bool& stale;
    wxString& file;
    wxDateTime& day;
    FileStamp& written;     // the file as written then
    PrivateFolder& folder;  // where the temporary report goes
};

class FrameContext {
public:
    explicit FrameContext(MyFrame& frame) : m_frame(frame) {}

    // The main window: the parent of the commands' dialogs, with its title and status line.
    wxFrame& Window();
    MyDocument& Document();
    MyAssetTreeModel& TreeModel();
    MyListModel& ListModel();
    // The asset tree of page "My Assets" and the report list of page "Display Report".
    wxDataViewCtrl& TreeView();
    wxDataViewCtrl& ReportList();
    // The notebook holding the two pages.
    wxNotebook& Pages();
    // The hidden log window; null while the frame is still being built.
    wxTextCtrl* LogWindow();
    wxHtmlEasyPrinting& Printer();
    ReportState Report();

    // After a change to the tree: the document is modified, the report stale, the title says so.
    void MarkModified();
    // Saves under the document's name, or asks for one; whether the document was written.
    bool SaveDocument();
    // Deletes every category from the tree.
    void ClearAssetTree();
    // The pictures of the asset selected in the tree, or none.
    void ShowSelectedAssetImages();
    // Writes the status line again, for changes the tree model does not announce.
    void RewriteStatusLine();

private:
    MyFrame& m_frame;
};
