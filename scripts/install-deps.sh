#!/usr/bin/env bash
# Installs the Debian 12 packages the project needs to build, test and run.
# Idempotent, and silent when everything is already there.
set -euo pipefail

packages=(
    build-essential cmake ninja-build pkg-config
    qt6-base-dev qt6-5compat-dev qt6-qpa-plugins libgl-dev
    libbenchmark-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core
    qt6-translations-l10n
    libzint-dev libpng-dev
    help2man
)
# For the tests and screenshots: a virtual display and a window manager, and
# zbar to read back the barcodes the emulated register prints, xcb for the
# desktop test's probe; Ansible and the JSON schema validator for the fleet
# tests, and the validators of the desktop entry and the AppStream metainfo.
[ "${1:-}" = "--with-xvfb" ] && packages+=(xvfb xauth openbox x11-utils zbar-tools libxcb1-dev
    ansible-core python3-jsonschema desktop-file-utils appstream)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}" >&2
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
