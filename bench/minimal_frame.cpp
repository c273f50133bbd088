// The toolkit's floor for start-up: a frame holding one empty wxDataViewCtrl, the size of
// the program's main window, shown as soon as the application starts.
#include <wx/app.h>
#include <wx/dataview.h>
#include <wx/frame.h>

namespace {

const char kTitle[] = "Minimal frame";
constexpr int kFrameX = 40;
constexpr int kFrameY = 2;
constexpr int kFrameWidth = 1400;
constexpr int kFrameHeight = 540;

class MinimalApp : public wxApp {
public:
    bool OnInit() override {
        auto* frame = new wxFrame(nullptr, wxID_ANY, kTitle, wxPoint(kFrameX, kFrameY),
                                  wxSize(kFrameWidth, kFrameHeight));
        new wxDataViewCtrl(frame, wxID_ANY);
        frame->Show();
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP(MinimalApp);
