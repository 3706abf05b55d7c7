#!/usr/bin/env bash
# Builds everything with AddressSanitizer, UndefinedBehaviorSanitizer and
# LeakSanitizer in its own build folder (build-sanitize) and runs every test.
# Any report fails the run. Usage: tools/sanitize.sh [parallel jobs]
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${1:-4}"
build=build-sanitize

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(cd .. && pwd)}"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPALISOR_SANITIZE=ON -DPALISOR_BENCHMARKS=OFF
cmake --build "$build" --parallel "$jobs"

export QT_QPA_PLATFORM=offscreen
# Every finding stops the test program with a failure. The Qt and fontconfig
# libraries are not built with the sanitizers; what they keep for the life of
# the process is listed in the suppression file. The slow unwinder follows
# the stacks through those libraries (built without frame pointers), so
# that their suppressions match.
export ASAN_OPTIONS="fast_unwind_on_malloc=0:detect_leaks=1:abort_on_error=0:halt_on_error=1:detect_stack_use_after_return=1:strict_init_order=1:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
ctest --test-dir "$build" --output-on-failure --parallel "$jobs" --timeout 3600
