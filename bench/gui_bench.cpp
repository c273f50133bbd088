// Benchmarks of the real controls under a display: the report table fill and the asset
// tree's re-sort by each column, for a full 800-asset document in the main frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include <wx/app.h>
#include <wx/image.h>

#include "app/dataview.h"
#include "bench/bench_documents.h"

namespace {

using Clock = std::chrono::steady_clock;

// The tree's hidden "Has Warranty" column: no header to click, so no sort to measure.
constexpr unsigned kHiddenTreeColumn = kFieldHasWarranty;
constexpr int kPumpRounds = 3;

MyFrame* g_frame = nullptr;
int g_result = 1;

// Lets the toolkit finish what the change started: pending events, layout and the redraw
// of the visible rows.
void Pump() {
    for (int i = 0; i < kPumpRounds; ++i) {
        wxTheApp->Yield(true);
        g_frame->Update();
    }
}

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Puts the benchmark assets into the frame's tree as adding them one by one would, and
// opens every category so that the control holds and sorts every row.
void FillFrameTree() {
    MyAssetTreeModel& model = *g_frame->m_asset_model;
    FillWithBenchAssets(model, kSmallDocumentAssets);
    for (MyAssetTreeModelNode* category : model.GetRootNode()->GetChildren()) {
        for (MyAssetTreeModelNode* asset : category->GetChildren()) {
            model.ItemAdded(wxDataViewItem(category), wxDataViewItem(asset));
        }
        g_frame->m_ctrl[0]->Expand(wxDataViewItem(category));
    }
    Pump();
}

// Whether the control shows the first category's assets in the order of the model's
// Compare for that column: the rows' positions on screen give the order shown.
bool ShownSorted(unsigned column, bool ascending) {
    wxDataViewCtrl& tree = *g_frame->m_ctrl[0];
    MyAssetTreeModel& model = *g_frame->m_asset_model;
    std::vector<std::pair<int, wxDataViewItem>> rows;
    for (MyAssetTreeModelNode* asset : model.GetRootNode()->GetChildren()[0]->GetChildren()) {
        const wxDataViewItem item(asset);
        rows.emplace_back(tree.GetItemRect(item).GetY(), item);
    }
    std::sort(rows.begin(), rows.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 1; i < rows.size(); ++i) {
        if (rows[i - 1].first == rows[i].first ||
            model.Compare(rows[i - 1].second, rows[i].second, column, ascending) > 0) {
            return false;
        }
    }
    return true;
}

void SortBy(unsigned column, bool ascending) {
    g_frame->m_ctrl[0]->GetColumn(column)->SetSortOrder(ascending);
    g_frame->m_asset_model->Resort();
    Pump();
}

// Each iteration turns the direction, so every one reorders all rows.
void SortTree(benchmark::State& state) {
    const auto column = static_cast<unsigned>(state.range(0));
    bool ascending = false;
    SortBy(column, ascending);
    for (auto _ : state) {
        ascending = !ascending;
        const Clock::time_point start = Clock::now();
        SortBy(column, ascending);
        state.SetIterationTime(SecondsSince(start));
    }
    if (!ShownSorted(column, ascending)) {
        state.SkipWithError("the tree does not show the sorted order");
    }
}

void FillReportTable(benchmark::State& state) {
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        wxCommandEvent event(wxEVT_MENU, ID_DISPLAY_REPORT);
        event.SetEventObject(g_frame);
        g_frame->ProcessWindowEvent(event);
        Pump();
        state.SetIterationTime(SecondsSince(start));
    }
    wxVariant first;
    g_frame->m_list_model->GetValueByRow(first, 0, 0);
    if (!first.GetString().StartsWith("Category: ")) {
        state.SkipWithError("the report table was not filled");
    }
}

void RegisterAll() {
    benchmark::RegisterBenchmark("report_table_fill", FillReportTable)
        ->Arg(static_cast<int64_t>(kSmallDocumentAssets))
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    for (unsigned column = 0; column < kAssetFieldCount; ++column) {
        if (column == kHiddenTreeColumn) {
            continue;
        }
        benchmark::RegisterBenchmark("sort_tree", SortTree)
            ->Arg(column)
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
            FillFrameTree();
            // Guards the measurement: the control must really reorder its rows.
            SortBy(kTreeColName, true);
            const bool ascending_ok = ShownSorted(kTreeColName, true);
            SortBy(kTreeColTotalCost, false);
            if (!ascending_ok || !ShownSorted(kTreeColTotalCost, false)) {
                std::fprintf(stderr, "the asset tree does not sort: nothing to measure\n");
            } else {
                RegisterAll();
                benchmark::RunSpecifiedBenchmarks();
                g_result = 0;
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
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    wxApp::SetInstance(new BenchApp);
    const int loop_result = wxEntry(argc, argv);
    benchmark::Shutdown();
    return loop_result == 0 ? g_result : loop_result;
}
