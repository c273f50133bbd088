// Benchmarks of the windowless work on a document: writing and reading .cbk files (in
// memory and on disk through the safe save), building the report and writing it.
#include "bench/bench_documents.h"
#include "core/document/cbk_format.h"
#include "core/document/safe_save.h"
#include "core/model/asset_tree.h"
#include "core/report/html_report.h"

#include <chrono>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>

#include <benchmark/benchmark.h>

#include <wx/datetime.h>
#include <wx/filename.h>
#include <wx/init.h>

namespace {

using Clock = std::chrono::steady_clock;

// One model per asset count, made once and shared by every benchmark.
const AssetTree& ModelOf(size_t assets) {
    // Filled on the first request for a count and kept until the program ends, so building the
    // tree is never timed; models[assets] inserts an empty pointer, which the check below fills.
    static std::map<size_t, std::unique_ptr<AssetTree>> models;
    std::unique_ptr<AssetTree>& model = models[assets];
    if (!model) {
        model = std::make_unique<AssetTree>();
        FillWithBenchAssets(*model, assets);
    }
    return *model;
}

// The document's bytes as the program writes them.
const std::string& DocumentBytes(size_t assets) {
    // Written once per count from the cached model; later calls return the same bytes, which are
    // the reading benchmarks' input and their byte counter.
    static std::map<size_t, std::string> documents;
    std::string& bytes = documents[assets];
    if (bytes.empty()) {
        std::ostringstream out;
        WriteAssetDocument(out, ModelOf(assets), DocumentHeader());
        bytes = out.str();
    }
    return bytes;
}

// Each benchmark writes its own file in the temporary folder, named after the given name, and
// removes it when it is done.
wxString ScratchPath(const char* name) {
    return wxFileName(wxFileName::GetTempDir(), wxString::Format("chattelbook-bench-%s", name))
        .GetFullPath();
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// range(0) is the asset count the benchmark was registered with.
void SetAssetCounters(benchmark::State& state, size_t bytes) {
    state.counters["assets"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(bytes);
}

void WriteMemory(benchmark::State& state) {
    const AssetTree& model = ModelOf(state.range(0));
    for (auto _ : state) {
        // The stream is made before the clock starts, so only the writing itself is timed.
        std::ostringstream out;
        const Clock::time_point start = Clock::now();
        const bool ok = WriteAssetDocument(out, model, DocumentHeader());
        // Only the span measured here is reported, which matches UseManualTime in Register.
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("writing failed");
        }
    }
    // The byte counter is the cached document's size, not the size of the stream just written.
    SetAssetCounters(state, DocumentBytes(state.range(0)).size());
}

void WriteFile(benchmark::State& state) {
    const AssetTree& model = ModelOf(state.range(0));
    const wxString path = ScratchPath("write.cbk");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // The timed span covers the whole safe save, the writing callback included.
        const SaveResult result = SaveFileSafely(path, [&model](std::ostream& out) {
            return WriteAssetDocument(out, model, DocumentHeader());
        });
        state.SetIterationTime(SecondsSince(start));
        if (!result.ok) {
            state.SkipWithError("saving failed");
        }
    }
    // Removed only after all iterations, so every save after the first finds the file already
    // there.
    wxRemoveFile(path);
    SetAssetCounters(state, DocumentBytes(state.range(0)).size());
}

// Reads into a fresh model, as opening a document into a new window does; making and
// destroying the model is not timed.
template <typename OpenStream>
void ReadInto(benchmark::State& state, OpenStream open_stream) {
    const size_t expected = static_cast<size_t>(state.range(0));
    for (auto _ : state) {
        // Opening the stream and making the empty model both happen before the clock starts.
        auto stream = open_stream();
        AssetTree model;
        const Clock::time_point start = Clock::now();
        const ReadResult result = ReadAssetDocument(*stream, model);
        state.SetIterationTime(SecondsSince(start));
        // A read that reports success but counts more or fewer assets than the registered number
        // also fails the benchmark.
        if (result.status != ReadStatus::kOk || result.assets_read != expected) {
            state.SkipWithError("reading failed");
        }
    }
    SetAssetCounters(state, DocumentBytes(state.range(0)).size());
}

void ReadMemory(benchmark::State& state) {
    const std::string& bytes = DocumentBytes(state.range(0));
    ReadInto(state, [&bytes] { return std::make_unique<std::istringstream>(bytes); });
}

void ReadFile(benchmark::State& state) {
    // The document is written to disk once, in binary so that the bytes match the in-memory ones,
    // and each iteration opens it again.
    const std::string path = ScratchPath("read.cbk").ToStdString();
    {
        std::ofstream file(path, std::ios::binary);
        file << DocumentBytes(state.range(0));
    }
    ReadInto(state, [&path] { return std::make_unique<std::ifstream>(path, std::ios::binary); });
    std::remove(path.c_str());
}

// A fixed day, so the report splits its expired and future dates the same way on every run.
wxDateTime BenchToday() {
    return wxDateTime(17, wxDateTime::Dec, 2026);
}

void ReportLines(benchmark::State& state) {
    const AssetTree& model = ModelOf(state.range(0));
    size_t line_count = 0;
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const std::vector<wxString> lines = BuildReportLines(model, BenchToday());
        state.SetIterationTime(SecondsSince(start));
        // The line count is taken from the last iteration; every iteration builds from the same
        // model and day.
        line_count = lines.size();
    }
    state.counters["assets"] = static_cast<double>(state.range(0));
    state.counters["lines"] = static_cast<double>(line_count);
}

