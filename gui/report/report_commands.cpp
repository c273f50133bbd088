// "Create HTML report": the report file is chosen, written from the tree and offered to
// the browser; print and preview write it silently.
#include "gui/app/main_frame.h"

#include "core/report/html_report.h"
#include "gui/app/user_choices.h"
#include "gui/document/my_document.h"
#include "gui/report/report_commands.h"

#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/datetime.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/msgdlg.h>
#include <wx/utils.h>

namespace {

const char kTempReportFile[] = "tempReport.htm";
const char kPrivateTempFolder[] = "chattelbook-%u";
const char kFreshTempFolder[] = "chattelbook-XXXXXX";
constexpr mode_t kPrivateFolderMode = 0700;
constexpr mode_t kOthersMask = 0077;
const char kChooseReportMessage[] = "Choose a file to write HTML report";
// GTK matches patterns case-sensitively and takes what follows a ";" as it stands, a
// space included: one bracket per letter, no spaces, so that REPORT.HTM shows as well.
const char kReportWildcard[] = "HTML files (*.htm;*.html)|*.[hH][tT][mM];*.[hH][tT][mM][lL]";
const char kReportExtension[] = "htm";
const char kChooseReportName[] = "Choose a report file name";
const char kReviewQuestion[] =
    "HTML Report is created in file %s - do you wish to review it on the browser?";
const char kReviewCaption[] = "HTML Report";
const char kBrowserFailed[] = "The web browser could not be started. The report is in file %s";

// The folder of the document's file; empty (the dialog's own choice) while it has none.
wxString DocumentFolder(const MyDocument& document) {
    if (document.m_file_name.empty() || document.m_file_name == kUntitled) {
        return wxString();
    }
    wxFileName file(document.m_file_name);
    file.MakeAbsolute();
    return file.GetPath();
}

// The user's own folder for the print report inside the temporary folder. A fixed name
// straight in a shared /tmp could be taken or pointed elsewhere by another user first, so
// the folder is the user's alone (0700, not a link) or, failing that, a fresh one.
wxString PrivateTempFolder() {
    const wxString base = wxFileName::GetTempDir();
    const wxString named =
        wxFileName(base, wxString::Format(kPrivateTempFolder, static_cast<unsigned>(::getuid())))
            .GetFullPath();
    const std::string named_bytes = named.fn_str().data();
    ::mkdir(named_bytes.c_str(), kPrivateFolderMode);
    struct stat info {};
    if (::lstat(named_bytes.c_str(), &info) == 0 && S_ISDIR(info.st_mode) &&
        info.st_uid == ::getuid() &&
        ((info.st_mode & kOthersMask) == 0 ||
         ::chmod(named_bytes.c_str(), kPrivateFolderMode) == 0)) {
        return named;
    }
    std::string pattern = wxFileName(base, kFreshTempFolder).GetFullPath().fn_str().data();
    return ::mkdtemp(pattern.data()) != nullptr ? wxString(pattern.c_str(), *wxConvFileName) : base;
}

}  // namespace

wxString MyFrame::WriteHtmlReport(int mode) {
    // Not the working folder: from a desktop launcher that is the home folder.
    wxString path = wxFileName(PrivateTempFolder(), kTempReportFile).GetFullPath();
    if (mode == kInteractiveReport) {
        FileChoiceRequest request;
        request.parent = this;
        request.message = kChooseReportMessage;
        request.wildcard = kReportWildcard;
        // A save dialog: it can name a file that does not exist yet, and asks before
        // replacing one that does.
        request.style = wxFD_SAVE | wxFD_OVERWRITE_PROMPT;
        request.name = kChooseReportName;
        request.default_extension = kReportExtension;
        request.default_dir = DocumentFolder(*m_document);
        const std::optional<wxString> chosen = ChooseFile(request);
        if (!chosen) {
            return wxString();
        }
        path = *chosen;
    }

    wxString error;
    const wxDateTime today = wxDateTime::Today();
    if (!WriteReport(path, m_asset_model->Tree(), today, &error)) {
        wxMessageBox(error, kMessageCaption, wxOK | wxCENTRE);
        return wxString();
    }
    m_report_stale = false;
    m_report_file = path;
    m_report_day = today;

    if (mode == kInteractiveReport &&
        wxMessageBox(wxString::Format(kReviewQuestion, m_report_file), kReviewCaption,
                     wxYES_NO | wxCENTRE) == wxYES &&
        !LaunchBrowser(m_report_file, wxBROWSER_NEW_WINDOW)) {
        wxMessageBox(wxString::Format(kBrowserFailed, m_report_file), kMessageCaption,
                     wxOK | wxCENTRE);
    }
    return path;
}

void MyFrame::OnCreateReport(wxCommandEvent&) {
    WriteHtmlReport(kInteractiveReport);
}
