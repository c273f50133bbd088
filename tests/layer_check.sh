#!/bin/bash
# The layers as the linker sees them. The core, the exchange built on it and the
# command-line companion run where no desktop is installed: fails, naming the program and
# the library, when one of them links a library of the toolkit's window side, GTK or X11.
# The check reads what the programs load (ldd), so an include or a link that reaches the
# window side indirectly is caught too. Also fails, naming file and line, when the model
# includes a part of the core built on it (the document, the report, the exchange): the
# model stays the bottom layer, with no loop back.
# Usage: layer_check.sh SOURCE_DIR PROGRAM...   (the companion, and a probe linking the core)
set -u
source_dir=${1:?usage: layer_check.sh SOURCE_DIR PROGRAM...}
shift
if [ "$#" -eq 0 ]; then
    echo "no programs to check" >&2
    exit 2
fi

# Libraries of windows: the toolkit's GUI libraries (core, html, adv, ...), GTK, GDK and the
# drawing and X libraries under them.
window_libraries='libwx_gtk3u|libgtk-3|libgdk-3|libgdk_pixbuf|libcairo|libpango|libX11|libxcb|libwayland'

status=0
for program in "$@"; do
    if ! listing=$(ldd "$program" 2>&1); then
        echo "cannot list the libraries of $program: $listing" >&2
        exit 2
    fi
    # A listing without the toolkit's base library is not one this check understands.
    if ! grep -q 'libwx_baseu-' <<<"$listing"; then
        echo "$program does not link the toolkit's base library: is it the right program?" >&2
        exit 2
    fi
    while read -r library; do
        echo "$(basename "$program") links a window library: $library"
        status=1
    done < <(grep -oE "($window_libraries)[^ ]*" <<<"$listing" | sort -u)
    if [ "$status" -eq 0 ]; then
        echo "$(basename "$program") links $(wc -l <<<"$listing") libraries, none of the window side"
    fi
done

model_line='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]core/(document|report|exchange)/'
mapfile -d '' model_files < <(find "$source_dir/core/model" -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
if [ "${#model_files[@]}" -eq 0 ]; then
    echo "no model sources under $source_dir/core/model" >&2
    exit 2
fi
for file in "${model_files[@]}"; do
    while IFS=: read -r line text; do
        echo "${file#"$source_dir"/}:$line: the model includes a layer built on it: $text"
        status=1
    done < <(grep -nE "$model_line" "$file")
done
if [ "$status" -eq 0 ]; then
    echo "${#model_files[@]} model files include no document, report or exchange header"
fi
exit "$status"
