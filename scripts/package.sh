#!/usr/bin/env bash
# Builds the Debian package, installs it on this machine and checks the installed program:
# dependencies, desktop file, icons, resources found in the data folder, chattelbook-cli.
# Usage: bash scripts/package.sh [--uninstall]   (run as root; leaves the package installed
# unless --uninstall is given).
set -euo pipefail
cd "$(dirname "$0")/.."

readonly BUILD_DIR=build-package
readonly PREFIX=/usr
readonly PACKAGE=chattelbook
readonly DATA_DIR=$PREFIX/share/chattelbook
readonly SPLASH_FILE=splash_CB2_1.png
readonly HELP_FILE=cbkHelp.htm
readonly ICON_SIZES=(48 128 256)
readonly WINDOW_TITLE='^Chattelbook'
readonly SPLASH_SIZE=480x300
readonly START_TIMEOUT_S=30
readonly LAUNCH_TIMEOUT_S=15
readonly EXIT_TIMEOUT_S=15
readonly TOOLS=(dpkg-dev file xvfb x11-utils xdotool strace desktop-file-utils)

uninstall=false
for argument in "$@"; do
    case "$argument" in
    --uninstall) uninstall=true ;;
    -h | --help)
        sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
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

step "Debian package (cpack)"
rm -f "$BUILD_DIR"/*.deb
(cd "$BUILD_DIR" && cpack -G DEB >cpack.log 2>&1) || {
    tail -n 30 "$BUILD_DIR/cpack.log" >&2
    fail "cpack (whole log in $BUILD_DIR/cpack.log)"
}
debs=("$BUILD_DIR"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
    fail "cpack made no single .deb in $BUILD_DIR"
fi
deb="$(realpath "${debs[0]}")"
version="$(dpkg-deb -f "$deb" Version)"
passed "package $(basename "$deb")"

depends="$(dpkg-deb -f "$deb" Depends)"
echo "   Depends: $depends"
# One package name per line, versions dropped.
depend_names="$(tr ',|' '\n' <<<"$depends" | sed 's/(.*)//; s/^ *//; s/ *$//')"
grep -Eq '^libwxgtk3\.2-[0-9]+$' <<<"$depend_names" ||
    fail "Depends names no wxWidgets GTK runtime package (libwxgtk3.2-N): $depends"
grep -Eq '^libwxbase3\.2-[0-9]+$' <<<"$depend_names" ||
    fail "Depends names no wxWidgets base runtime package (libwxbase3.2-N): $depends"
if grep -Eq -- '-dev$' <<<"$depend_names"; then
    fail "Depends names a development package: $depends"
fi
passed "Depends: wxWidgets runtime packages, no -dev package"

# --- Install -----------------------------------------------------------------------------
step "Install $deb"
# --reinstall: a rebuilt package of the same version replaces the installed one.
apt_log="$BUILD_DIR/apt-install.log"
DEBIAN_FRONTEND=noninteractive apt-get install --reinstall -y -q "$deb" >"$apt_log" 2>&1 || {
    tail -n 30 "$apt_log" >&2
    fail "apt-get install $deb (whole log in $apt_log)"
}
status="$(dpkg-query -W -f='${Status} ${Version}' "$PACKAGE" 2>/dev/null || true)"
[ "$status" = "install ok installed $version" ] ||
    fail "after apt-get install, dpkg reports '$status' for $PACKAGE, not version $version installed"
verify="$(dpkg --verify "$PACKAGE" 2>&1 || true)"
[ -z "$verify" ] || fail "installed files differ from the package: $verify"
work="$(mktemp -d /tmp/chattelbook-package.XXXXXX)"
dpkg-deb -x "$deb" "$work/unpacked"
for program in chattelbook chattelbook-cli; do
    cmp -s "$work/unpacked$PREFIX/bin/$program" "$PREFIX/bin/$program" ||
        fail "$PREFIX/bin/$program is not the one in the package just built"
done
passed "installed $PACKAGE $version (files match the package)"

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
step "chattelbook-cli --help"
mkdir "$work/cli"
(cd "$work/cli" && "$PREFIX/bin/chattelbook-cli" --help >"$work/cli-help.txt" 2>&1) ||
    fail "$PREFIX/bin/chattelbook-cli --help exited with $?"
grep -q '^Usage:' "$work/cli-help.txt" || fail "chattelbook-cli --help printed no usage"
passed "chattelbook-cli --help exits 0"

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

if [ "$uninstall" = true ]; then
    step "Uninstall"
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq "$PACKAGE" >/dev/null ||
        fail "apt-get remove $PACKAGE"
    passed "$PACKAGE removed"
fi

echo
echo "Summary: $(basename "$deb")"
printf '  %s\n' "${summary[@]}"
if [ "$uninstall" = false ]; then
    echo "  $PACKAGE $version stays installed: start it with 'chattelbook' or from the menu."
fi
