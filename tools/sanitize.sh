#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in its own build folder (build-sanitize) and runs every test.
# Any report fails the run. Usage:
#   tools/sanitize.sh [parallel jobs] [group pattern]
# With a group pattern (a CTest regular expression such as
# '^(forms_tests|instrument_tests)\.') only the test programs the pattern
# names (the part of a group's name before its first dot) are built and only
# the matching groups run: the whole suite takes over an hour, a few
# programs fit in a CI run.
# With PALISOR_SANITIZE_THIRD set to 0, 1 or 2 (and no pattern) everything is
# built and every third CTest group runs, beginning with the group of that
# number: three runs with 0, 1 and 2 run every group once. The sweeps of
# every predefined mixture's lines are left out of such a run (minutes of
# the fluid library's numerics each; a run without the third runs them).
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-4}"
groups="${2:-}"
build=build-sanitize

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALISOR_SANITIZE=ON -DPALISOR_BENCHMARKS=OFF
targets=()
if [ -n "$groups" ]; then
    # The programs the pattern names, e.g. forms_tests in '^forms_tests\.'.
    mapfile -t targets < <(grep -oE '[a-z_]+_tests' <<<"$groups" | sort -u)
fi
if [ ${#targets[@]} -gt 0 ]; then
    cmake --build "$build" --parallel "$jobs" --target "${targets[@]}"
else
    cmake --build "$build" --parallel "$jobs"
fi

export QT_QPA_PLATFORM=offscreen
# Every finding stops the test program with a failure. The Qt and fontconfig
# libraries are not built with the sanitizers; what they keep for the life of
# the process is listed in the suppression file. The slow unwinder follows
# the stacks through those libraries (built without frame pointers), so
# that their suppressions match.
export ASAN_OPTIONS="fast_unwind_on_malloc=0:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
if [ -n "$groups" ]; then
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3600 -R "$groups"
elif [ -n "${PALISOR_SANITIZE_THIRD:-}" ]; then
    sweeps='^(calculator_substance_tests\.RealTables|praxol_tests\.PredefinedMixtures|praxol_tests\.NearCriticalQuality|praxol_tests\.SaturationD|praxol_tests\.CallOrder|praxol_tests\.FourteenComponentGas|praxol_tests\.BlendTransport)$'
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3600 \
        -I "$((PALISOR_SANITIZE_THIRD % 3 + 1)),,3" -E "$sweeps"
else
    ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3600
fi
