// The application object: it brings up the main frame at start.
#pragma once

#include <wx/app.h>

class MyFrame;

class MyApp : public wxApp {
public:
    MyApp();
    bool OnInit() override;

private:
    MyFrame* m_frame = nullptr;
};
