#!/usr/bin/env bash
# Builds Quilmar and its tests if needed and runs every test, headless and side by side: first as
# built for use, then again under AddressSanitizer and UndefinedBehaviorSanitizer in their own
# build folder. Fails if either run fails, and tells how long each build and each run took.
#
# QUILMAR_TEST_JOBS sets how many tests run at once; by default as many as the machine has cores,
# and no more than its free memory holds.
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${QUILMAR_BUILD_DIR:-$root/build}
sanitize_dir=$root/build-sanitize

# How many tests may run at once when each may take `$1` MB: a test that starts the web engine
# takes up to about 400 MB with its renderers, and up to about 700 MB under the sanitizers. The
# tests mostly wait for the engine, so one a core keeps the machine busy without starving them.
test_jobs() {
    if [ -n "${QUILMAR_TEST_JOBS:-}" ]; then
        echo "$QUILMAR_TEST_JOBS"
        return
    fi
    local per_test_mb=$1 jobs available_mb
    jobs=$(nproc 2>/dev/null || echo 1)
    available_mb=$(awk '/^MemAvailable:/ { print int($2 / 1024) }' /proc/meminfo 2>/dev/null || true)
    if [ -n "$available_mb" ] && ((available_mb / per_test_mb < jobs)); then
        jobs=$((available_mb / per_test_mb))
    fi
    echo $((jobs < 1 ? 1 : jobs))
}

timings=()
# Runs the rest of the line and notes how long it took under the name `$1`.
timed() {
    local name=$1 start=$SECONDS
    shift
    "$@"
    local status=$?
    timings+=("$(printf '%-40s %4d s' "$name" $((SECONDS - start)))")
    return "$status"
}

# Runs the tests of build folder `$1`, `$2` at a time.
run_tests() {
    echo "== Tests ($1, $2 at a time)"
    (cd "$1" && ctest --output-on-failure --parallel "$2")
}

# Warnings fail these builds; a user's own build only shows them.
werror="-DQUILMAR_WERROR=ON"
timed "Build ($build_dir)" env QUILMAR_CMAKE_ARGS="${QUILMAR_CMAKE_ARGS:-} $werror" \
    "$root/scripts/setup.sh"
source "$root/scripts/headless-env.sh"
status=0
timed "Tests ($build_dir)" run_tests "$build_dir" "$(test_jobs 400)" || status=1

# The benchmarks are built for use above, and not again under the sanitizers.
timed "Build ($sanitize_dir)" env QUILMAR_BUILD_DIR="$sanitize_dir" \
    QUILMAR_CMAKE_ARGS="${QUILMAR_CMAKE_ARGS:-} $werror -DQUILMAR_SANITIZE=ON -DQUILMAR_BENCHMARKS=OFF" \
    "$root/scripts/setup.sh"
# Any report ends the test process with a failure. The tests that run the web engine turn one
# check off for themselves (see tests/CMakeLists.txt).
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
export LSAN_OPTIONS=suppressions=$root/tests/sanitizers/lsan.supp:print_suppressions=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
timed "Tests under the sanitizers ($sanitize_dir)" run_tests "$sanitize_dir" "$(test_jobs 700)" ||
    status=1

echo "== Times"
printf '%s\n' "${timings[@]}"
exit "$status"
