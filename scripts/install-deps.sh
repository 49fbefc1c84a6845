#!/usr/bin/env bash
# Installs, from Debian's packages, what the given purposes need and the machine lacks:
#   run    build and start the program
#   test   build and run every test, the fuzz targets too (clang with libFuzzer)
set -euo pipefail

# The build turns the translations into the program's own with Qt's Linguist tools (lrelease,
# and their CMake package in qt6-tools-dev); Qt's own Chinese for its dialogs comes with
# qt6-translations-l10n.
packages=(cmake g++ make qt6-base-dev qt6-tools-dev qt6-l10n-tools)
for purpose in "$@"; do
    case "$purpose" in
        run) packages+=(fonts-wqy-microhei libqt6svg6 qt6-translations-l10n) ;;
        test) packages+=(fonts-wqy-microhei libqt6svg6 qt6-translations-l10n xvfb xauth libx11-dev libxtst-dev
                         desktop-file-utils appstream clang libclang-rt-14-dev) ;;
        *) echo "install-deps: unknown purpose '$purpose'" >&2; exit 2 ;;
    esac
done

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}" >&2
        echo "Install them as root: apt-get update && apt-get install ${missing[*]}" >&2
        exit 1
    fi
    sudo=(sudo)
fi
echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
