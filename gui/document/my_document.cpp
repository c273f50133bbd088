// The document object that holds the tree of one inventory, and its file operations.
#include "gui/document/my_document.h"

#include "core/document/cbk_format.h"
#include "core/document/document_save.h"
#include "core/document/regular_file.h"
#include "core/document/safe_save.h"

namespace {

const char kNotRegularFile[] = wxTRANSLATE("it is not a regular file");

// The file opened for reading, or -1 with the result saying why it cannot be.
int OpenForReading(const wxString& file, ReadResult& result) {
    const OpenedFile opened = OpenRegularFile(file);
    if (opened.fd < 0) {
        result.status = ReadStatus::kUnreadable;
        result.message =
            opened.not_regular ? wxString(wxGetTranslation(kNotRegularFile)) : opened.error;
    }
    return opened.fd;
}

}  // namespace

MyDocument::MyDocument() : wxDocument(nullptr), m_file_name("untitled") {
    SetHeader(DocumentHeader());
}

MyDocument::~MyDocument() = default;

void MyDocument::SetHeader(const DocumentHeader& header) {
    m_product_name = header.product;
    m_version = header.version;
}

wxSTD ostream& MyDocument::SaveObject(wxSTD ostream& stream) {
    WriteAssetDocument(stream, m_tree_model->Tree(), Header());
    return stream;
}

wxSTD istream& MyDocument::LoadObject(wxSTD istream& stream) {
    m_last_read = ReadAssetDocument(stream, m_tree_model->Tree());
    if (m_last_read.header_read) {
        SetHeader(m_last_read.header);
    }
    return stream;
}

void MyDocument::WriteAssets(wxSTD ostream& stream) {
    WriteAssetSection(stream, m_tree_model->Tree());
}

bool MyDocument::ReadAssets(wxSTD istream& stream) {
    return ReadAssetSection(stream, m_tree_model->Tree(), m_last_read);
}

bool MyDocument::DoSaveDocument(const wxString& file) {
    // Said here, in words, rather than as the writer's bare refusal.
    m_last_save_error = DocumentLimitProblem(m_tree_model->Tree(), Header());
    if (!m_last_save_error.empty()) {
        return false;
    }
    // The document it replaces stays beside it as NAME.cbk~: a way back after a bad save.
    const SaveResult result = SaveDocumentWithBackup(
        file, [this](wxSTD ostream& stream) { return SaveObject(stream).good(); });
    m_last_save_error = result.error;
    m_last_save_note = result.note;
    if (result.ok) {
        m_disk_stamp = StampOfFile(file);
    }
    return result.ok;
}

ReadResult MyDocument::ProbeFile(const wxString& file) {
    ReadResult probe;
    const int fd = OpenForReading(file, probe);
    if (fd < 0) {
        return probe;
    }
    bool starts_right = false;
    ReadOpenedFile(fd, [&starts_right](std::istream& stream) {
        starts_right = StartsAsAssetDocument(stream);
    });
    if (!starts_right) {
        probe.status = ReadStatus::kNotDocument;
    }
    return probe;
}

bool MyDocument::DoOpenDocument(const wxString& file) {
    m_last_read = ReadResult();
    m_disk_stamp = StampOfFile(file);  // before reading: a change while it is read counts
    const int fd = OpenForReading(file, m_last_read);
    if (fd < 0) {
        return false;
    }
    ReadOpenedFile(fd, [this](std::istream& stream) { LoadObject(stream); });
    return m_last_read.status == ReadStatus::kOk;
}
