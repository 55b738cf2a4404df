#!/usr/bin/env bash
# Builds Quilmar if needed and runs its benchmarks, headless. They print their figures; the last
# line of each is a RESULT line.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

"$root/scripts/setup.sh"
source "$root/scripts/headless-env.sh"
"$root/build/bench/discovery_bench"
"$root/build/bench/soak"
"$root/build/bench/startup_bench"