void ReportFile(benchmark::State& state) {
    const AssetTree& model = ModelOf(state.range(0));
    const wxString path = ScratchPath("report.html");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        // Building the lines is timed together with writing them, for comparison with the streamed
        // report below.
        const std::vector<wxString> lines = BuildReportLines(model, BenchToday());
        const bool ok = WriteReportFile(path, lines, nullptr);
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("the report could not be written");
        }
    }
    state.counters["assets"] = static_cast<double>(state.range(0));
    // The size of the file that the last iteration wrote, read before the file is removed.
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(path).ToDouble());
    wxRemoveFile(path);
}

// What the program's report command does: the page written as it is made.
void ReportStreamed(benchmark::State& state) {
    const AssetTree& model = ModelOf(state.range(0));
    const wxString path = ScratchPath("report-streamed.html");
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        const bool ok = WriteReport(path, model, BenchToday(), nullptr);
        state.SetIterationTime(SecondsSince(start));
        if (!ok) {
            state.SkipWithError("the report could not be written");
        }
    }
    state.counters["assets"] = static_cast<double>(state.range(0));
    state.counters["bytes"] = static_cast<double>(wxFileName::GetSize(path).ToDouble());
    wxRemoveFile(path);
}

// Documents hold at most kSmallDocumentAssets (the capacity), which the reader and the
// writer enforce; the report, which has no such limit, is also measured on larger trees.
enum class Sizes { kDocument, kAll };

// With kDocument only the small count is registered, and with kAll all three are: read_file gets
// one benchmark, report_lines three.
void Register(const char* name, void (*function)(benchmark::State&), Sizes sizes) {
    for (const size_t assets :
         {kSmallDocumentAssets, kMediumDocumentAssets, kLargeDocumentAssets}) {
        if (sizes == Sizes::kDocument && assets > kSmallDocumentAssets) {
            continue;
        }
        // UseManualTime makes the library report the SetIterationTime spans rather than its own
        // clock.
        benchmark::RegisterBenchmark(name, function)
            ->Arg(static_cast<int64_t>(assets))
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
    }
}

}  // namespace

int main(int argc, char** argv) {
    // The toolkit is set up without windows, for the strings, files and dates the measured work
    // uses.
    wxInitializer toolkit;
    if (!toolkit.IsOk()) {
        return 1;
    }
    Register("write_memory", WriteMemory, Sizes::kDocument);
    Register("write_file", WriteFile, Sizes::kDocument);
    Register("read_memory", ReadMemory, Sizes::kDocument);
    Register("read_file", ReadFile, Sizes::kDocument);
    Register("report_lines", ReportLines, Sizes::kAll);
    Register("report_file", ReportFile, Sizes::kAll);
    Register("report_streamed", ReportStreamed, Sizes::kAll);
    // Registration comes first so that the library's command-line filters apply to these
    // benchmarks; unknown arguments end the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
