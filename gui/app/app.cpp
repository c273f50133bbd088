// Start-up: the application object brings up the main frame, its icon and the splash.
#include "gui/app/app.h"

#include "gui/app/main_frame.h"
#include "gui/app/resources.h"
#include "gui/app/translations.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/splash.h>

namespace {

// Position and size of the main frame at start, in pixels.
constexpr int kFrameX = 40;
constexpr int kFrameY = 2;
constexpr int kFrameWidth = 1400;
constexpr int kFrameHeight = 540;
// The splash closes itself after six seconds.
constexpr int kSplashTimeoutMs = 6000;

}  // namespace

// The frame opens under the untitled name, shown as unmodified.
MyFrame* CreateMainFrame() {
    return new MyFrame(nullptr, FormatFrameTitle(kUntitled, false), kFrameX, kFrameY, kFrameWidth,
                       kFrameHeight);
}

MyApp::MyApp() {
    // As a release build does: toolkit assertions off, debug-level messages discarded.
    wxSetAssertHandler(nullptr);
    wxLog::SetLogLevel(wxLOG_Info);
}

bool MyApp::OnInit() {
    // The base class parses the command line; a false result ends start-up.
    if (!wxApp::OnInit()) {
        return false;
    }
    // Before the icon and the splash are loaded, so their image files can be decoded.
    wxInitAllImageHandlers();
    UseUserLanguage();

    m_frame = CreateMainFrame();
    const wxIcon icon = LoadProgramIcon();
    if (icon.IsOk()) {
        m_frame->SetIcon(icon);
    }
    m_frame->Show(true);
    SetTopWindow(m_frame);

    const wxString splash_path = FindResource(kSplashFile);
    wxBitmap splash;
    // Without the resource, or when it fails to load, no splash is shown and start-up goes on.
    if (!splash_path.empty() && splash.LoadFile(splash_path, wxBITMAP_TYPE_PNG)) {
        new wxSplashScreen(splash, wxSPLASH_CENTRE_ON_PARENT | wxSPLASH_TIMEOUT, kSplashTimeoutMs,
                           m_frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                           wxSIMPLE_BORDER | wxSTAY_ON_TOP);
    }
    // Lets the frame and splash paint before the event loop starts.
    Yield();
    return true;
}
