#!/usr/bin/env bash
# Builds the two Debian packages, chattelbook (the window) and chattelbook-cli (the companion),
# installs both on this machine and checks them: dependencies, desktop file, icons, resources,
# the window under a virtual display, the companion's import, check and summary.
# Usage: bash scripts/package.sh [--uninstall]   (run as root; leaves both packages installed
# unless --uninstall is given).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly BUILD_DIR=build-package
readonly PREFIX=/usr
readonly PACKAGE=chattelbook
readonly CLI_PACKAGE=chattelbook-cli
readonly PACKAGES=("$PACKAGE" "$CLI_PACKAGE")
declare -rA PROGRAM_OF=([$PACKAGE]=chattelbook [$CLI_PACKAGE]=chattelbook-cli)
readonly DATA_DIR=$PREFIX/share/chattelbook
readonly SPLASH_FILE=splash_CB2_1.png
readonly HELP_FILE=cbkHelp.htm
readonly ICON_SIZES=(48 128 256)
readonly WINDOW_TITLE='^Chattelbook'
readonly SPLASH_SIZE=480x300
readonly START_TIMEOUT_S=30
readonly LAUNCH_TIMEOUT_S=15
readonly EXIT_TIMEOUT_S=15
readonly TOOLS=(dpkg-dev binutils file xvfb x11-utils xdotool strace desktop-file-utils)
# The companion's sheet: on CLI_TODAY one insurance has expired and one warranty ends within
# CLI_WITHIN_DAYS days.
readonly CLI_SHEET=(
    'category,asset_name,quantity,cost_per_item,insured,insurance_expiry,has_warranty,warranty_expiry'
    'Furniture,Oak dining table,1,450,no,,,'
    'Electronic Item,Television,1,799.99,yes,01/12/2026,yes,10/01/2027'
    'Silverware,Dessert spoon,12,8.50,No,,,'
)
readonly CLI_TODAY=2026-12-17
readonly CLI_WITHIN_DAYS=30
readonly CLI_ASSETS=3
readonly CLI_TOTAL=1351.99
readonly CLI_SUMMARY_COVER=(
    '  Electronic Item / Television: insurance expired 01/12/2026'
    '  Electronic Item / Television: warranty expires 10/01/2027'
)
# Runtime packages of a desktop (the toolkit's GUI library, GTK, GDK, X11, Wayland), which a
# server should not need for the companion.
readonly DESKTOP_PACKAGES='^(libwxgtk|libgtk|libgdk|libwayland-|libx11-|libxcb|libxext|libxrender|libxi[0-9]|libxtst|libxxf86vm|libxinerama|libxrandr|libxcursor|libxcomposite|libxdamage|libxfixes|libsm[0-9]|libice[0-9])'

uninstall=false
for argument in "$@"; do
    case "$argument" in
    --uninstall) uninstall=true ;;
    -h | --help)
        sed -n '2,6p' "$0" | sed 's/^# \{0,1\}//'
        exit 0
        ;;
    *)
        echo "package.sh: unknown option '$argument' (try --help)" >&2
        exit 2
        ;;
    esac
done

summary=()
work=""
xvfb_pid=""
app_pid=""

step() { echo "== $*"; }
passed() {
    summary+=("ok    $*")
    echo "   ok: $*"
}
fail() {
    echo "package.sh: FAILED: $*" >&2
    if [ -n "$work" ]; then
        echo "package.sh: logs kept in $work" >&2
        work_keep=true
    fi
    exit 1
}

work_keep=false
cleanup() {
    # Only the processes this script started, by their ids.
    if [ -n "$app_pid" ] && kill -0 "$app_pid" 2>/dev/null; then
        # strace ignores SIGTERM while it runs a command: end the traced program instead.
        local child
        for child in $(pgrep -P "$app_pid" || true); do
            kill "$child" 2>/dev/null || true
        done
        wait_for 10 app_exited || kill -KILL "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
    fi
    if [ -n "$xvfb_pid" ] && kill -0 "$xvfb_pid" 2>/dev/null; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    if [ -n "$work" ] && [ "$work_keep" = false ]; then
        rm -rf "$work"
    fi
}
trap cleanup EXIT

