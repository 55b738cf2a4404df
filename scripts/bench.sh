#!/usr/bin/env bash
# Builds Quilmar if needed and runs its benchmarks, headless. They print their figures; the last
# line of each is a RESULT line.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILMAR_BUILD_DIR:-$root/build}

"$root/scripts/setup.sh"
source "$root/scripts/headless-env.sh"
"$build_dir/bench/discovery_bench"
"$build_dir/bench/soak"
"$build_dir/bench/startup_bench"
"$build_dir/bench/typing_bench"
"$build_dir/bench/html_bench"
"$build_dir/bench/inspect_bench"
"$build_dir/bench/copy_bench"
"$build_dir/bench/check_bench"
"$build_dir/bench/play_bench"
"$build_dir/bench/script_bench"
"$build_dir/bench/run_bench"
