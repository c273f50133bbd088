#!/usr/bin/env bash
# Fails when a catalogue in po/ lacks a text the window shows (new, changed, left untranslated
# or marked fuzzy), or when a translation breaks a format the program fills in (%s, %zu...).
#   tests/translations_check.sh <source root>
set -euo pipefail
root="$1"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
bash "$root/scripts/update-translations.sh" --pot "$scratch/chattelbook.pot"
status=0
for po in "$root"/po/*.po; do
    language="$(basename "$po" .po)"
    # Untranslated and fuzzy entries count as missing.
    if ! msgcmp "$po" "$scratch/chattelbook.pot" 2>"$scratch/msgcmp.txt"; then
        echo "po/$language.po lacks texts of the program (run scripts/update-translations.sh and translate them):"
        cat "$scratch/msgcmp.txt"
        status=1
    fi
    if ! msgfmt --check -o /dev/null "$po"; then
        echo "po/$language.po has a translation that does not fit its text"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "every catalogue holds every text of the window"
exit "$status"