# wait_for SECONDS COMMAND...: runs COMMAND every fifth of a second until it succeeds.
wait_for() {
    local deadline=$((SECONDS + $1))
    shift
    until "$@"; do
        [ "$SECONDS" -lt "$deadline" ] || return 1
        sleep 0.2
    done
}

app_exited() { ! kill -0 "$app_pid" 2>/dev/null; }

[ "$(id -u)" -eq 0 ] || fail "run as root: the script installs packages with apt-get"

# --- Tools -----------------------------------------------------------------------------
step "Tools"
bash scripts/install-deps.sh "${TOOLS[@]}"
passed "build and check tools present"

# --- Build and package -----------------------------------------------------------------
step "Release build in $BUILD_DIR"
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$PREFIX" \
    -DCHATTELBOOK_TESTS=OFF -DCHATTELBOOK_SANITIZE=OFF -DCHATTELBOOK_BENCH=OFF \
    -DCHATTELBOOK_FUZZ=OFF >/dev/null || fail "cmake configure"
build_log="$BUILD_DIR/package-build.log"
cmake --build "$BUILD_DIR" -j "$(nproc)" >"$build_log" 2>&1 || {
    tail -n 30 "$build_log" >&2
    fail "build (whole log in $build_log)"
}
passed "Release build"

step "Debian packages (cpack)"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB >cpack.log 2>&1) || {
    tail -n 30 "$BUILD_DIR/cpack.log" >&2
    fail "cpack (whole log in $BUILD_DIR/cpack.log)"
}
all_debs=("$BUILD_DIR"/*.deb)
[ ${#all_debs[@]} -eq ${#PACKAGES[@]} ] ||
    fail "cpack made ${#all_debs[@]} .deb files in $BUILD_DIR, not one for each of ${PACKAGES[*]}: ${all_debs[*]}"
declare -A deb
for package in "${PACKAGES[@]}"; do
    # The name ends at the first underscore: chattelbook_* is not chattelbook-cli_*.
    candidates=("$BUILD_DIR/${package}"_*.deb)
    [ -f "${candidates[0]}" ] || fail "cpack made no ${package}_<version>_<arch>.deb in $BUILD_DIR"
    deb[$package]="$(realpath "${candidates[0]}")"
    [ "$(dpkg-deb -f "${deb[$package]}" Package)" = "$package" ] ||
        fail "$(basename "${deb[$package]}") is not the package $package"
done
version="$(dpkg-deb -f "${deb[$PACKAGE]}" Version)"
cli_version="$(dpkg-deb -f "${deb[$CLI_PACKAGE]}" Version)"
[ "$cli_version" = "$version" ] || fail "$CLI_PACKAGE has version $cli_version, $PACKAGE $version"
passed "packages $(basename "${deb[$PACKAGE]}") and $(basename "${deb[$CLI_PACKAGE]}")"

# Each binary in its own package: the companion's package holds the companion alone.
cli_files="$(dpkg-deb -c "${deb[$CLI_PACKAGE]}" | awk '$1 !~ /^d/ {print $NF}')"
[ "$cli_files" = ".$PREFIX/bin/chattelbook-cli" ] ||
    fail "$CLI_PACKAGE should hold only .$PREFIX/bin/chattelbook-cli; it holds: $cli_files"
if dpkg-deb -c "${deb[$PACKAGE]}" | grep -q '/bin/chattelbook-cli$'; then
    fail "$PACKAGE holds chattelbook-cli too: both packages would claim the file"
fi
passed "$CLI_PACKAGE holds the companion alone, $PACKAGE the window and its files"

# depend_names DEB: the package names in its Depends, one a line, versions dropped.
depend_names() {
    dpkg-deb -f "$1" Depends | tr ',|' '\n' | sed 's/(.*)//; s/^ *//; s/ *$//; /^$/d'
}
for package in "${PACKAGES[@]}"; do
    echo "   $package Depends: $(dpkg-deb -f "${deb[$package]}" Depends)"
    if depend_names "${deb[$package]}" | grep -Eq -- '-dev$'; then
        fail "$package names a development package in Depends"
    fi
    depend_names "${deb[$package]}" | grep -Eq '^libwxbase3\.2-[0-9]+$' ||
        fail "$package names no wxWidgets base runtime package (libwxbase3.2-N) in Depends"
done
depend_names "${deb[$PACKAGE]}" | grep -Eq '^libwxgtk3\.2-[0-9]+$' ||
    fail "$PACKAGE names no wxWidgets GTK runtime package (libwxgtk3.2-N) in Depends"
