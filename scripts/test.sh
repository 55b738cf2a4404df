#!/usr/bin/env bash
# Builds Quilmar and its tests if needed and runs every test, headless.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/setup.sh"
source "$root/scripts/headless-env.sh"
cd "$root/build"
ctest --output-on-failure
