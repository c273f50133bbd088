// Benchmarks of the report's preview and printing for a full inventory of 800 assets in the
// real main frame, each beside its floor: the toolkit's own HTML printing of the same file;
// and, with pictures, the report as PDF beside Print through GTK's dialog to "Print to File".
#include "bench/bench_app.h"
#include "bench/bench_documents.h"
#include "gui/app/main_frame.h"
#include "gui/app/user_choices.h"
#include "gui/models/asset_tree_model.h"
#include "gui/report/printing.h"
#include "gui/report/report_printout.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <malloc.h>
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/dcps.h>
#include <wx/filename.h>
#include <wx/html/htmprint.h>
#include <wx/image.h>
#include <wx/log.h>
#include <wx/print.h>
#include <wx/timer.h>
#include <wx/utils.h>

namespace {

using Clock = std::chrono::steady_clock;

MyFrame* g_frame = nullptr;
int g_result = 1;
wxString g_report;  // the report file both ways print
wxString g_output;
double g_counted_seconds = 0;  // from the command until every page was counted
double g_peak_mb = 0;          // the memory with the preview open and every page counted

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The process's resident memory in MB, as the system counts it.
double ResidentMb() {
    constexpr double kKbPerMb = 1024;
    FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) {
        return 0;
    }
    char line[256];
    double kb = 0;
    while (std::fgets(line, sizeof line, status)) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) {
            kb = std::atof(line + 6);
        }
    }
    std::fclose(status);
    return kb / kKbPerMb;
}

void RunPendingWork() {
    for (int i = 0; i < 5; ++i) {
        while (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        }
        wxTheApp->ProcessPendingEvents();
        wxTheApp->ProcessIdle();
    }
}

wxPreviewFrame* OpenPreview() {
    for (wxWindow* window : wxTopLevelWindows) {
        if (auto* preview = dynamic_cast<wxPreviewFrame*>(window)) {
            return preview;
        }
    }
    return nullptr;
}

// Starts a preview and runs the main loop until its window has painted the first page; the
// seconds that took, or a negative value when no preview opened.
double TimePreview(const std::function<void()>& start_preview) {
    const Clock::time_point start = Clock::now();
    start_preview();
    wxPreviewFrame* const preview = OpenPreview();
    if (preview == nullptr) {
        return -1;
    }
    bool canvas_painting = false;
    bool painted = false;
    preview->GetControlBar()->GetPrintPreview()->GetCanvas()->Bind(wxEVT_PAINT,
                                                                   [&](wxPaintEvent& event) {
                                                                       canvas_painting = true;
                                                                       event.Skip();
                                                                   });
    GdkFrameClock* const clock =
        gtk_widget_get_frame_clock(static_cast<GtkWidget*>(preview->GetHandle()));
    struct Flags {
        bool* canvas_painting;
        bool* painted;
    } flags{&canvas_painting, &painted};
    const gulong handler =
        g_signal_connect(clock, "after-paint", G_CALLBACK(+[](GdkFrameClock*, gpointer data) {
                             auto* f = static_cast<Flags*>(data);
                             *f->painted = *f->canvas_painting;
                         }),
                         &flags);
    while (!painted) {
        gtk_main_iteration_do(TRUE);
    }
    const double seconds = SecondsSince(start);
    g_signal_handler_disconnect(clock, handler);
    // The program's preview goes on counting the pages while the window waits: let it finish,
    // as a person looking at the first page would, before the window is closed.
    auto* const printout =
        dynamic_cast<ReportPrintout*>(preview->GetControlBar()->GetPrintPreview()->GetPrintout());
    while (printout && !printout->Paginated()) {
        if (gtk_events_pending()) {
            gtk_main_iteration_do(FALSE);
        } else {
            wxTheApp->ProcessPendingEvents();
            wxTheApp->ProcessIdle();
        }
    }
    g_counted_seconds = SecondsSince(start);
    g_peak_mb = ResidentMb();
    preview->Close(true);
    RunPendingWork();
    return seconds;
}

