#!/usr/bin/env bash
# Builds Quilmar if needed and makes its Debian package in build/.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/setup.sh"
cd "$root/build"
cpack -G DEB
