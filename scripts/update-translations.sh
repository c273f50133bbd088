#!/usr/bin/env bash
# Extracts the window's texts into po/chattelbook.pot and merges them into every
# po/<language>.po, so that a translator sees what is new or changed (marked fuzzy).
#   scripts/update-translations.sh            update po/ in the source tree
#   scripts/update-translations.sh --pot F    only extract, into F (what the tests compare with)
# Needs xgettext and msgmerge (Debian: gettext, which scripts/install-deps.sh installs).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
pot="$root/po/chattelbook.pot"
only_extract=false
if [ "${1:-}" = "--pot" ]; then
    pot="$2"
    only_extract=true
fi
cd "$root"
# The window's sources and the field titles it shares with the report; the companion and
# the files stay in English, so only what is marked in these is taken.
mapfile -t sources < <(find gui core/model -name '*.cpp' -o -name '*.h' | LC_ALL=C sort)
# --omit-header keeps no date in the template, so that an unchanged program leaves it as
# it is; the toolkit's translation macros are the keywords.
xgettext --language=C++ --from-code=UTF-8 --omit-header --add-location=file --add-comments=TRANSLATORS: \
    --keyword=_ --keyword=wxTRANSLATE --keyword=wxPLURAL:1,2 \
    --keyword=wxTRANSLATE_IN_CONTEXT:1c,2 --keyword=wxGETTEXT_IN_CONTEXT:1c,2 \
    --keyword=wxGETTEXT_IN_CONTEXT_PLURAL:1c,2,3 \
    --output="$pot" "${sources[@]}"
if $only_extract; then
    exit 0
fi
for po in po/*.po; do
    msgmerge --quiet --update --backup=none "$po" "$pot"
    # Texts the program no longer has: the history keeps them, the catalogue need not.
    msgattrib --no-obsolete --output-file="$po" "$po"
done