void PreviewBench(benchmark::State& state, const std::function<void()>& start_preview) {
    RunPendingWork();
    const double before = ResidentMb();
    double after = before;
    double counted = 0;
    double peak = 0;
    for (auto _ : state) {
        const double seconds = TimePreview(start_preview);
        if (seconds < 0) {
            state.SkipWithError("no preview window opened");
            return;
        }
        state.SetIterationTime(seconds);
        after = ResidentMb();
        counted = g_counted_seconds;
        peak = g_peak_mb;
    }
    state.counters["all_pages_counted_ms"] = counted * 1000;
    state.counters["rss_open_mb"] = peak;
    state.counters["rss_before_mb"] = before;
    state.counters["rss_after_close_mb"] = after;
}

// The program's preview: File > Preview... through the frame's event table.
void PreviewReport(benchmark::State& state) {
    PreviewBench(state, [] {
        wxCommandEvent event(wxEVT_MENU, ID_FILE_PREVIEW);
        g_frame->ProcessWindowEvent(event);
    });
}

// The same file, paper, margins, header and footer through the toolkit's own easy printing.
std::unique_ptr<wxHtmlEasyPrinting> PlainPrinting() {
    auto printing = std::make_unique<wxHtmlEasyPrinting>("Asset Report", g_frame);
    *printing->GetPrintData() = *g_frame->Printer()->GetPrintData();
    *printing->GetPageSetupData() = *g_frame->Printer()->GetPageSetupData();
    printing->SetHeader("Asset Report", wxPAGE_ALL);
    printing->SetFooter(g_report + " (@PAGENUM@/@PAGESCNT@)<hr>", wxPAGE_ALL);
    return printing;
}

void PreviewFloor(benchmark::State& state) {
    const std::unique_ptr<wxHtmlEasyPrinting> printing = PlainPrinting();
    PreviewBench(state, [&printing] { printing->PreviewFile(g_report); });
}

// Prints every page into a PostScript file, as a printer set to print to a file would,
// with no dialog.
int PrintToFile(wxPrintout& printout) {
    wxPrintData data(*g_frame->Printer()->GetPrintData());
    data.SetFilename(g_output);
    data.SetPrintMode(wxPRINT_MODE_FILE);
    // The PostScript DC logs every text it measures without font metrics files, at debug
    // level: that would be most of the time.
    wxLogLevel previous_level = wxLog::GetLogLevel();
    wxLog::SetLogLevel(wxLOG_Warning);
    wxPostScriptDC dc(data);
    printout.SetDC(&dc);
    const int ppi = dc.GetResolution();
    printout.SetPPIPrinter(ppi, ppi);
    const wxSize screen = wxGetDisplayPPI();
    printout.SetPPIScreen(screen.x, screen.y);
    int width = 0;
    int height = 0;
    dc.GetSize(&width, &height);
    printout.SetPageSizePixels(width, height);
    printout.SetPaperRectPixels(wxRect(0, 0, width, height));
    dc.GetSizeMM(&width, &height);
    printout.SetPageSizeMM(width, height);
    printout.OnPreparePrinting();
    int min_page = 0;
    int max_page = 0;
    int from = 0;
    int to = 0;
    printout.GetPageInfo(&min_page, &max_page, &from, &to);
    dc.StartDoc("Asset Report");
    printout.OnBeginPrinting();
    printout.OnBeginDocument(from, to);
    int pages = 0;
    for (int page = from; page <= to && printout.HasPage(page); ++page) {
        dc.StartPage();
        printout.OnPrintPage(page);
        dc.EndPage();
        ++pages;
    }
    printout.OnEndDocument();
    printout.OnEndPrinting();
    dc.EndDoc();
    printout.SetDC(nullptr);
    wxLog::SetLogLevel(previous_level);
    return pages;
}

void PrintBench(benchmark::State& state,
                const std::function<std::unique_ptr<wxHtmlPrintout>()>& make_printout) {
    for (auto _ : state) {
        wxRemoveFile(g_output);
        const Clock::time_point start = Clock::now();
        std::unique_ptr<wxHtmlPrintout> printout = make_printout();
        const int pages = PrintToFile(*printout);
        printout.reset();
        state.SetIterationTime(SecondsSince(start));
        state.counters["pages"] = pages;
        if (pages == 0 || !wxFileExists(g_output)) {
            state.SkipWithError("nothing was printed");
            return;
        }
    }
}

