#!/usr/bin/env bash
# Builds Quilmar and its tests if needed and runs every test, headless: first as built for use,
# then again under AddressSanitizer and UndefinedBehaviorSanitizer in their own build folder.
# Fails if either run fails.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILMAR_BUILD_DIR:-$root/build}
sanitize_dir=$root/build-sanitize

# Warnings fail these builds; a user's own build only shows them.
werror="-DQUILMAR_WERROR=ON"
QUILMAR_CMAKE_ARGS="${QUILMAR_CMAKE_ARGS:-} $werror" "$root/scripts/setup.sh"
source "$root/scripts/headless-env.sh"
status=0
echo "== Tests ($build_dir)"
cd "$build_dir"
ctest --output-on-failure || status=1

QUILMAR_BUILD_DIR=$sanitize_dir QUILMAR_CMAKE_ARGS="${QUILMAR_CMAKE_ARGS:-} $werror -DQUILMAR_SANITIZE=ON" \
    "$root/scripts/setup.sh"
# Any report ends the test process with a failure. The tests that run the web engine turn one
# check off for themselves (see tests/CMakeLists.txt).
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
echo "== Tests under AddressSanitizer and UndefinedBehaviorSanitizer ($sanitize_dir)"
cd "$sanitize_dir"
ctest --output-on-failure || status=1
exit "$status"
