#!/usr/bin/env bash
# Installs the Debian 12 packages the build, the program and the tests need, and any
# further packages named as arguments; quiet and quick when everything is there already.
# Run as root.
set -euo pipefail
packages=(cmake make g++ pkg-config libwxgtk3.2-dev libgtk-3-dev libjpeg-dev zlib1g-dev libgtest-dev nlohmann-json3-dev
          libxlsxwriter-dev python3-openpyxl
          xvfb xauth x11-utils openbox locales poppler-utils gettext wx3.2-i18n "$@")
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
        missing+=("$package")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq
    apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi
# The GUI tests type dates under these locales, and start the window in each translated language.
locales_wanted=(en_US.UTF-8 en_GB.UTF-8 de_DE.UTF-8 fr_FR.UTF-8 es_ES.UTF-8)
locales_missing=()
for wanted in "${locales_wanted[@]}"; do
    locale -a 2>/dev/null | grep -qix "${wanted/UTF-8/utf8}" || locales_missing+=("$wanted")
done
if [ ${#locales_missing[@]} -gt 0 ]; then
    for wanted in "${locales_missing[@]}"; do
        sed -i "s/^# *\(${wanted} UTF-8\)/\1/" /etc/locale.gen
        grep -q "^${wanted} UTF-8" /etc/locale.gen || echo "${wanted} UTF-8" >>/etc/locale.gen
    done
    locale-gen >/dev/null
fi