void PrintReport(benchmark::State& state) {
    auto& printer = dynamic_cast<ReportEasyPrinting&>(*g_frame->Printer());
    PrintBench(state, [&printer] {
        return std::unique_ptr<wxHtmlPrintout>(printer.NewPrintout(g_report));
    });
}

void PrintFloor(benchmark::State& state) {
    PrintBench(state, [] {
        auto printout = std::make_unique<wxHtmlPrintout>("Asset Report");
        printout->SetStandardFonts(12);
        printout->SetHeader("Asset Report", wxPAGE_ALL);
        printout->SetFooter(g_report + " (@PAGENUM@/@PAGESCNT@)<hr>", wxPAGE_ALL);
        printout->SetMargins(*g_frame->Printer()->GetPageSetupData());
        printout->SetHtmlFile(g_report);
        return printout;
    });
}

// Pictures of a phone's proportions, each of its own colours, that the assets of the document
// name in turn from the first benchmark below on; made once.
constexpr int kBenchPictures = 12;
const wxSize kBenchPictureSize(1600, 1200);
wxString g_pictures_folder;

void UseRealPictures() {
    if (!g_pictures_folder.empty()) {
        return;
    }
    g_pictures_folder = wxFileName::CreateTempFileName("chattelbook-pictures-");
    wxRemoveFile(g_pictures_folder);
    wxMkdir(g_pictures_folder);
    std::vector<wxString> files;
    for (int i = 0; i < kBenchPictures; ++i) {
        wxImage picture(kBenchPictureSize);
        for (int y = 0; y < kBenchPictureSize.y; ++y) {
            for (int x = 0; x < kBenchPictureSize.x; ++x) {
                picture.SetRGB(x, y, (x + 20 * i) % 256, (y + 40 * i) % 256, (x ^ y) % 256);
            }
        }
        files.push_back(
            wxFileName(g_pictures_folder, wxString::Format("photo%02d.jpg", i)).GetFullPath());
        picture.SaveFile(files.back(), wxBITMAP_TYPE_JPEG);
    }
    PointPicturesAt(g_frame->TreeModel()->Tree(), files);
    g_frame->MarkModified();  // print and export write the report afresh
}

// File > Export... "Report as PDF", the file chosen and the filter picked, until written.
void PdfReport(benchmark::State& state) {
    UseRealPictures();
    const wxString pdf = g_output + ".pdf";
    constexpr int kPdfFilter = 3;
    ScopedRedirect<FileChooser> choose(FileChooserSlot(), [&pdf](const FileChoiceRequest& request) {
        *request.chosen_filter = kPdfFilter;
        return std::optional<wxString>(pdf);
    });
    for (auto _ : state) {
        wxRemoveFile(pdf);
        const Clock::time_point start = Clock::now();
        wxCommandEvent event(wxEVT_MENU, ID_FILE_EXPORT);
        g_frame->ProcessWindowEvent(event);
        state.SetIterationTime(SecondsSince(start));
        if (!wxFileExists(pdf)) {
            state.SkipWithError("no PDF was written");
            return;
        }
        state.counters["file_mb"] = wxFileName::GetSize(pdf).ToDouble() / (1024 * 1024);
    }
    wxRemoveFile(pdf);
}

// GTK's print dialog on screen with its Print button ready; null before.
GtkDialog* ReadyPrintDialog() {
    GList* const windows = gtk_window_list_toplevels();
    GtkDialog* ready = nullptr;
    for (GList* window = windows; window; window = window->next) {
        if (g_strcmp0(G_OBJECT_TYPE_NAME(window->data), "GtkPrintUnixDialog") == 0 &&
            gtk_widget_get_visible(GTK_WIDGET(window->data))) {
            GtkWidget* const print =
                gtk_dialog_get_widget_for_response(GTK_DIALOG(window->data), GTK_RESPONSE_OK);
            if (print && gtk_widget_is_sensitive(print)) {
                ready = GTK_DIALOG(window->data);
            }
        }
    }
    g_list_free(windows);
    return ready;
}

