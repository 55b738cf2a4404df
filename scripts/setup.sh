#!/usr/bin/env bash
# Installs what the build needs (on Debian and Ubuntu), then configures and builds into build/.
# Safe to run again: it installs only what is missing and rebuilds only what changed.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILMAR_BUILD_DIR:-$root/build}

packages=(cmake ninja-build g++ qt6-base-dev qt6-webengine-dev libsqlite3-dev libgl-dev
          libvulkan-dev libxkbcommon-dev fonts-dejavu-core
          desktop-file-utils appstream dpkg-dev file openssl libxml2-utils
          ${QUILMAR_EXTRA_PACKAGES:-})

if command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then
    missing=()
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' \
            || missing+=("$package")
    done
    if ((${#missing[@]})); then
        echo "Installing: ${missing[*]}"
        as_root=()
        if [ "$(id -u)" -ne 0 ]; then
            if ! command -v sudo >/dev/null; then
                echo "Missing packages (${missing[*]}): run this as root, or install sudo." >&2
                exit 1
            fi
            as_root=(sudo)
        fi
        "${as_root[@]}" apt-get update -qq
        DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq \
            --no-install-recommends "${missing[@]}" >/dev/null
    fi
else
    echo "No apt-get here: install Qt 6.4+ (Widgets, WebEngine), SQLite 3, CMake and Ninja yourself." >&2
fi

cmake -S "$root" -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${QUILMAR_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir"
