// The entry point the window benchmarks share: the benchmarks run inside the toolkit's main
// loop of the given application, which sets the result once they have run.
#pragma once

#include <benchmark/benchmark.h>

#include <wx/app.h>
#include <wx/init.h>

// `app` is handed to the toolkit, which owns it; `result` is what the run ends with when
// the main loop itself ended well.
inline int RunBenchApp(int argc, char** argv, wxApp* app, const int& result) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        delete app;
        return 1;
    }
    wxApp::SetInstance(app);
    const int loop_result = wxEntry(argc, argv);
    benchmark::Shutdown();
    return loop_result == 0 ? result : loop_result;
}