// File > Print... with GTK's "Print to File" printer, which writes a PDF into the working
// folder: timed from the press of Print in the dialog until the command returns.
void PrintDialogToFile(benchmark::State& state) {
    UseRealPictures();
    g_frame->Printer()->GetPrintData()->SetPrinterName("Print to File");
    const wxString previous_folder = wxGetCwd();
    wxSetWorkingDirectory(g_pictures_folder);
    const wxString pdf = wxFileName(g_pictures_folder, "output.pdf").GetFullPath();
    for (auto _ : state) {
        wxRemoveFile(pdf);
        Clock::time_point pressed;
        bool answered = false;
        wxTimer poll;
        poll.Bind(wxEVT_TIMER, [&](wxTimerEvent&) {
            if (GtkDialog* const dialog = ReadyPrintDialog(); dialog && !answered) {
                answered = true;
                pressed = Clock::now();
                gtk_dialog_response(dialog, GTK_RESPONSE_OK);
            }
        });
        constexpr int kPollMilliseconds = 20;
        poll.Start(kPollMilliseconds);
        wxCommandEvent event(wxEVT_MENU, ID_FILE_PRINT);
        g_frame->ProcessWindowEvent(event);
        poll.Stop();
        if (!answered || !wxFileExists(pdf)) {
            state.SkipWithError("the print dialog printed nothing");
            break;
        }
        state.SetIterationTime(SecondsSince(pressed));
        state.counters["file_mb"] = wxFileName::GetSize(pdf).ToDouble() / (1024 * 1024);
    }
    wxRemoveFile(pdf);
    wxSetWorkingDirectory(previous_folder);
}

void RegisterAll() {
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {
        {"preview_first_page", PreviewReport},
        {"preview_first_page_floor", PreviewFloor},
        {"print_to_file", PrintReport},
        {"print_to_file_floor", PrintFloor},
        {"pdf_report_with_pictures", PdfReport},
        {"print_dialog_to_file_with_pictures", PrintDialogToFile},
    };
    for (const auto& [name, function] : benches) {
        benchmark::RegisterBenchmark(name, function)
            ->Arg(static_cast<int64_t>(kSmallDocumentAssets))
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

class BenchApp : public wxApp {
public:
    bool OnInit() override {
        wxInitAllImageHandlers();
        SetExitOnFrameDelete(false);
        g_frame = CreateMainFrame();
        g_frame->Show();
        CallAfter([this] {
            FillWithBenchAssets(g_frame->TreeModel()->Tree(), kSmallDocumentAssets);
            g_report = g_frame->WriteHtmlReport(MyFrame::kSilentReport);
            g_output = wxFileName(wxFileName::GetTempDir(),
                                  wxString::Format("chattelbook-print-%lu.ps", wxGetProcessId()))
                           .GetFullPath();
            if (g_report.empty()) {
                std::fprintf(stderr, "the report could not be written: nothing to measure\n");
            } else {
                // Print once, so that the header and footer are set as after a print.
                wxCommandEvent print(wxEVT_MENU, ID_FILE_PRINT);
                ReportPrinterSlot() = [](wxHtmlEasyPrinting& printer, const ReportPrintCall& call) {
                    return call.kind == ReportPrintCall::kPrintFile
                               ? true
                               : PerformReportPrintCall(printer, call);
                };
                g_frame->ProcessWindowEvent(print);
                ReportPrinterSlot() = nullptr;
                RegisterAll();
                benchmark::RunSpecifiedBenchmarks();
                g_result = 0;
            }
            wxRemoveFile(g_output);
            if (!g_pictures_folder.empty()) {
                wxFileName::Rmdir(g_pictures_folder, wxPATH_RMDIR_RECURSIVE);
            }
            g_frame->Destroy();
            ExitMainLoop();
        });
        return true;
    }
};

}  // namespace

wxIMPLEMENT_APP_NO_MAIN(BenchApp);

int main(int argc, char** argv) {
    return RunBenchApp(argc, argv, new BenchApp, g_result);
}
