#!/bin/bash
# Fails, naming file and line, when a file of the core includes a GUI header or a header of
# the toolkit's window side: the core is what the command-line companion and the unit tests
# run without a display. Also when the model includes a part of the core built on it (the
# document, the report, the exchange): the model stays the bottom layer, with no loop back.
# Usage: core_layer_check.sh SOURCE_DIR
set -u
source_dir=${1:?usage: core_layer_check.sh SOURCE_DIR}
core_dir=$source_dir/core
if [ ! -d "$core_dir" ]; then
    echo "no core folder at $core_dir" >&2
    exit 2
fi

# The project's own window side, and the toolkit's headers of windows, dialogs, controls,
# drawing on screen, printing and HTML display. wx/dataview.h is allowed: the asset tree is
# a wxDataViewModel, and that header is where the model is declared.
window_headers=(
    'gui/.*' 'cli/.*'
    'gtk/.*' 'gdk/.*' 'X11/.*' 'wx/gtk/.*' 'wx/generic/.*' 'wx/html/.*' 'wx/richtext/.*'
    'wx/wx\.h' 'wx/app\.h' 'wx/frame\.h' 'wx/dialog\.h' 'wx/window\.h' 'wx/nonownedwnd\.h'
    'wx/toplevel\.h' 'wx/panel\.h' 'wx/control\.h' 'wx/sizer\.h' 'wx/msgdlg\.h'
    'wx/filedlg\.h' 'wx/dirdlg\.h' 'wx/colordlg\.h' 'wx/textdlg\.h' 'wx/aboutdlg\.h'
    'wx/printdlg\.h' 'wx/print\.h' 'wx/prntbase\.h' 'wx/docview\.h' 'wx/docmdi\.h'
    'wx/menu\.h' 'wx/toolbar\.h' 'wx/statusbr\.h' 'wx/button\.h' 'wx/bmpbuttn\.h'
    'wx/textctrl\.h' 'wx/stattext\.h' 'wx/statbmp\.h' 'wx/checkbox\.h' 'wx/radiobut\.h'
    'wx/combo\.h' 'wx/combobox\.h' 'wx/choice\.h' 'wx/listbox\.h' 'wx/listctrl\.h'
    'wx/treectrl\.h' 'wx/notebook\.h' 'wx/splitter\.h' 'wx/scrolwin\.h' 'wx/calctrl\.h'
    'wx/datectrl\.h' 'wx/spinctrl\.h' 'wx/splash\.h' 'wx/dcclient\.h' 'wx/dcbuffer\.h'
    'wx/caret\.h' 'wx/clipbrd\.h' 'wx/display\.h' 'wx/uiaction\.h' 'wx/modalhook\.h'
)
pattern=$(IFS='|'; echo "${window_headers[*]}")
include_line="^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)[>\"]"

mapfile -d '' files < <(find "$core_dir" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ "${#files[@]}" -eq 0 ]; then
    echo "no sources under $core_dir" >&2
    exit 2
fi

status=0
for file in "${files[@]}"; do
    while IFS=: read -r line text; do
        echo "${file#"$source_dir"/}:$line: the core includes a GUI or window header: $text"
        status=1
    done < <(grep -nE "$include_line" "$file")
done

model_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]core/(document|report|exchange)/'
mapfile -d '' model_files < <(find "$core_dir/model" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
for file in "${model_files[@]}"; do
    while IFS=: read -r line text; do
        echo "${file#"$source_dir"/}:$line: the model includes a layer built on it: $text"
        status=1
    done < <(grep -nE "$model_line" "$file")
done
if [ "$status" -eq 0 ]; then
    echo "${#files[@]} core files include no GUI or window header;" \
        "${#model_files[@]} model files include no document, report or exchange header"
fi
exit "$status"
