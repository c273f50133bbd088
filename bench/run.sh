#!/usr/bin/env bash
# Builds the benchmarks (Release, -O2, no sanitizers, in build-bench), runs them all and
# prints one table: figure | value | unit, with the growth from 800 to 100,000 assets and
# the start-up ratio to the toolkit's floor. Run from anywhere; installs what it needs as root.
# Environment: REPETITIONS (default 5) and STARTUP_RUNS (default 10).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build_dir=$source_dir/build-bench
repetitions=${REPETITIONS:-5}
startup_runs=${STARTUP_RUNS:-10}
display_setup="-screen 0 1600x1200x24"

bash "$source_dir/scripts/install-deps.sh" libbenchmark-dev libxdamage-dev python3

cmake -S "$source_dir" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" -DCHATTELBOOK_SANITIZE=OFF \
    -DCHATTELBOOK_BENCH=ON -DCHATTELBOOK_TESTS=OFF >/dev/null
cmake --build "$build_dir" -j2 --target chattelbook chattelbook_core_bench \
    chattelbook_gui_bench chattelbook_print_bench chattelbook_minimal_frame bench_paint_wait \
    >/dev/null

results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
# The theme's transitions (buttons, tabs fading in when the window gets the focus) keep
# redrawing a finished window for a while; a private GTK setting turns them off for both
# programs, so "done drawing" means the window's own painting.
mkdir -p "$results/config/gtk-3.0"
printf '[Settings]\ngtk-enable-animations=0\n' >"$results/config/gtk-3.0/settings.ini"
export NO_AT_BRIDGE=1 XDG_CONFIG_HOME=$results/config

bench_options=(--benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true
               --benchmark_format=json)
echo "Running the document and report benchmarks..." >&2
"$build_dir/chattelbook_core_bench" "${bench_options[@]}" >"$results/core.json"
echo "Running the control benchmarks under Xvfb..." >&2
gui_bench() {  # output name, filter
    xvfb-run -a -s "$display_setup" "$build_dir/chattelbook_gui_bench" "${bench_options[@]}" \
        --benchmark_filter="$2" >"$results/$1.json" 2>>"$results/gui.log"
}
gui_bench gui '^(repaint|report|edit_asset|add_asset|search)'
gui_bench gui-photos '^select_asset_photos/'
# Each sort column in a program of its own (see SortTree in bench/gui_bench.cpp).
sort_columns=$(xvfb-run -a -s "$display_setup" "$build_dir/chattelbook_gui_bench" \
    --benchmark_list_tests=true --benchmark_filter='^sort_tree/' 2>>"$results/gui.log" |
    cut -d/ -f2 | sort -un)
for column in $sort_columns; do
    gui_bench "gui-sort-$column" "^sort_tree/$column/"
done
echo "Running the preview and print benchmarks under Xvfb..." >&2
xvfb-run -a -s "$display_setup" "$build_dir/chattelbook_print_bench" "${bench_options[@]}" \
    >"$results/print.json" 2>>"$results/gui.log"
echo "Measuring start-up ($startup_runs runs each)..." >&2
xvfb-run -a -s "$display_setup" bash "$source_dir/bench/startup.sh" "$build_dir" \
    "$startup_runs" >"$results/startup.txt" 2>"$results/startup.log"

python3 - "$results" <<'PYTHON'
import json, pathlib, statistics, sys
results = sys.argv[1]
rows = []

def medians(*names):
    out = {}
    for name in names:
        with open(f"{results}/{name}.json") as f:
            data = json.load(f)
        runs = {}
        for b in data["benchmarks"]:
            if b.get("aggregate_name") == "median":
                out[b["run_name"]] = b["real_time"]  # milliseconds
            elif b.get("run_type") == "iteration":  # REPETITIONS=1 gives no aggregates
                runs.setdefault(b["run_name"], []).append(b["real_time"])
        for run_name, times in runs.items():
            out.setdefault(run_name, statistics.median(times))
    return out

core = medians("core")
gui = medians("gui", "gui-photos",
              *(p.stem for p in pathlib.Path(results).glob("gui-sort-*.json")))
small, medium, large = 800, 10000, 100000
# A document holds at most 800 assets: reading and writing are measured at that size only.
for key, label in (("write_memory", "write 800 assets (memory)"),
                   ("write_file", "write 800 assets (file, safe save)"),
                   ("read_memory", "read 800 assets (memory)"),
                   ("read_file", "read 800 assets (file)")):
    rows.append((label, core[f"{key}/{small}/manual_time"], "ms"))
core_figures = [
    ("report_streamed", "report of {n} assets (file, as the program writes it)"),
    ("report_lines", "report lines of {n} assets (in memory)"),
    ("report_file", "report lines + report file of {n} assets"),
]
for key, label in core_figures:
    for n in (small, large):
        rows.append((label.format(n=f"{n:,}"), core[f"{key}/{n}/manual_time"], "ms"))