echo "   $PACKAGE Recommends: $(dpkg-deb -f "${deb[$PACKAGE]}" Recommends)"
passed "Depends: wxWidgets runtime packages, no -dev package"

# --- Install -----------------------------------------------------------------------------
step "Install both packages"
# --reinstall: rebuilt packages of the same version replace the installed ones.
apt_log="$BUILD_DIR/apt-install.log"
DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y -q "${deb[$PACKAGE]}" \
    "${deb[$CLI_PACKAGE]}" >"$apt_log" 2>&1 || {
    tail -n 30 "$apt_log" >&2
    fail "apt-get install of both packages (whole log in $apt_log)"
}
work="$(mktemp -d /tmp/chattelbook-package.XXXXXX)"
for package in "${PACKAGES[@]}"; do
    status="$(dpkg-query -W -f='${Status} ${Version}' "$package" 2>/dev/null || true)"
    [ "$status" = "install ok installed $version" ] ||
        fail "after apt-get install, dpkg reports '$status' for $package, not version $version installed"
    verify="$(dpkg --verify "$package" 2>&1 || true)"
    [ -z "$verify" ] || fail "installed files of $package differ from the package: $verify"
    dpkg-deb -x "${deb[$package]}" "$work/unpacked-$package"
    program="${PROGRAM_OF[$package]}"
    cmp -s "$work/unpacked-$package$PREFIX/bin/$program" "$PREFIX/bin/$program" ||
        fail "$PREFIX/bin/$program is not the one in the $package package just built"
done
passed "installed ${PACKAGES[*]} $version (files match the packages)"

for resource in cbk.ico "$SPLASH_FILE" "$HELP_FILE"; do
    [ -s "$DATA_DIR/$resource" ] || fail "$DATA_DIR/$resource is missing"
done
passed "resources in $DATA_DIR"

# --- Desktop integration -------------------------------------------------------------------
step "Desktop file and icons"
desktop_file=$PREFIX/share/applications/$PACKAGE.desktop
[ -f "$desktop_file" ] || fail "$desktop_file is missing"
desktop-file-validate "$desktop_file" || fail "desktop-file-validate $desktop_file"
desktop_key() { sed -n "s/^$1=//p" "$desktop_file" | head -n 1; }
for key in Name Comment; do
    [ -n "$(desktop_key "$key")" ] || fail "$desktop_file has no $key"
done
[ "$(desktop_key Icon)" = "$PACKAGE" ] || fail "$desktop_file: Icon is not $PACKAGE"
grep -Eq '(^|;)Office(;|$)' <<<"$(desktop_key Categories)" ||
    fail "$desktop_file: Categories lack Office"
exec_program="$(desktop_key Exec | cut -d' ' -f1)"
[ "$(command -v "$exec_program")" = "$PREFIX/bin/chattelbook" ] ||
    fail "$desktop_file: Exec '$exec_program' does not start $PREFIX/bin/chattelbook"
passed "desktop file valid (Name, Comment, Icon, Office, Exec)"
for size in "${ICON_SIZES[@]}"; do
    icon=$PREFIX/share/icons/hicolor/${size}x${size}/apps/$PACKAGE.png
    file -b "$icon" 2>/dev/null | grep -q "^PNG image data, $size x $size," ||
        fail "$icon is missing or not a ${size}x${size} PNG"
done
passed "icons ${ICON_SIZES[*]} px in hicolor"

# --- chattelbook-cli -----------------------------------------------------------------------
step "chattelbook-cli without a display: --help, import, check, summary"
cli_dir="$work/cli"
mkdir "$cli_dir"
[ "$(command -v chattelbook-cli)" = "$PREFIX/bin/chattelbook-cli" ] ||
    fail "chattelbook-cli on PATH is '$(command -v chattelbook-cli)', not $PREFIX/bin/chattelbook-cli"
