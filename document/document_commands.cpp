// File menu commands on the frame's one document, and the window title.
#include "app/dataview.h"

#include "document/mydocument.h"

void MyFrame::UpdateTitle(bool modified) {
    SetTitle(FormatFrameTitle(m_document->m_file_name, modified));
}

// The document commands land with the file format.
void MyFrame::OnFileNew(wxCommandEvent&) {}
void MyFrame::OnFileOpen(wxCommandEvent&) {}
void MyFrame::OnFileSave(wxCommandEvent&) {}
void MyFrame::OnFileSaveAs(wxCommandEvent&) {}
bool MyFrame::SaveDocument() {
    return false;
}
bool MyFrame::SaveDocumentAs() {
    return false;
}
