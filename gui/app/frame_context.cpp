// What the frame gives its commands: its parts, and the services that one area's commands
// ask of another, each carried out by the area it belongs to.
#include "gui/app/frame_context.h"

#include "gui/app/main_frame.h"
#include "gui/app/status_line.h"
#include "gui/app/view_controls.h"
#include "gui/document/document_commands.h"
#include "gui/editing/image_area.h"

// Every accessor reaches through the frame's members, so the frame must outlive the context.
wxFrame& FrameContext::Window() {
    return m_frame;
}

MyDocument& FrameContext::Document() {
    return *m_frame.m_document;
}

MyAssetTreeModel& FrameContext::TreeModel() {
    return *m_frame.m_asset_model;
}

MyListModel& FrameContext::ListModel() {
    return *m_frame.m_list_model;
}

// m_ctrl[0] is the asset tree and m_ctrl[1] the report list.
wxDataViewCtrl& FrameContext::TreeView() {
    return *m_frame.m_ctrl[0];
}

wxDataViewCtrl& FrameContext::ReportList() {
    return *m_frame.m_ctrl[1];
}

wxNotebook& FrameContext::Pages() {
    return *m_frame.m_notebook;
}

// Handed out as a pointer, not dereferenced, since it may still be null.
wxTextCtrl* FrameContext::LogWindow() {
    return m_frame.m_log_window;
}

wxHtmlEasyPrinting& FrameContext::Printer() {
    return *m_frame.m_printer;
}

// A bundle of references: writes through the returned fields change the frame's own report state.
ReportState FrameContext::Report() {
    return {m_frame.m_report_stale, m_frame.m_report_file, m_frame.m_report_day,
            *m_frame.m_report_stamp, *m_frame.m_report_folder};
}

// The :: prefix calls the free function of the same name, not this member, which would recurse.
void FrameContext::MarkModified() {
    ::MarkModified(*this);
}

bool FrameContext::SaveDocument() {
    return ::SaveDocument(*this);
}

void FrameContext::ClearAssetTree() {
    ::ClearAssetTree(*m_frame.m_asset_model);
}

void FrameContext::ShowSelectedAssetImages() {
    ::ShowSelectedAssetImages(m_frame.Images(), *m_frame.m_ctrl[0]);
}

void FrameContext::RewriteStatusLine() {
    ::RewriteStatusLine(m_frame.GetStatusBar());
}