# cli NAME ARGUMENTS...: runs the installed companion as on a server, with no display; its
# output goes to $cli_dir/NAME.txt.
cli() {
    local name="$1" code=0
    shift
    (cd "$cli_dir" && env -u DISPLAY -u WAYLAND_DISPLAY "$PREFIX/bin/chattelbook-cli" "$@") \
        >"$cli_dir/$name.txt" 2>&1 || code=$?
    [ "$code" -eq 0 ] || fail "chattelbook-cli $* exited with $code (output in $cli_dir/$name.txt)"
}
# has_line NAME LINE: the output of NAME holds LINE exactly.
has_line() {
    grep -Fxq -- "$2" "$cli_dir/$1.txt" ||
        fail "chattelbook-cli $1 did not print '$2' (output in $cli_dir/$1.txt)"
}
cli help --help
grep -q '^Usage:' "$cli_dir/help.txt" || fail "chattelbook-cli --help printed no usage"
passed "chattelbook-cli in $PREFIX/bin, --help exits 0"

printf '%s\n' "${CLI_SHEET[@]}" >"$cli_dir/belongings.csv"
cli import import belongings.csv -o belongings.cbk
[ -s "$cli_dir/belongings.cbk" ] || fail "chattelbook-cli import wrote no belongings.cbk"
cli check check belongings.cbk
has_line check "assets: $CLI_ASSETS"
has_line check "total cost: $CLI_TOTAL"
cli summary summary belongings.cbk --today "$CLI_TODAY" --within "$CLI_WITHIN_DAYS"
has_line summary "$CLI_ASSETS assets, total value $CLI_TOTAL"
for line in "${CLI_SUMMARY_COVER[@]}"; do
    has_line summary "$line"
done
passed "chattelbook-cli imports a CSV sheet; check and summary of the document are right"

# --- The installed program under Xvfb -----------------------------------------------------
step "Installed program under Xvfb from an empty folder"
run_dir="$work/run"
fake_home="$work/home"
fake_bin="$work/bin"
launches="$work/launches.txt"
mkdir -p "$run_dir" "$fake_home/.config" "$fake_home/.local/share/applications" "$fake_bin"
[ -z "$(ls -A "$run_dir")" ] || fail "$run_dir is not empty"

# A fake browser records what it is asked to open, however the toolkit launches it: as the
# default text/html handler of a private XDG configuration (the route of gtk_show_uri),
# or as the xdg-open found first in PATH.
for launcher in fake-browser xdg-open; do
    printf '#!/bin/sh\necho "%s $*" >>"%s"\n' "$launcher" "$launches" >"$fake_bin/$launcher"
    chmod +x "$fake_bin/$launcher"
done
cat >"$fake_home/.local/share/applications/fake-browser.desktop" <<EOF
[Desktop Entry]
Type=Application
Name=Fake browser
Exec=$fake_bin/fake-browser %u
MimeType=text/html;
NoDisplay=true
EOF
printf '[Default Applications]\ntext/html=fake-browser.desktop\n' >"$fake_home/.config/mimeapps.list"

exec {display_fd}>"$work/display"
Xvfb -displayfd "$display_fd" -screen 0 1600x1200x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
exec {display_fd}>&-
wait_for 10 test -s "$work/display" || fail "Xvfb did not start (see $work/xvfb.log)"
display="$(head -n 1 "$work/display")"
export DISPLAY=":$display"

(
    cd "$run_dir"
    unset XDG_CURRENT_DESKTOP BROWSER
    export HOME="$fake_home" XDG_CONFIG_HOME="$fake_home/.config" \
        XDG_DATA_HOME="$fake_home/.local/share" XDG_CACHE_HOME="$fake_home/.cache" \
        PATH="$fake_bin:$PATH" NO_AT_BRIDGE=1
    exec strace -f -s 4096 -o "$work/strace.log" -e trace=openat,execve "$PREFIX/bin/chattelbook"
) >"$work/program.log" 2>&1 &
app_pid=$!

main_window() {
    window="$(xdotool search --onlyvisible --name "$WINDOW_TITLE" 2>/dev/null | head -n 1)"
    [ -n "$window" ]
}
wait_for "$START_TIMEOUT_S" main_window ||
    fail "no window titled Chattelbook within ${START_TIMEOUT_S}s (see $work/program.log)"
passed "installed program started from an empty folder (window '$(xdotool getwindowname "$window")')"

