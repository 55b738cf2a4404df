#!/usr/bin/env bash
# Builds Quilmar if needed and makes its Debian package in the build folder (build/, or
# $QUILMAR_BUILD_DIR).
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILMAR_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
cd "$build_dir"
cpack -G DEB