for start, factor in ((small, "x125"), (medium, "x10")):
    for key, label in core_figures:
        ratio = core[f"{key}/{large}/manual_time"] / core[f"{key}/{start}/manual_time"]
        rows.append((f"growth {start:,} -> 100,000: {label.format(n='').replace('  ', ' ')}"
                     f" (assets {factor})", ratio, "x"))
rows.append(("report table fill, 800 assets", gui["report_table_fill/800/manual_time"], "ms"))
rows.append(("report table repaint alone (floor of the fill)",
             gui["repaint_report_table/1/manual_time"], "ms"))
rows.append(("asset tree repaint alone (floor of a sort, an add and an edit)",
             gui["repaint_tree/0/manual_time"], "ms"))
rows.append(("search: a letter that narrows it, until the tree shows the finds, 800 assets",
             gui["search_keystroke/0/manual_time"], "ms"))
rows.append(("search: its first letter, or erasing it, until the tree shows it, 800 assets",
             gui["search_keystroke/1/manual_time"], "ms"))
rows.append(("edit: OK until the tree shows the change, 800 assets",
             gui["edit_asset_until_shown/0/manual_time"], "ms"))
rows.append(("edit, the asset with three 4000x3000 JPEG pictures",
             gui["edit_asset_until_shown/1/manual_time"], "ms"))
rows.append(("add: OK until the tree shows the new row, 800 assets",
             gui["add_asset_until_shown/manual_time"], "ms"))
for mode, label in ((1, "select an asset with three 12-MP photos, first time"),
                    (2, "select an asset with three 12-MP photos, shown before"),
                    (0, "select an asset without pictures (floor of the two above)")):
    rows.append((label, gui[f"select_asset_photos/{mode}/manual_time"], "ms"))
titles = ["Asset Name", "Description", "Purchase date", "Insurance expiry date",
          "Asset location", "Item Purchased at", "Manufacturer", "Model or make",
          "Has Warranty", "Warranty expiry date", "Serial Number", "Website", "Quantity",
          "Cost/item", "Total Cost", "Image File 1", "Image File 2", "Image File 3"]
sorts = sorted((int(k.split("/")[1]), v) for k, v in gui.items() if k.startswith("sort_tree/"))
for column, value in sorts:
    rows.append((f"sort tree by column {column} ({titles[column]}), 800 assets", value, "ms"))

with open(f"{results}/print.json") as f:
    printing = {b["run_name"]: b for b in json.load(f)["benchmarks"]
                if b.get("aggregate_name", "median") == "median"}
def figure(name, key="real_time"):
    return printing[f"{name}/800/iterations:1/manual_time"][key]
for name, label in (("preview_first_page", "preview of 800 assets, command to first page"),
                    ("print_to_file", "print of 800 assets to a PostScript file")):
    program, floor = figure(name), figure(f"{name}_floor")
    rows.append((f"{label}", program, "ms"))
    rows.append((f"{label}: toolkit's HTML printing (floor)", floor, "ms"))
    rows.append((f"{label}: ratio to floor", program / floor, "x"))
for name, label in (("pdf_report_with_pictures", "report as PDF, 800 assets with pictures"),
                    ("print_dialog_to_file_with_pictures",
                     "print to GTK's Print to File, 800 assets with pictures")):
    rows.append((label, figure(name), "ms"))
    rows.append((f"{label}: file size", figure(name, "file_mb"), "MB"))
rows.append(("preview of 800 assets: every page counted",
             figure("preview_first_page", "all_pages_counted_ms"), "ms"))
for name, label in (("preview_first_page", "program"), ("preview_first_page_floor", "floor")):
    for key, what in (("rss_before_mb", "before"), ("rss_open_mb", "preview open"),
                      ("rss_after_close_mb", "after it closed")):
        rows.append((f"memory, preview ({label}), {what}", figure(name, key), "MB"))

runs = {"chattelbook": [], "minimal": []}
with open(f"{results}/startup.txt") as f:
    for line in f:
        name, _, mapped, first, settled = line.split()
        runs[name].append((float(mapped), float(first), float(settled)))
for index, label in ((1, "first paint"), (2, "painted, drawing done")):
    program = statistics.median(r[index] for r in runs["chattelbook"])
    floor = statistics.median(r[index] for r in runs["minimal"])
    rows.append((f"start-up to {label}: chattelbook", program, "ms"))
    rows.append((f"start-up to {label}: minimal frame (floor)", floor, "ms"))
    rows.append((f"start-up to {label}: ratio to floor", program / floor, "x"))

width = max(len(r[0]) for r in rows)
print(f"| {'figure':<{width}} | {'value':>8} | unit |")
print(f"|{'-' * (width + 2)}|{'-' * 10}|------|")
for label, value, unit in rows:
    text = f"{value:.2f}" if value < 100 else f"{value:.0f}"
    print(f"| {label:<{width}} | {text:>8} | {unit:<4} |")
PYTHON