# The splash is shown for a few seconds only: look for it now.
splash_window() {
    local candidate
    for candidate in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
        xdotool getwindowgeometry "$candidate" 2>/dev/null | grep -q "Geometry: $SPLASH_SIZE$" &&
            return 0
    done
    return 1
}
splash_opened() { grep -Eq "openat\(.*\"$DATA_DIR/$SPLASH_FILE\".* = [0-9]+$" "$work/strace.log"; }
wait_for 5 splash_opened || fail "the splash picture was not opened from $DATA_DIR/$SPLASH_FILE"
wait_for 5 splash_window || fail "no ${SPLASH_SIZE} splash window appeared"
passed "splash picture opened from $DATA_DIR/$SPLASH_FILE and shown"

# About > Help: with no window manager the frame gets the keyboard through windowfocus.
help_launched() { [ -s "$launches" ]; }
for attempt in 1 2; do
    xdotool windowfocus --sync "$window"
    xdotool key --clearmodifiers alt+a
    sleep 0.5
    xdotool key --clearmodifiers h
    wait_for "$LAUNCH_TIMEOUT_S" help_launched && break
    [ "$attempt" -eq 2 ] && fail "About > Help launched no browser within ${LAUNCH_TIMEOUT_S}s"
done
read -r route target <"$launches"
case "$target" in
"$DATA_DIR/$HELP_FILE" | "file://$DATA_DIR/$HELP_FILE") ;;
*) fail "About > Help asked $route to open '$target', not $DATA_DIR/$HELP_FILE" ;;
esac
grep -Eq "execve\(\"$fake_bin/$route\", .*\"(file://)?$DATA_DIR/$HELP_FILE\"" "$work/strace.log" ||
    fail "strace shows no launch of $route with $DATA_DIR/$HELP_FILE"
case "$route" in
fake-browser) how="the default text/html handler (GIO, as gtk_show_uri does)" ;;
*) how="xdg-open" ;;
esac
passed "About > Help opens $target through $how"

# File > Exit: an untouched document closes without a question.
xdotool windowfocus --sync "$window"
xdotool key --clearmodifiers alt+f
sleep 0.5
xdotool key --clearmodifiers x
wait_for "$EXIT_TIMEOUT_S" app_exited || fail "the program did not close within ${EXIT_TIMEOUT_S}s of File > Exit"
exit_code=0
wait "$app_pid" || exit_code=$?
app_pid=""
[ "$exit_code" -eq 0 ] || fail "the program exited with code $exit_code (see $work/program.log)"
passed "File > Exit closes the program with code 0"

# --- The companion on a server --------------------------------------------------------------
# Checked last, so that every other check has run even while the companion still needs a
# desktop's libraries.
step "$CLI_PACKAGE needs no desktop"
desktop_depends="$(depend_names "${deb[$CLI_PACKAGE]}" | grep -E "$DESKTOP_PACKAGES" | paste -sd ' ' - || true)"
if [ -n "$desktop_depends" ]; then
    gui_linked="$(readelf -d "$PREFIX/bin/chattelbook-cli" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' |
        grep -Ei 'wx_gtk|gtk|gdk|x11' | paste -sd ' ' - || true)"
    fail "$CLI_PACKAGE depends on desktop runtime packages ($desktop_depends), so a server cannot install the companion without a desktop's libraries. The companion must link only the toolkit's base library (libwxbase3.2-N); $PREFIX/bin/chattelbook-cli links ${gui_linked:-none of them directly}."
fi
passed "$CLI_PACKAGE depends on no GUI, GTK or X11 runtime package"

if [ "$uninstall" = true ]; then
    step "Uninstall"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "${PACKAGES[@]}" >/dev/null ||
        fail "apt-get remove ${PACKAGES[*]}"
    for package in "${PACKAGES[@]}"; do
        status="$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)"
        case "$status" in
        "" | *" not-installed" | *" config-files") ;;
        *) fail "after apt-get remove, dpkg reports '$status' for $package" ;;
        esac
        [ ! -e "$PREFIX/bin/${PROGRAM_OF[$package]}" ] ||
            fail "$PREFIX/bin/${PROGRAM_OF[$package]} is still there after removing $package"
    done
    passed "${PACKAGES[*]} removed"
fi

echo
echo "Summary: $(basename "${deb[$PACKAGE]}"), $(basename "${deb[$CLI_PACKAGE]}")"
printf '  %s\n' "${summary[@]}"
if [ "$uninstall" = false ]; then
    echo "  ${PACKAGES[*]} $version stay installed: start the window with 'chattelbook' or"
    echo "  from the menu; the companion is 'chattelbook-cli'."
fi
