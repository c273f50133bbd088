// The document: one inventory, read from and written to a .cbk file.
#pragma once

#include "core/document/cbk_format.h"
#include "core/document/document_header.h"
#include "core/document/safe_save.h"
#include "gui/models/asset_tree_model.h"

#include <wx/docview.h>

class MyDocument : public wxDocument {
public:
    MyDocument();
    ~MyDocument() override;

    wxSTD ostream& SaveObject(wxSTD ostream& stream) override;
    wxSTD istream& LoadObject(wxSTD istream& stream) override;

    // The part of the file after the header. Nothing calls these two: the core's reader and
    // writer take the whole file, asset section included.
    void WriteAssets(wxSTD ostream& stream);
    // True only when the end marker was reached.
    bool ReadAssets(wxSTD istream& stream);

    // Whether the file can be opened and starts as a document (a damaged one too), reading
    // only its first bytes and changing nothing; otherwise what it is, as an open says it.
    static ReadResult ProbeFile(const wxString& file);

    // What the last open found, and why the last save failed.
    const ReadResult& LastRead() const { return m_last_read; }
    const wxString& LastSaveError() const { return m_last_save_error; }
    // What the user should know of the last save that went through (no backup kept), or empty.
    const wxString& LastSaveNote() const { return m_last_save_note; }
    // The file as it was when last opened or saved here, to notice another program's change.
    const FileStamp& DiskStamp() const { return m_disk_stamp; }

    // The header as one value: what the exchange exports and an import or open brings in.
    DocumentHeader Header() const { return {m_product_name, m_version}; }
    void SetHeader(const DocumentHeader& header);

    wxObjectDataPtr<MyAssetTreeModel> m_tree_model;
    wxString m_file_name;
    // The document's header, kept as its two parts.
    wxString m_product_name;
    wxString m_version;

protected:
    // The framework's own versions truncate the file before writing and log their errors
    // out of sight; these save safely and keep what went wrong for the frame to show.
    bool DoSaveDocument(const wxString& file) override;
    bool DoOpenDocument(const wxString& file) override;

private:
    ReadResult m_last_read;
    wxString m_last_save_error;
    wxString m_last_save_note;
    FileStamp m_disk_stamp;
};
